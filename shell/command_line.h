#pragma once
// The program's command line: vokabo [--data-root DIR] [FILE...] | --help | --version.
#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { Run, Help, Version, Wrong };
    Action action = Action::Run;
    // Word files to import, made absolute against the folder the program was started from.
    QStringList files;
    // What is wrong with the command line, for Action::Wrong.
    QString problem;
};

CommandLine ParseCommandLine(const QStringList &arguments);
// The text of vokabo --help; supportFolder and dataRoot are the folders this copy would use.
QString CommandLineHelp(const QString &supportFolder, const QString &dataRoot);
