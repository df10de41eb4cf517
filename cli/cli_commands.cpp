#include "cli_commands.h"

#include "import_options.h"
#include "terminal_progress.h"
#include "text_export.h"
#include "text_import.h"
#include "store_check.h"
#include "word_files.h"
#include "xfl_export.h"
#include "xfl_import.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>

const char *const CliUsage =
    "usage:\n"
    "  vokabo-cli [--data-root DIR] import [--duplicates all|word|fields] [--adopt-orphans] [--zero-scores]\n"
    "             [--window-size N] FILE...\n"
    "  vokabo-cli [--data-root DIR] export (--id ID | --name NAME) --format xfl|xfl-sound|txt --output PATH\n"
    "  vokabo-cli [--data-root DIR] lists\n"
    "  vokabo-cli [--data-root DIR] check [--repair]\n"
    "check names every damaged or inconsistent file of the data folder (exit 1 when there is one);\n"
    "--repair rebuilds what can be rebuilt, moves what cannot be read to damaged/ and prints each change.\n"
    "Every command, reading ones included, holds the data folder for its run: while Vokabo or another\n"
    "vokabo-cli command uses it, a command does not wait but stops at once (exit 1), changing nothing.\n";

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

int Usage(const std::string &problem)
{
    std::fprintf(stderr, "vokabo-cli: %s\n%s", problem.c_str(), CliUsage);
    return ExitUsage;
}

std::optional<std::int32_t> ParseNumber(const std::string &text)
{
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The value after an option, or nothing when the arguments end.
std::optional<std::string> ValueOf(const std::vector<std::string> &args, std::size_t &i)
{
    if (i + 1 >= args.size()) return std::nullopt;
    return args[++i];
}

std::optional<std::int32_t> FindWordFile(const std::optional<std::int32_t> &id, const std::optional<std::string> &name)
{
    for (const std::int32_t listId : ListIds()) {
        if (id && listId == *id) return listId;
        ListHeader h;
        if (name && ReadListHeader(listId, h) && h.Name() == FromUtf8(*name)) return listId;
    }
    return std::nullopt;
}

}  // namespace

int RunImport(const std::vector<std::string> &args)
{
    exchange::ImportOptions options = exchange::LoadImportOptions();
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--duplicates") {
            const auto v = ValueOf(args, i);
            if (v == "all") options.duplicateMode = exchange::ImportAllWords;
            else if (v == "word") options.duplicateMode = exchange::ExcludeWordDuplicates;
            else if (v == "fields") options.duplicateMode = exchange::ExcludeAllFieldDuplicates;
            else return Usage("--duplicates takes all, word or fields");
        } else if (a == "--adopt-orphans") {
            options.adoptOrphans = true;
        } else if (a == "--zero-scores") {
            options.zeroScores = true;
        } else if (a == "--window-size") {
            const auto v = ValueOf(args, i);
            const auto n = v ? ParseNumber(*v) : std::nullopt;
            if (!n || *n < 0) return Usage("--window-size takes a number of words, 0 or more");
            options.initialWindowSize = *n;
        } else if (a.starts_with("--")) {
            return Usage("unknown option " + a);
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) return Usage("import needs at least one file");

    const auto callbacks = TerminalCallbacks();
    int status = 0;
    for (const std::string &file : files) {
        const exchange::ImportResult result =
            exchange::IsXflPath(file) ? exchange::ImportXfl(file, options, callbacks)
                                      : exchange::ImportTextFile(file, std::filesystem::path(file).filename().string(), options, callbacks);
        if (!result.imported) {
            status = ExitFailure;
            continue;
        }
        ListHeader h;
        ReadListHeader(result.listId, h);
        std::printf("%s: word file %d \"%s\", %zu new words\n", file.c_str(), result.listId, ToUtf8(h.Name()).c_str(), result.created);
    }
    return status;
}

int RunExport(const std::vector<std::string> &args)
{
    std::optional<std::int32_t> id;
    std::optional<std::string> name, format, output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--id") {
            const auto v = ValueOf(args, i);
            id = v ? ParseNumber(*v) : std::nullopt;
            if (!id) return Usage("--id takes a word file's identifier");
        } else if (a == "--name") {
            if (!(name = ValueOf(args, i))) return Usage("--name takes a word file's name");
        } else if (a == "--format") {
            format = ValueOf(args, i);
            if (format != "xfl" && format != "xfl-sound" && format != "txt") return Usage("--format takes xfl, xfl-sound or txt");
        } else if (a == "--output") {
            if (!(output = ValueOf(args, i))) return Usage("--output takes a path");
        } else {
            return Usage("unexpected argument " + a);
        }
    }
    if (id.has_value() == name.has_value()) return Usage("export needs either --id or --name");
    if (!format || !output) return Usage("export needs --format and --output");

    const auto listId = FindWordFile(id, name);
    if (!listId) {
        std::fprintf(stderr, "No installed word file has the %s %s.\n", id ? "identifier" : "name", id ? std::to_string(*id).c_str() : name->c_str());
        return ExitFailure;
    }
    ListHeader header;
    ReadListHeader(*listId, header);
    const auto callbacks = TerminalCallbacks();
    const bool written = *format == "txt" ? exchange::WriteTextExport(*output, *listId, callbacks)
                                          : exchange::WriteXfl(*format == "xfl-sound", *output, header, *listId, callbacks);
    if (!written) {
        std::fprintf(stderr, "Unable to write the file \"%s\".\n", output->c_str());
        return ExitFailure;
    }
    return 0;
}

int RunLists(const std::vector<std::string> &args)
{
    if (!args.empty()) return Usage("lists takes no arguments");
    for (const std::int32_t listId : ListIds()) {
        ListHeader h;
        if (!ReadListHeader(listId, h)) continue;
        std::printf("%d\t%s\t%d\t%d\t%d\n", listId, ToUtf8(h.Name()).c_str(), h.MemberCount, h.WindowCount, h.CompletedCount);
    }
    return 0;
}

int RunCheck(const std::vector<std::string> &args, const std::string &dataRoot)
{
    if (args.size() > 1 || (args.size() == 1 && args[0] != "--repair")) return Usage("check takes only --repair");
    if (!args.empty()) {
        for (const auto &change : RepairStore(dataRoot)) std::printf("repaired %s\n", change.c_str());
    }
    const auto problems = CheckStore(dataRoot);
    for (const auto &p : problems) std::printf("%s\n", p.Line().c_str());
    return problems.empty() ? 0 : ExitFailure;
}
