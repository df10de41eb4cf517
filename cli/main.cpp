// vokabo-cli: imports, exports, speaks, lists and checks word files from the command line, on the same
// engines and store as the program.
#include "app_paths.h"
#include "cli_commands.h"
#include "data_root.h"
#include "store.h"
#include "store_host.h"
#include "store_start.h"
#include "words.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The command and its arguments: everything but the data root option.
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data-root" || a.starts_with("--data-root=")) {
            const bool separate = a == "--data-root";
            if (separate && ++i >= argc) {
                std::fprintf(stderr, "vokabo-cli: --data-root needs a folder\n%s", CliUsage);
                return 2;
            }
            // An empty name would make the current folder a data folder.
            if ((separate ? std::string(argv[i]) : a.substr(12)).empty()) {
                std::fprintf(stderr, "vokabo-cli: --data-root needs a folder, not an empty name\n%s", CliUsage);
                return 2;
            }
            continue;
        }
        rest.push_back(a);
    }
    if (const auto answered = RunWithoutStore(rest)) return *answered;
    const std::string command = rest.front();
    const std::vector<std::string> args(rest.begin() + 1, rest.end());

    // The same start as the program's, its lock held until the command ends.
    const std::string root = DataRootFromArguments(app.arguments()).toStdString();
    // Only an import has something to put into a new data folder: a mistyped folder is named, not made.
    std::error_code ec;
    if (command != "import" && !std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "vokabo-cli: there is no data folder \"%s\"; check --data-root.\n", root.c_str());
        return 1;
    }
    Store store;
    SetStoreHost(store, {[](const std::string &text) { std::fprintf(stderr, "%s\n", text.c_str()); }, {}});
    // A file-size limit makes a write fail (reported like a full disk) instead of ending the command.
    std::signal(SIGXFSZ, SIG_IGN);
    const StoreStart start = StartStore(store, root);
    // check without --repair only reads: it runs on a data folder that cannot be written.
    if (start.result == StartResult::ReadOnly && command == "check" && args.empty())
        return RunCheck(args, DataRoot(store));
    if (start.result == StartResult::InUse || start.result == StartResult::NoOptions ||
        start.result == StartResult::ReadOnly || start.result == StartResult::WriteFailed) {
        std::fprintf(stderr, "%s\n", start.message.c_str());
        return 1;
    }
    // check reads the files itself: it names the damage that stops the others from loading the store.
    if (command == "check") return RunCheck(args, DataRoot(store));
    if (start.result == StartResult::Damaged) {
        std::fprintf(stderr, "%s\n", start.message.c_str());
        return 1;
    }
    try {
        if (const WriteResult loaded = LoadStore(store); !loaded) {
            std::fprintf(stderr, "%s\n", loaded.Message().c_str());
            return 1;
        }
        if (command == "import") return RunImport(store, args);
        if (command == "export") return RunExport(store, args);
        if (command == "speak") return RunSpeak(store, args);
        if (command == "stats") return RunStats(store, args);
        return RunLists(store, args);
    } catch (const DamagedRecord &damage) {
        std::fprintf(stderr, "%s\n", damage.what());
        return 1;
    }
}
