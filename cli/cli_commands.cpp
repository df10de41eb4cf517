/*
 * Reads a command's arguments, runs the matching engine or store call and turns the outcome into
 * text and an exit code. RunWithoutStore comes first and needs no data folder; each Run function
 * then reads its whole argument list before it acts, so a wrong command line ends with code 2 and
 * nothing changed. Export, speak and stats choose a word file the same way: TakeWordFileOption
 * collects --id or --name, and OneWordFile turns it into one identifier or a message. Results go
 * to standard output, errors and progress to standard error.
 */
#include "cli_commands.h"

#include "exchange_messages.h"
#include "history_figures.h"
#include "import_options.h"
#include "speak_words.h"
#include "store.h"
#include "terminal_progress.h"
#include "text_export.h"
#include "text_import.h"
#include "store_check.h"
#include "word_files.h"
#include "words.h"
#include "xfl_export.h"
#include "xfl_import.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>

// PrintHelp finds a command's line by searching for "] " and the command's name, so each command's
// line needs that text in it and a newline at its end. The extern declaration in the header lets
// main.cpp use this pointer; a const at namespace scope would otherwise be local to its source
// file.
const char *const CliUsage =
    "usage: vokabo-cli [--data-root DIR] import [IMPORT OPTIONS] FILE...\n"
    "       vokabo-cli [--data-root DIR] export (--id ID | --name NAME) --format xfl|xfl-sound|txt --output PATH\n"
    "       vokabo-cli [--data-root DIR] speak (--id ID | --name NAME | --all) [--overwrite]\n"
    "       vokabo-cli [--data-root DIR] lists\n"
    "       vokabo-cli [--data-root DIR] check [--repair]\n"
    "       vokabo-cli [--data-root DIR] stats [--id ID | --name NAME] [--json]\n"
    "       vokabo-cli [COMMAND] --help | --version\n";

