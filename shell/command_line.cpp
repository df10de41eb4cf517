/*
 * Turns the argument list into one CommandLine that says whether to run, show help or the version,
 * or report a problem. Help and version return at once; a problem ends the scan and discards the
 * files found so far. The data folder is only checked for presence and is not part of the result.
 */
#include "command_line.h"

#include <QFileInfo>

CommandLine ParseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // Anything that looks like an option is one: it must never reach a running copy as a file.
        if (!optionsEnded && a.startsWith('-')) {
            if (a == QLatin1String("--")) {
                // From here on each argument is a file, even one such as -b.xfl; this -- itself is
                // dropped.
                optionsEnded = true;
            } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
                return {CommandLine::Action::Help, {}, {}};
            } else if (a == QLatin1String("--version")) {
                return {CommandLine::Action::Version, {}, {}};
            } else if (a == QLatin1String("--data-root")) {
                // The increment also steps over the folder, which would otherwise be taken for a
                // word file. The next argument counts as the folder even if it looks like an
                // option.
                if (++i >= arguments.size() || arguments[i].isEmpty()) {
                    line.problem = QStringLiteral("--data-root needs a folder");
                    break;
                }
            } else if (a.startsWith(QLatin1String("--data-root="))) {
                // 12 is the length of "--data-root=", so here nothing follows the equals sign.
                if (a.size() == 12) {
                    line.problem = QStringLiteral("--data-root needs a folder");
                    break;
                }
            } else {
                line.problem = QStringLiteral("unknown option %1").arg(a);
                break;
            }
            continue;
        }
        // Started from /home/a, b.xfl becomes /home/a/b.xfl; whether the file exists is not
        // checked.
        line.files << QFileInfo(a).absoluteFilePath();
    }
    if (!line.problem.isEmpty()) {
        line.action = CommandLine::Action::Wrong;
        line.files.clear();
    }
    return line;
}

QString CommandLineHelp(const QString &supportFolder, const QString &dataRoot)
{
    // The values go in the opposite order to the parameters: %1 is dataRoot. Passing both in one
    // arg call keeps a %2 inside the first path from being replaced.
    return QStringLiteral("usage: vokabo [--data-root DIR] [FILE...]\n"
                          "       vokabo --help | --version\n"
                          "\n"
                          "Learn German vocabulary from English. One copy runs per data folder: starting vokabo\n"
                          "again brings it to the front, and the word files named (.xfl, .xfz, tab-delimited\n"
                          "text) are imported there. A file whose name starts with '-' follows '--'.\n"
                          "\n"
                          "  --data-root DIR   keep the learner's data in DIR\n"
                          "  --help, -h        this help\n"
                          "  --version         the version of vokabo\n"
                          "\n"
                          "Data folder:   %1\n"
                          "Support files: %2\n")
        .arg(dataRoot, supportFolder);
}
