// vokabo-cli: imports, exports, lists and checks word files from the command line, on the same
// engines and store as the program.
#include "app_paths.h"
#include "cli_commands.h"
#include "data_root.h"
#include "fatal_error.h"
#include "options.h"
#include "single_instance.h"
#include "store_host.h"
#include "word_file_batch.h"
#include "word_files.h"
#include "words.h"

#include <QCoreApplication>

#include <cstdio>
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

    // The same start as the program's: the data folder, an interrupted import finished, the options, the registries.
    const QString rootPath = DataRootFromArguments(app.arguments());
    const std::string root = rootPath.toStdString();
    // The program holds the registries in memory and writes them whole: an import beside it would be lost.
    if (command == "import" && SingleInstance(rootPath).ProgramIsOpen()) {
        std::fprintf(stderr, "Vokabo is open on this data folder. Close it before importing from the command line.\n");
        return 1;
    }
    SetStoreHost({[](const std::string &text) { std::fprintf(stderr, "%s\n", text.c_str()); }, {}});
    PrepareDataFolders(root);
    FinishInterruptedBatch();
    if (!LoadOptions())
        FatalError({"A critical configuation file can not be found.\nPlease reinstall Brixel's Vokabo.", "Vokabo", FatalIcon::Error, 1});
    // check reads the files itself: loading would readmit due words, and end the program on a missing record.
    if (command == "check") return RunCheck(args, root);
    LoadWordRegistry();
    LoadListRegistry();

    if (command == "import") return RunImport(args);
    if (command == "export") return RunExport(args);
    return RunLists(args);
}