namespace {

const char *const CliIntro =
    "\n"
    "Imports, exports, speaks, lists and checks the word files of a Vokabo data folder, with the same\n"
    "engines as the program. One program at a time uses a data folder: while Vokabo or another\n"
    "vokabo-cli command has it, every command (reading ones included) stops at once, changing nothing.\n"
    "\n"
    "  --data-root DIR   the data folder to work on (default: ~/Documents/Brixel Software/Brixel's Vokabo/);\n"
    "                    import sets up a folder that does not exist yet as the program sets it up;\n"
    "                    the other commands refuse it\n"
    "  --help, -h        this help (also after a command)\n"
    "  --version         the version of vokabo-cli\n";

// PrintHelp compares command with the first argument by exact text. The text ends in a newline
// because the next command's help or the exit codes follow it.
struct CommandHelp {
    const char *command;
    const char *text;
};

// The whole help prints these in this order. A new command needs an entry here, a line in
// CliUsage, its name in RunWithoutStore's test and a branch in main; without the entry, its --help
// prints the whole help.
const CommandHelp CliCommands[] = {
    {"import", "import [IMPORT OPTIONS] FILE...\n"
               "  Installs each FILE as a new word file: .xfl and .xfz exchange files by their extension, any\n"
               "  other file as a text list (UTF-8, or UTF-16 with its byte-order mark): one word a line, its\n"
               "  cells separated by TAB, comma or semicolon (found in the file), Word and Meaning, or Word,\n"
               "  Example and Meaning; cells may be quoted as spreadsheets write them; a header row naming the\n"
               "  columns (German, English, Example, ...) is found and used; lines starting with # are passed over.\n"
               "  Each option not given takes the value the program stored last in its Import Options window;\n"
               "  the options in force are printed before the files. The stored options are not changed.\n"
               "  --duplicates all|word|fields       import all words; skip a word whose German word is installed;\n"
               "                                     or skip it only when all its texts match an installed word\n"
               "  --adopt-orphans, --no-adopt-orphans\n"
               "                                     put a skipped word that is in no word file into the new one\n"
               "  --zero-scores, --no-zero-scores    clear the scores an exchange file carries (text lists have none)\n"
               "  --window-size N                    learning-list size of the new word file, at most its words\n"
               "  --make-recordings, --no-make-recordings\n"
               "                                     give the new words without a recording one spoken by the\n"
               "                                     program's German voice\n"
               "  --delimiter auto|tab|comma|semicolon\n"
               "                                     the separator of a text list's cells (default: found)\n"
               "  --header auto|yes|no               whether a text list's first row names its columns\n"
               "  --columns ROLE,ROLE,...            what a text list's columns hold, left to right: word,\n"
               "                                     meaning, example or skip (default: by the header or the\n"
               "                                     number of cells)\n"
               "  Prints one line per imported file: FILE: word file ID \"NAME\", N new words, then what was\n"
               "  skipped (duplicates, text lines and why) and the recordings installed or unusable.\n"},
    {"export", "export (--id ID | --name NAME) --format FORMAT --output PATH\n"
               "  Writes one word file, chosen by identifier or by name (see lists), as FORMAT:\n"
               "  xfl (exchange file), xfl-sound (exchange file with the recordings) or txt (tab-delimited\n"
               "  UTF-16LE text: Word TAB Example TAB Meaning). A file at PATH is replaced only once the new one\n"
               "  is complete.\n"},
    {"speak", "speak (--id ID | --name NAME | --all) [--overwrite]\n"
              "  Gives the words of one word file (by identifier or name, see lists), or every installed word\n"
              "  with --all, a recording of their German word spoken by the program's German voice: the words\n"
              "  without a recording, or all of them with --overwrite (the example recordings stay). A word\n"
              "  with no German word is skipped. Each word gets its whole recording or keeps what it had, even\n"
              "  when the command is stopped. Prints how many words were spoken and left alone.\n"},
    {"lists", "lists\n"
              "  One line per installed word file, in the program's order, TAB-separated: identifier, name,\n"
              "  words, words in the learning list, completed words.\n"},
    {"check", "check [--repair]\n"
              "  Checks the data folder's files against each other; prints one line per damaged or inconsistent\n"
              "  file and what is wrong with it. --repair first rebuilds what can be rebuilt (both registries,\n"
              "  the counts, the recording flags), moves a file that cannot be read to damaged/ in the data\n"
              "  folder, never deleting one, and prints each change. The study history (data/history.log) is\n"
              "  checked too; the repair cuts a torn last record and drops damaged ones.\n"},
    {"stats", "stats [--id ID | --name NAME] [--json]\n"
              "  The progress figures of one word file, or of all: answers per day over the last year, the\n"
              "  streak, words graduated per week, the learning list's size, first-try accuracy per exercise and\n"
              "  month, reviews coming due per week, and what imported words brought from before the history.\n"
              "  --json prints them as one JSON object.\n"},
};

const char *const CliExitCodes =
    "Exit codes: 0 done; 1 a file was refused or not written, no word file matched, another Vokabo\n"
    "program has the data folder, the data folder is missing or damaged, or check found problems;\n"
    "2 the command line is wrong.\n";

// The numbers CliExitCodes explains to the user. main.cpp returns the same 1 and 2 as literals, so
// a change here has to be made there and in the text too.
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Returns the exit code as well as printing, so a parser can refuse with a single return
// statement. The text goes to standard error, where a script reading the results does not take it
// for one.
int Usage(const std::string &problem)
{
    std::fprintf(stderr, "vokabo-cli: %s\n%sTry vokabo-cli --help.\n", problem.c_str(), CliUsage);
    return ExitUsage;
}

// Accepts a whole decimal number with nothing around it. from_chars reports empty text, letters
// and a number beyond 32 bits through ec, but it stops without an error at the first character
// after the digits, so "12x" is refused only by comparing end. A minus sign is accepted, so a
// caller that needs 0 or more tests for it.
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
    // The index moves on only when there is a value, and the caller's loop then steps past it.
    // Whatever comes next is taken, even if it looks like an option: --name --all asks for a word
    // file named --all.
    if (i + 1 >= args.size()) return std::nullopt;
    return args[++i];
}

