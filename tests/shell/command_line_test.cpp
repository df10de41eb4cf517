/*
 * Runs ParseCommandLine over a table of argument lists and compares the resulting action, the
 * files and whether a problem text is set.
 */
#include "command_line.h"

#include <QDir>
#include <gtest/gtest.h>

using Action = CommandLine::Action;

// Options never become files: a running copy would be asked to import "-h".
TEST(CommandLine, TellsOptionsFromFiles)
{
    // Relative names are expected as absolute paths under the working directory: Wortschatz.XFL
    // becomes here + "/Wortschatz.XFL", while /abs/Verben Liste.txt stays as given.
    const QString here = QDir::currentPath();
    struct Case {
        QStringList args;
        Action action;
        QStringList files;
    };
    const Case cases[] = {
        {{"vokabo"}, Action::Run, {}},
        {{"vokabo", "--data-root", "/tmp/d", "Wortschatz.XFL", "/abs/Verben Liste.txt", "--data-root=/x"},
         Action::Run,
         {here + "/Wortschatz.XFL", "/abs/Verben Liste.txt"}},
        {{"vokabo", "-h"}, Action::Help, {}},
        {{"vokabo", "a.xfl", "--help"}, Action::Help, {}},
        {{"vokabo", "--version"}, Action::Version, {}},
        {{"vokabo", "-x"}, Action::Wrong, {}},
        {{"vokabo", "a.xfl", "--unknown"}, Action::Wrong, {}},
        {{"vokabo", "--data-root"}, Action::Wrong, {}},
        {{"vokabo", "--data-root="}, Action::Wrong, {}},
        {{"vokabo", "--", "-h", "--help"}, Action::Run, {here + "/-h", here + "/--help"}},
    };
    for (const Case &c : cases) {
        const CommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.action, c.action) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.files, c.files) << c.args.join(' ').toStdString();
        // A problem text must come with Wrong and with no other action, so a missing text fails
        // just as a stray one does.
        EXPECT_EQ(line.problem.isEmpty(), c.action != Action::Wrong) << c.args.join(' ').toStdString();
    }
}