// Takes --id ID or --name NAME at args[i], as export and speak choose a word file: 0 when taken, the
// usage exit code when its value is missing or wrong, nothing when args[i] is another argument.
std::optional<int> TakeWordFileOption(const std::vector<std::string> &args, std::size_t &i,
                                      std::optional<std::int32_t> &id, std::optional<std::string> &name)
{
    if (args[i] == "--id") {
        // A missing value and one that is no number both leave id empty, so one test refuses both.
        // Given twice, the option keeps the later value.
        const auto v = ValueOf(args, i);
        id = v ? ParseNumber(*v) : std::nullopt;
        return id ? 0 : Usage("--id takes a word file's identifier");
    }
    if (args[i] == "--name") return (name = ValueOf(args, i)) ? 0 : Usage("--name takes a word file's name");
    return std::nullopt;
}

// The word files an --id or --name names, in the program's order.
std::vector<std::int32_t> FindWordFiles(Store &store, const std::optional<std::int32_t> &id,
                                        const std::optional<std::string> &name)
{
    std::vector<std::int32_t> found;
    for (const std::int32_t listId : ListIds(store)) {
        ListHeader h;
        // With an id the header is not read, so a word file with an unreadable header can still be
        // found by its identifier; by name it is passed over. One of the two must be set, because
        // name is dereferenced whenever id is empty.
        if (id ? listId == *id : ReadListHeader(store, listId, h) && h.Name() == FromUtf8(*name))
            found.push_back(listId);
    }
    return found;
}

// The one word file an --id or --name names; says why on standard error when there is none.
std::optional<std::int32_t> OneWordFile(Store &store, const std::optional<std::int32_t> &id,
                                        const std::optional<std::string> &name)
{
    const auto found = FindWordFiles(store, id, name);
    if (found.empty()) {
        std::fprintf(stderr, "No installed word file has the %s %s.\n", id ? "identifier" : "name",
                     id ? std::to_string(*id).c_str() : name->c_str());
        return std::nullopt;
    }
    if (found.size() > 1) {
        // Data folders from older versions can hold two word files of one name.
        std::string ids;
        for (const std::int32_t listId : found) ids += (ids.empty() ? "" : ", ") + std::to_string(listId);
        std::fprintf(stderr, "%zu word files are named %s: identifiers %s. Choose one with --id.\n", found.size(),
                     name->c_str(), ids.c_str());
        return std::nullopt;
    }
    return found.front();
}

const char *OnOff(bool on)
{
    return on ? "on" : "off";
}

// Where an option's value came from.
const char *Source(bool given)
{
    return given ? "given" : "stored";
}

// A command's own help after the command, else the whole help.
void PrintHelp(const std::string &command)
{
    for (const CommandHelp &c : CliCommands) {
        if (command != c.command) continue;
        const std::string usage = CliUsage;
        // For "export" this finds the "] export" that ends [--data-root DIR], and the backward
        // search from there finds the vokabo-cli that begins the same line. The + 1 keeps the
        // line's newline, which together with the one in the format leaves a blank line before the
        // command's text.
        const std::size_t at = usage.find("] " + command);
        const std::size_t begin = usage.rfind("vokabo-cli", at);
        std::printf("usage: %s\n%s\n%s", usage.substr(begin, usage.find('\n', at) - begin + 1).c_str(), c.text,
                    CliExitCodes);
        return;
    }
    std::printf("%s%s", CliUsage, CliIntro);
    for (const CommandHelp &c : CliCommands) std::printf("\n%s", c.text);
    std::printf("\n%s", CliExitCodes);
}

}  // namespace

std::optional<int> RunWithoutStore(const std::vector<std::string> &rest)
{
    if (rest.empty()) {
        std::fprintf(stderr, "%sTry vokabo-cli --help.\n", CliUsage);
        return ExitUsage;
    }
    // All arguments are searched before the command's name is checked. The first --help or
    // --version wins wherever it stands, even after an option that takes a value, and an unknown
    // command followed by --help gets the whole help and code 0.
    for (const std::string &a : rest) {
        if (a == "--help" || a == "-h") {
            PrintHelp(rest.front());
            return 0;
        }
        if (a == "--version") {
            std::printf("vokabo-cli %s\n", VOKABO_VERSION);
            return 0;
        }
    }
    const std::string &command = rest.front();
    // A name let through here reaches main, which runs lists for a command that none of its
    // earlier branches names, so a new name needs its own branch there.
    if (command != "import" && command != "export" && command != "speak" && command != "lists" && command != "check" &&
        command != "stats")
        return Usage(command.starts_with("-") ? "unknown option " + command : "unknown command " + command);
    return std::nullopt;
}

// "word,meaning,example": the role of each column; exactly one of them is the word.
static bool ParseColumns(const std::string &text, std::vector<int> &roles)
{
    roles.clear();
    std::size_t words = 0, at = 0;
    // With <= a final comma yields one more, empty name, so "word," is refused, as is empty text.
    // For "word,skip,meaning", 17 characters long, at goes from 0 to 5, 10 and 18, which ends the
    // loop, and roles becomes Word, -1, Meaning.
    while (at <= text.size()) {
        // After the last comma find returns npos, which min turns into the end of the text.
        // Without that, comma + 1 would wrap to 0 and the loop would start over.
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string name = text.substr(at, comma - at);
        at = comma + 1;
        if (name == "word")
            roles.push_back(static_cast<int>(exchange::Column::Word)), ++words;
        else if (name == "meaning")
            roles.push_back(static_cast<int>(exchange::Column::Meaning));
        else if (name == "example")
            roles.push_back(static_cast<int>(exchange::Column::Example));
        else if (name == "skip")
            roles.push_back(-1);
        else
            return false;
    }
    // Only the word is counted: none or two are refused, while meaning and example may be left out
    // or repeated. On a refusal roles can be partly filled, so the result has to be tested before
    // roles is used.
    return words == 1;
}

// Starts from the stored options and lets the arguments overwrite single fields of this copy. An
// option holds for every file, also for those named before it, because the files are imported only
// after the whole line has been read.
int RunImport(const std::vector<std::string> &args)
{
    exchange::ImportOptions options = exchange::LoadImportOptions();
    exchange::TextListChoices choices;
    bool givenMode = false, givenAdopt = false, givenZero = false, givenSize = false, givenRecordings = false;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--duplicates") {
            // An empty optional compares unequal to any text, so a missing value ends in the same
            // refusal as a wrong one. The other options that take a fixed set of words rely on
            // this too.
            const auto v = ValueOf(args, i);
            if (v == "all")
                options.duplicateMode = exchange::ImportAllWords;
            else if (v == "word")
                options.duplicateMode = exchange::ExcludeWordDuplicates;
            else if (v == "fields")
                options.duplicateMode = exchange::ExcludeAllFieldDuplicates;
            else
                return Usage("--duplicates takes all, word or fields");
            givenMode = true;
        } else if (a == "--adopt-orphans" || a == "--no-adopt-orphans") {
            options.adoptOrphans = a == "--adopt-orphans";
            givenAdopt = true;
        } else if (a == "--zero-scores" || a == "--no-zero-scores") {
            options.zeroScores = a == "--zero-scores";
            givenZero = true;
        } else if (a == "--window-size") {
            const auto v = ValueOf(args, i);
            const auto n = v ? ParseNumber(*v) : std::nullopt;
            if (!n || *n < 0) return Usage("--window-size takes a number of words, 0 or more");
            options.initialWindowSize = *n;
            givenSize = true;
        } else if (a == "--make-recordings" || a == "--no-make-recordings") {
            options.makeRecordings = a == "--make-recordings";
            givenRecordings = true;
        } else if (a == "--delimiter") {
            const auto v = ValueOf(args, i);
            if (v == "tab")
                choices.delimiter = u'\t';
            else if (v == "comma")
                choices.delimiter = u',';
            else if (v == "semicolon")
                choices.delimiter = u';';
            else if (v != "auto")
                return Usage("--delimiter takes auto, tab, comma or semicolon");
        } else if (a == "--header") {
            const auto v = ValueOf(args, i);
            if (v == "yes" || v == "no" || v == "auto")
                choices.header = v == "yes" ? 1 : v == "no" ? 0 : -1;
            else
                return Usage("--header takes auto, yes or no");
        } else if (a == "--columns") {
            const auto v = ValueOf(args, i);
            if (!v || !ParseColumns(*v, choices.roles))
                return Usage("--columns takes word, meaning, example or skip for each column, with commas between, and "
                             "one word");
        } else if (a.starts_with("--")) {
            // Only a double dash marks an option here; an argument such as -x is taken as a file
            // name.
            return Usage("unknown option " + a);
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) return Usage("import needs at least one file");

    // Indexed by the duplicate mode, so the order has to follow the values of the modes, and a new
    // mode needs its word here or the lookup below runs past the end.
    static const char *const modes[] = {"all", "word", "fields"};
    std::printf("Import options: duplicates %s (%s), adopt orphans %s (%s), zero scores %s (%s), window size %d (%s), "
                "make recordings %s (%s)\n",
                modes[options.duplicateMode], Source(givenMode), OnOff(options.adoptOrphans), Source(givenAdopt),
                OnOff(options.zeroScores), Source(givenZero), options.initialWindowSize, Source(givenSize),
                OnOff(options.makeRecordings), Source(givenRecordings));
    // Standard output is buffered when it goes to a file or pipe, while messages go to standard
    // error at once. Flushing here and after each file keeps the two in order when both end up in
    // one place.
    std::fflush(stdout);
    const auto callbacks = TerminalCallbacks();
    // A refused file sets this to 1 and the loop goes on: later files are still imported, and a
    // later success does not clear the code.
    int status = 0;
    for (const std::string &file : files) {
        const exchange::ImportResult result =
            exchange::IsXflPath(file) ? exchange::ImportXfl(file, options, callbacks)
                                      : exchange::ImportTextFile(file, std::filesystem::path(file).filename().string(),
                                                                 options, callbacks, choices);
        if (!result.imported) {
            // A file of words all installed already is no failure: its message says so.
            if (result.duplicates > 0)
                std::printf("%s: no new words, %zu duplicates skipped\n", file.c_str(), result.duplicates);
            else
                status = ExitFailure;
            std::fflush(stdout);
            continue;
        }
        std::printf("%s: word file %d \"%s\", %zu new words\n%s\n", file.c_str(), result.listId,
                    ToUtf8(result.listName).c_str(), result.created, exchange::ImportSummary(file, result).c_str());
        std::fflush(stdout);
    }
    return status;
}

int RunExport(Store &store, const std::vector<std::string> &args)
{
    std::optional<std::int32_t> id;
    std::optional<std::string> name, format, output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        // A filled result means the argument was --id or --name, so that is tested before its
        // value: 0 goes on to the next argument, and any other code ends the command.
        if (const auto taken = TakeWordFileOption(args, i, id, name)) {
            if (*taken != 0) return *taken;
        } else if (a == "--format") {
            format = ValueOf(args, i);
            if (format != "xfl" && format != "xfl-sound" && format != "txt")
                return Usage("--format takes xfl, xfl-sound or txt");
        } else if (a == "--output") {
            if (!(output = ValueOf(args, i))) return Usage("--output takes a path");
        } else {
            return Usage("unexpected argument " + a);
        }
    }
    if (id.has_value() == name.has_value()) return Usage("export needs either --id or --name");
    if (!format || !output) return Usage("export needs --format and --output");

    const auto listId = OneWordFile(store, id, name);
    if (!listId) return ExitFailure;
    ListHeader header;
    ReadListHeader(store, *listId, header);
    // The engines say why a file was not written.
    const auto callbacks = TerminalCallbacks();
    const bool written = *format == "txt"
                             ? exchange::WriteTextExport(*output, *listId, callbacks)
                             : exchange::WriteXfl(*format == "xfl-sound", *output, header, *listId, callbacks);
    return written ? 0 : ExitFailure;
}

int RunSpeak(Store &store, const std::vector<std::string> &args)
{
    std::optional<std::int32_t> id;
    std::optional<std::string> name;
    bool all = false, overwrite = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (const auto taken = TakeWordFileOption(args, i, id, name)) {
            if (*taken != 0) return *taken;
        } else if (a == "--all") {
            all = true;
        } else if (a == "--overwrite") {
            overwrite = true;
        } else {
            return Usage("unexpected argument " + a);
        }
    }
    // Each bool counts as 1, so the sum is the number of choices made: --all with --id gives 2, no
    // choice gives 0, and both are refused.
    if (id.has_value() + name.has_value() + all != 1) return Usage("speak needs one of --id, --name and --all");

    std::vector<std::int32_t> words;
    if (all) {
        words = WordIds(store);
    } else {
        const auto listId = OneWordFile(store, id, name);
        if (!listId) return ExitFailure;
        words = ReadListMembers(store, *listId);
    }
    const auto callbacks = TerminalCallbacks();
    callbacks.Begin(exchange::MakingRecordingsTitle, static_cast<int>(words.size()));
    const speech::SpeakCounts counts =
        speech::SpeakWords(words, overwrite, [&](std::size_t done) { callbacks.Advance(static_cast<int>(done)); });
    callbacks.End();
    // The counts are printed before the problem is looked at, so a run that ends with code 1 still
    // says how many words were spoken.
    std::printf("%zu words spoken, %zu already had a recording, %zu without a German word\n", counts.spoken,
                counts.hadRecording, counts.noWord);
    if (!counts.problem.empty()) {
        std::fprintf(stderr, "%s\n", counts.problem.c_str());
        return ExitFailure;
    }
    return 0;
}

int RunLists(Store &store, const std::vector<std::string> &args)
{
    if (!args.empty()) return Usage("lists takes no arguments");
    for (const std::int32_t listId : ListIds(store)) {
        ListHeader h;
        // A word file whose header cannot be read gets no line and leaves the exit code at 0;
        // check is the command that reports damage.
        if (!ReadListHeader(store, listId, h)) continue;
        std::printf("%d\t%s\t%d\t%d\t%d\n", listId, ToUtf8(h.Name()).c_str(), h.MemberCount, h.WindowCount,
                    h.CompletedCount);
    }
    return 0;
}

// Takes the data root instead of a Store because main calls it before LoadStore, which damage
// could stop.
int RunCheck(const std::vector<std::string> &args, const std::string &dataRoot)
{
    if (args.size() > 1 || (args.size() == 1 && args[0] != "--repair")) return Usage("check takes only --repair");
    // The argument test above leaves --repair as the only possible argument. The repair runs
    // first, so the check after it reports what is still wrong and sets the exit code by that: a
    // folder with no problems left ends with 0. Warnings do not count towards the code.
    if (!args.empty()) {
        for (const auto &change : RepairStore(dataRoot)) std::printf("repaired %s\n", change.c_str());
    }
    const auto problems = CheckStore(dataRoot);
    for (const auto &p : problems) std::printf("%s\n", p.Line().c_str());
    for (const auto &w : CheckStoreWarnings(dataRoot)) std::printf("warning: %s\n", w.Line().c_str());
    return problems.empty() ? 0 : ExitFailure;
}

int RunStats(Store &store, const std::vector<std::string> &args)
{
    std::optional<std::int32_t> id;
    std::optional<std::string> name;
    bool json = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const auto taken = TakeWordFileOption(args, i, id, name)) {
            if (*taken != 0) return *taken;
        } else if (args[i] == "--json") {
            json = true;
        } else {
            return Usage("unexpected argument " + args[i]);
        }
    }
    if (id && name) return Usage("stats takes either --id or --name");
    // Stands for all word files and stays when neither option is given. A typed --id -1 does not
    // slip through as all, since OneWordFile first has to find it among the installed identifiers.
    std::int32_t listId = -1;
    if (id || name) {
        const auto one = OneWordFile(store, id, name);
        if (!one) return ExitFailure;
        listId = *one;
    }
    const StudyFigures figures = FiguresForWordFile(store, listId);
    // Passed through "%s" because a percent sign in the figures would otherwise be read as a
    // format.
    std::printf("%s", (json ? FiguresJson(figures) : FiguresText(figures)).c_str());
    return 0;
}
