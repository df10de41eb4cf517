// vokabo-cli as a script sees it: exit codes, standard output and error, and the store it leaves.
#include "option_slots.h"
#include "store.h"
#include "store_calls.h"
#include "exchange_fixture.h"
#include "exchange_messages.h"
#include "import_options.h"
#include "data_root_lock.h"
#include "options.h"
#include "vfs_file.h"
#include "store_check.h"
#include "study_history.h"
#include "small_device.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <ctime>
#include <thread>

// The environment of this process, passed on unchanged to the tool that posix_spawn starts. POSIX
// leaves this declaration to the program.
extern char **environ;

namespace {

// Runs the real vokabo-cli as a child process and keeps what a script would see of it. Tests mix
// such runs with direct calls on the store, to prepare data the tool should meet or to look at
// what it wrote. SwitchToFreshRoot() comes before the first direct use of CurrentStore() in a
// test, after the tool has set up the folder.
class CliTest : public ExchangeTest {
protected:
    struct Result {
        int exitCode = -1;
        std::string out, err;
    };

    // Runs the tool on the import root (or, with ownRoot, with exactly the arguments given) from
    // the scratch folder; arguments are quoted for the shell.
    Result Cli(const std::vector<std::string> &args, bool ownRoot = false)
    {
        // Changing to the scratch folder first makes relative names resolve there, and a test can
        // look there for files the tool should not have made. Single quotes carry spaces,
        // semicolons and even an empty argument through the shell, so no argument may hold a
        // single quote itself.
        std::string cmd =
            "cd '" + scratch.withSlash() + "' && '" + (testsupport::OutDir() / "vokabo-cli").string() + "'";
        // The data root is an option of the tool as a whole and stands before the command.
        if (!ownRoot) cmd += " --data-root '" + importRoot.withSlash() + "'";
        for (const auto &a : args) cmd += " '" + a + "'";
        // The pipe of popen carries standard output only, so standard error goes into a file that
        // is read after the run.
        const std::string errFile = errBeside.empty() ? Scratch("stderr") : errBeside;
        cmd += " 2>'" + errFile + "'";
        Result r;
        FILE *p = popen(cmd.c_str(), "r");
        char buf[4096];
        // Read to the end before pclose closes the pipe, so the tool can finish writing and its
        // status is that of a whole run.
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
        const int status = pclose(p);
        // pclose returns a wait status, from which the exit code still has to be taken. An end by
        // a signal gives -1.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(errFile);
        r.err.assign(std::istreambuf_iterator<char>(err), {});
        return r;
    }

    // Where the tool's standard error goes when the scratch folder's device may be full.
    std::string errBeside;

    std::string TextFile(const std::string &name, const std::u16string &text)
    {
        // The byte order mark, then each unit with its low byte first whatever the machine's own
        // order: H becomes 48 00. The path is returned, so a call can stand right in an argument
        // list.
        binio::Bytes b {0xFF, 0xFE};
        for (const char16_t u : text) {
            b.push_back(static_cast<std::uint8_t>(u));
            b.push_back(static_cast<std::uint8_t>(u >> 8));
        }
        binio::WriteNewFile(Scratch(name), b);
        return Scratch(name);
    }
};

TEST_F(CliTest, ImportListExportAndCheck)
{
    const std::string words = TextFile("Tiere.txt", u"Hund\tdog\r\nKatze\tcat\r\nMaus\tDie Maus\tmouse\r\n");
    Result r = Cli({"import", "--window-size", "2", words});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // A data root that did not exist was set up as the program sets it up.
    EXPECT_TRUE(binio::FileExists(importRoot.withSlash() + "options/vkbo.opt"));
    EXPECT_TRUE(binio::FileExists(importRoot.withSlash() + "data/profile.vfp"));

    r = Cli({"lists"});
    EXPECT_EQ(r.exitCode, 0);
    // The columns are identifier, name, words, words in the learning list and completed words. The
    // window size of 2 put two of the three words into the learning list.
    EXPECT_EQ(r.out, "1\tTiere\t3\t2\t0\n");

    r = Cli({"export", "--name", "Tiere", "--format", "xfl-sound", "--output", Scratch("tiere.xfl")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = Cli({"export", "--id", "1", "--format", "txt", "--output", Scratch("tiere.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The export is not the import byte for byte: a row of two columns gains an empty one in the
    // middle, so "Hund, dog" comes back with two tabs. The files are compared as bytes, which
    // covers the mark and the line ends as well.
    EXPECT_EQ(*binio::ReadFile(Scratch("tiere.txt")),
              *binio::ReadFile(TextFile("expected.txt", u"Hund\t\tdog\r\nKatze\t\tcat\r\nMaus\tDie Maus\tmouse\r\n")));

    // The XFL goes back in through the XFL import, with word duplicates excluded: nothing new.
    r = Cli({"import", "--duplicates", "word", Scratch("tiere.xfl")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("no new words, 3 duplicates skipped"), std::string::npos);
    r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(CliTest, TextListChoicesAndTheSummary)
{
    // A semicolon list with the meaning first and a row that names no column.
    const std::string list = TextFile("Liste.txt", u"dog;Hund;Der Hund bellt.\r\ncat;Katze;\r\n;;\r\nmouse;;\r\n");
    Result r = Cli({"import", "--delimiter", "semicolon", "--header", "no", "--columns", "meaning,word,example", list});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("2 new words.\n1 line skipped: line 4 (no German word)."), std::string::npos) << r.out;
    r = Cli({"lists"});
    EXPECT_TRUE(r.out.starts_with("1\tListe\t2\t")) << r.out;
    SwitchToFreshRoot();
    const auto members = ReadListMembers(CurrentStore(), ListIds(CurrentStore()).front());
    EXPECT_EQ(ReadWord(CurrentStore(), members[0]).WordText(), u"Hund");
    EXPECT_EQ(ReadWord(CurrentStore(), members[0]).MeaningText(), u"dog");
    EXPECT_EQ(ReadWord(CurrentStore(), members[0]).ExampleText(), u"Der Hund bellt.");
    EXPECT_EQ(Cli({"check"}).exitCode, 0);

    // Each entry is an option with a bad value and a part of the message it must give. Columns
    // without a word column and a column named twice fail with the same message.
    const std::vector<std::pair<std::vector<std::string>, const char *>> wrong = {
        {{"--delimiter", "pipe"}, "--delimiter takes auto, tab, comma or semicolon"},
        {{"--header", "maybe"}, "--header takes auto, yes or no"},
        {{"--columns", "meaning,example"}, "--columns takes word, meaning"},
        {{"--columns", "word,word"}, "--columns takes word, meaning"},
    };
    for (const auto &[options, err] : wrong) {
        std::vector<std::string> args = {"import"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(list);
        r = Cli(args);
        // A bad option is a usage error and gives 2; the file without words below is a valid
        // request that fails and gives 1.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(err), std::string::npos) << r.err;
    }
    // A file with nothing to import is refused with its reason.
    r = Cli({"import", TextFile("leer.txt", u"#html:false\r\n")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("holds no word to import: it has no lines with words"), std::string::npos) << r.err;
}

TEST_F(CliTest, CheckWarnsAboutAWordListedTwiceInOneWordFile)
{
    ASSERT_EQ(Cli({"import", TextFile("Tiere.txt", u"Hund\tdog\r\nKatze\tcat\r\n")}).exitCode, 0);
    SwitchToFreshRoot();
    const std::int32_t list = ListIds(CurrentStore()).front();
    const std::int32_t hund = ReadListMembers(CurrentStore(), list).front();
    // Lists the same word a second time. The word's list count is raised by 1 to match, so the
    // repeated entry is the only thing check has to report.
    ASSERT_TRUE(AddWordToList(CurrentStore(), list, hund));
    ASSERT_TRUE(AdjustListCount(CurrentStore(), hund, 1));
    // Allowed, so a warning that leaves the exit status alone.
    const Result r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "warning: data/" + std::to_string(list) + ".vfl: lists word " + std::to_string(hund) +
                         " \"Hund\" 2 times\n");
}

TEST_F(CliTest, OnASmallDeviceAFullOrReadOnlyDataFolderIsReportedAndNothingIsLost)
{
    NEEDS_SMALL_DEVICE();
    // Set before the first run and outside the scratch folder: on a full or read-only device the
    // shell could not open the file for standard error and would not start the tool at all.
    errBeside = (testsupport::OutDir() / "cli-small-device-stderr").string();
    ASSERT_EQ(Cli({"import", TextFile("Tiere.txt", u"Hund\tdog\r\nKatze\tcat\r\n")}).exitCode, 0);
    std::u16string many;
    // 300 different words, Wort0 to Wort299, so the import needs more room than the filled device
    // has left.
    for (int i = 0; i < 300; ++i) many += u"Wort" + QString::number(i).toStdU16String() + u"\tword\r\n";
    // Written while there is still room; with the device full, the test could not write its own
    // input.
    const std::string big = TextFile("Gross.txt", many);

    Result r;
    {
        // Takes up the free space until the end of this block, so the runs after it have room
        // again.
        testsupport::DeviceFiller full;
        r = Cli({"import", big});
    }
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.starts_with("Vokabo could not save your progress to " + importRoot.withSlash())) << r.err;
    // Compared with strerror and not with fixed words, since the wording belongs to the system.
    EXPECT_NE(r.err.find(std::strerror(ENOSPC)), std::string::npos) << r.err;
    // Nothing half-made, the earlier word file whole, and the same import works once there is room.
    r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // The first line break is also the last character, so there is exactly one line and the failed
    // import has left no second word file.
    EXPECT_EQ(Cli({"lists"}).out.find('\n'), Cli({"lists"}).out.size() - 1);
    EXPECT_TRUE(Cli({"lists"}).out.starts_with("1\tTiere\t2\t"));
    r = Cli({"import", big});
    EXPECT_EQ(r.exitCode, 0) << r.err;

    // A read-only data folder is told apart from one in use, and check still reads it.
    ASSERT_TRUE(testsupport::SetDeviceReadOnly(true));
    r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    r = Cli({"import", big});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot be written: " + std::string(std::strerror(EROFS))), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("in use"), std::string::npos) << r.err;
    ASSERT_TRUE(testsupport::SetDeviceReadOnly(false));
    EXPECT_EQ(Cli({"check"}).exitCode, 0);
}

TEST_F(CliTest, OptionsNotGivenComeFromTheGeneralOptionsAndArePrinted)
{
    const std::string words = TextFile("Tiere.txt", u"Hund\tdog\r\n");
    ASSERT_EQ(Cli({"import", words}).exitCode, 0);
    // Stored: word duplicates excluded, adoption and zeroing on, a learning list of 7.
    SwitchToFreshRoot();
    ASSERT_TRUE(LoadOptions(CurrentStore()));
    // Values that differ from what the command line gives below, so the printed line shows which
    // source won.
    SetOption(CurrentStore(), OptionSlot::ImportDuplicateMode, exchange::ExcludeWordDuplicates);
    SetOption(CurrentStore(), OptionSlot::ImportAdoptOrphans, 1);
    SetOption(CurrentStore(), OptionSlot::ImportZeroScores, 1);
    SetOption(CurrentStore(), OptionSlot::ImportInitialWindowSize, 7);
    // `printed` must open the output, while `created` may stand anywhere in it.
    struct Case {
        std::vector<std::string> options;
        const char *printed;
        const char *created;
    };
    // The word is already installed, so the duplicate mode decides the count: excluding by word or
    // by fields gives 0 new words, taking all gives 1. The cases run in this order on one store.
    // An option is marked as given even when it is given to switch something off, and each one
    // left out is marked as stored.
    const std::vector<Case> cases = {
        {{},
         "Import options: duplicates word (stored), adopt orphans on (stored), zero scores on (stored), window size 7 "
         "(stored), make recordings off (stored)\n",
         "0 new words"},
        {{"--duplicates", "all", "--no-adopt-orphans", "--no-zero-scores", "--window-size", "0",
          "--no-make-recordings"},
         "Import options: duplicates all (given), adopt orphans off (given), zero scores off (given), window size 0 "
         "(given), "
         "make recordings off (given)\n",
         "1 new words"},
        {{"--duplicates", "fields", "--adopt-orphans", "--zero-scores", "--make-recordings"},
         "Import options: duplicates fields (given), adopt orphans on (given), zero scores on (given), window size 7 "
         "(stored), "
         "make recordings on (given)\n",
         "0 new words"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"import"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(words);
        const Result r = Cli(args);
        SCOPED_TRACE(r.out + r.err);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.out.starts_with(c.printed));
        EXPECT_NE(r.out.find(c.created), std::string::npos);
    }
    // The command line never changes what is stored.
    ASSERT_TRUE(LoadOptions(CurrentStore()));
    // Read after loading the options again, because a change made by the tool in its own process
    // would not show in those loaded earlier.
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::ImportDuplicateMode), exchange::ExcludeWordDuplicates);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::ImportInitialWindowSize), 7);
}

TEST_F(CliTest, CommandLinesAndWhatTheyAnswer)
{
    // Takes identifier 1, so the two files named Dup made below become 2 and 3, as the expected
    // messages say.
    ASSERT_EQ(Cli({"import", TextFile("ok.txt", u"Hund\tdog\r\n")}).exitCode, 0);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::vector<const char *> out, err;  // texts each stream holds
        bool ownRoot = false;
    };
    // Pieces the general help must hold, the same for the long and the short form of the option.
    const std::vector<const char *> help = {"usage:",
                                            "--no-adopt-orphans",
                                            "--no-zero-scores",
                                            "--window-size N",
                                            "Import Options window",
                                            "identifier, name,\n  words, words in the learning list, completed words",
                                            "Exit codes: 0"};
    // Exit code 2 stands for a command line that cannot be understood, 1 for a proper one that
    // cannot be carried out, such as an identifier no word file has. Cases ending in true go
    // without the fixture's data root, so a wrong, empty or absent folder name is all the tool
    // gets.
    const std::vector<Case> cases = {
        {{"--help"}, 0, help, {}},
        {{"-h"}, 0, help, {}},
        // After a command, only that command's help.
        {{"import", "--help"},
         0,
         {"usage: vokabo-cli [--data-root DIR] import [IMPORT OPTIONS] FILE...\n\nimport", "--window-size N",
          "Exit codes: 0"},
         {}},
        {{"export", "--id", "1", "--help"},
         0,
         {"usage: vokabo-cli [--data-root DIR] export (--id", "FORMAT --output PATH\n"},
         {}},
        {{"check", "-h"},
         0,
         {"usage: vokabo-cli [--data-root DIR] check [--repair]\n", "moves a file that cannot be read"},
         {}},
        // Commands that have nothing to put into a new data folder refuse a missing one.
        {{"--data-root", "no-such-folder", "lists"}, 1, {}, {"there is no data folder", "no-such-folder/"}, true},
        {{"--data-root=no-such-folder", "check"}, 1, {}, {"there is no data folder"}, true},
        {{"--data-root", "no-such-folder", "export", "--id", "1", "--format", "txt", "--output", "x.txt"},
         1,
         {},
         {"there is no data folder"},
         true},
        {{"--version"}, 0, {"vokabo-cli " VOKABO_TEST_VERSION "\n"}, {}},
        {{"lists", "--version"}, 0, {"vokabo-cli "}, {}},
        {{}, 2, {}, {"usage:", "--help"}},
        {{"frobnicate"}, 2, {}, {"unknown command frobnicate"}},
        {{"--frobnicate"}, 2, {}, {"unknown option --frobnicate"}},
        {{"import"}, 2, {}, {"import needs at least one file"}},
        {{"import", "--duplicates", "some", "x.txt"}, 2, {}, {"--duplicates takes all, word or fields"}},
        {{"import", "--window-size", "-1", "x.txt"}, 2, {}, {"--window-size takes a number"}},
        {{"export", "--id", "1"}, 2, {}, {"export needs --format and --output"}},
        {{"export", "--id", "1", "--name", "ok", "--format", "txt", "--output", "x"}, 2, {}, {"either --id or --name"}},
        {{"lists", "extra"}, 2, {}, {"lists takes no arguments"}},
        {{"speak"}, 2, {}, {"speak needs one of --id, --name and --all"}},
        {{"speak", "--all", "--id", "1"}, 2, {}, {"speak needs one of --id, --name and --all"}},
        {{"speak", "--all", "--loud"}, 2, {}, {"unexpected argument --loud"}},
        {{"speak", "--id", "9"}, 1, {}, {"No installed word file has the identifier 9."}},
        {{"speak", "--name", "Dup"}, 1, {}, {"2 word files are named Dup"}},
        {{"--data-root", "", "lists"}, 2, {}, {"--data-root needs a folder, not an empty name"}, true},
        {{"--data-root=", "lists"}, 2, {}, {"--data-root needs a folder, not an empty name"}, true},
        {{"--data-root"}, 2, {}, {"--data-root needs a folder"}, true},
        {{"export", "--id", "9", "--format", "txt", "--output", "x.txt"},
         1,
         {},
         {"No installed word file has the identifier 9."}},
        {{"export", "--name", "Dup", "--format", "txt", "--output", "x.txt"},
         1,
         {},
         {"2 word files are named Dup: identifiers 2, 3. Choose one with --id."}},
        {{"export", "--id", "1", "--format", "txt", "--output", "/nonexistent-folder/x.txt"},
         1,
         {},
         {"Unable to write the file \"/nonexistent-folder/x.txt\" (No such file or directory)"}},
        {{"lists"}, 0, {"\n2\tDup\t0\t0\t0\n3\tDup\t0\t0\t0\n"}, {}},
    };
    // Two word files of one name, as a data folder from an older version can hold them.
    SwitchToFreshRoot();
    // The files are made directly in the store. The name is written into each header again after
    // CreateList, together with the length SetFieldText returns, so both end up with exactly the
    // same name whatever CreateList stored.
    for (int i = 0; i < 2; ++i) {
        const auto [id, position] = CreateList(CurrentStore(), u"Dup", 0, 0, 0);
        ListHeader h;
        ReadListHeader(CurrentStore(), id, h);
        h.ListNameLength = SetFieldText(h.ListName, u"Dup");
        WriteListHeader(CurrentStore(), id, h);
    }
    for (const Case &c : cases) {
        // The arguments go into the trace in brackets, so a failure names its case and an empty
        // argument shows as [].
        std::string line;
        for (const auto &a : c.args) line += " [" + a + "]";
        SCOPED_TRACE(line);
        const Result r = Cli(c.args, c.ownRoot);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
        for (const char *text : c.out) EXPECT_NE(r.out.find(text), std::string::npos) << "stdout: " << r.out;
        for (const char *text : c.err) EXPECT_NE(r.err.find(text), std::string::npos) << "stderr: " << r.err;
        // A case that lists no output texts must leave standard output empty, since a script reads
        // data there and not errors. An empty list for standard error asks for nothing.
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "");
        }
    }
    EXPECT_EQ(Cli({"import", "--help"}).out.find("check [--repair]"), std::string::npos);
    // Nothing was set up in the current folder or the mistyped one.
    EXPECT_FALSE(std::filesystem::exists(Scratch("no-such-folder")));
    EXPECT_FALSE(std::filesystem::exists(Scratch("data")));
    EXPECT_FALSE(std::filesystem::exists(Scratch("options")));
}

TEST_F(CliTest, AFailedImportOfSeveralFilesExitsOneAndImportsTheRest)
{
    // 400 zero bytes are no word file, whatever the name says. The bad file comes first, so the
    // test shows that the import goes on after a failure.
    binio::WriteNewFile(Scratch("bad.xfl"), binio::Bytes(400));
    const Result r = Cli({"import", "--window-size", "0", Scratch("bad.xfl"), TextFile("ok.txt", u"Hund\tdog\r\n")});
    EXPECT_EQ(r.exitCode, 1);
    // Compared whole, so the good file must not add anything to standard error.
    EXPECT_EQ(r.err, std::string(exchange::CorruptedXflMessage) + "\n");
    EXPECT_EQ(Cli({"lists"}).out, "1\tok\t1\t0\t0\n");  // the good file of the two is imported
}

TEST_F(CliTest, OnATerminalTheBarsOnlyFillAndTheDecodingAndSpeakingHaveTheirOwn)
{
    const auto tone = MakeMp3(44100, 2, 440);
    const std::string path = XflWithMp3Blobs({tone, tone, tone, tone});
    // script gives the tool a terminal; what it draws comes back through the pipe. The import, then
    // the recordings spoken anew.
    const std::string cli =
        "'" + (testsupport::OutDir() / "vokabo-cli").string() + "' --data-root '" + importRoot.withSlash() + "'";
    // Both runs share one terminal, and the second starts only if the first succeeded. The
    // imported words already have recordings, which speak would leave alone without --overwrite,
    // and its bar would have no work to show.
    const std::string tool = cli + " import --duplicates all '" + path + "' && " + cli + " speak --all --overwrite";
    // With -e, script ends with the exit status of the command it ran, which pclose passes on. Its
    // own record goes to /dev/null, because the screen is read from the pipe.
    FILE *p = popen(("script -qec \"" + tool + "\" /dev/null").c_str(), "r");
    std::string screen;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) screen.append(buf, n);
    EXPECT_EQ(pclose(p), 0) << screen;

    // Each drawing is "TITLE [###   ]  NN%", begun by a carriage return.
    std::map<std::string, std::vector<int>> drawn;
    std::size_t at = 0;
    // The step past the carriage return makes the title run from there to the " [". The three
    // characters before the percent sign hold the number, padded on the left, and atoi skips the
    // padding. When no further bracket or percent sign follows, the last drawing has been read.
    while ((at = screen.find('\r', at)) != std::string::npos) {
        const std::size_t open = screen.find(" [", ++at), percent = screen.find('%', at);
        if (open == std::string::npos || percent == std::string::npos) break;
        drawn[screen.substr(at, open - at)].push_back(std::atoi(screen.substr(percent - 3, 3).c_str()));
    }
    for (const char *title :
         {exchange::ImportingXflTitle, exchange::DecodingRecordingsTitle, exchange::MakingRecordingsTitle}) {
        SCOPED_TRACE(title);
        // A bar that was never drawn gives an empty list here, which the assertion catches before
        // back() is used.
        const auto &percents = drawn[title];
        ASSERT_FALSE(percents.empty()) << screen;
        // A bar may be drawn twice at the same percentage but must not fall back.
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << screen;
        EXPECT_EQ(percents.back(), 100);
    }
}

TEST_F(CliTest, OneProgramAtATimeUsesADataFolder)
{
    const std::string words = TextFile("Tiere.txt", u"Hund\tdog\r\nKatze\tcat\r\n");
    // Made by the test, because the lock is taken before the tool has had a chance to set the
    // folder up.
    std::filesystem::create_directories(importRoot.withSlash());
    {
        // Another Vokabo program (or an import under way) holds the data folder.
        const DataRootLock other = DataRootLock::TryAcquire(importRoot.withSlash());
        // The lock lasts until the end of this block, so each run in the loop meets it and the two
        // imports after the block do not.
        ASSERT_TRUE(other.Held());
        // Commands that only read are turned away too: lists and a plain check also need the
        // folder for themselves.
        for (const auto &args : std::vector<std::vector<std::string>> {
                 {"import", words}, {"speak", "--all"}, {"check"}, {"check", "--repair"}, {"lists"}}) {
            const Result r = Cli(args);
            EXPECT_EQ(r.exitCode, 1) << args[0];
            EXPECT_EQ(r.err, "The data folder " + importRoot.withSlash() + " is in use by another Vokabo program.\n");
        }
        EXPECT_FALSE(binio::FileExists(importRoot.withSlash() + "data/words.vff"));  // nothing was set up or changed
    }
    // Two imports at once: each is imported whole or turned away whole.
    std::vector<Result> results(2);
    {
        // One import runs from a second thread and the other from this one, so that the two
        // processes can overlap. The results have their places beforehand, and each thread fills
        // its own.
        std::thread second([&] { results[1] = Cli({"import", words}); });
        results[0] = Cli({"import", words});
        second.join();
    }
    int imported = 0;
    for (const Result &r : results) {
        if (r.exitCode == 0)
            ++imported;
        else
            EXPECT_NE(r.err.find("is in use by another Vokabo program"), std::string::npos) << r.err;
    }
    // Timing decides whether one or both get through, one after the other. None would mean that
    // they had blocked each other.
    EXPECT_GE(imported, 1);
    const Result lists = Cli({"lists"});
    // As many word files as successful imports, so an import that was turned away left none
    // behind.
    EXPECT_EQ(std::count(lists.out.begin(), lists.out.end(), '\n'), imported);
    EXPECT_EQ(Cli({"check"}).out, "");
}

TEST_F(CliTest, CheckRepairMendsADamagedFolder)
{
    ASSERT_EQ(Cli({"import", TextFile("ok.txt", u"Hund\tdog\r\nKatze\tcat\r\n")}).exitCode, 0);
    // This file is the word registry. The two word records stay, but nothing names them any more.
    binio::RemoveFile(importRoot.withSlash() + "data/words.vff");
    Result r = Cli({"lists"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("data/words.vff\" is damaged: it is missing"), std::string::npos) << r.err;
    // The command to paste names the data folder in use.
    EXPECT_NE(r.err.find("\n  vokabo-cli --data-root '" + importRoot.withSlash() + "' check --repair\n"),
              std::string::npos)
        << r.err;
    // A start that finds the damage must not remove the records as strays, because the repair
    // rebuilds the registry from them.
    EXPECT_TRUE(binio::FileExists(importRoot.withSlash() + "data/1.vfw"));
    r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 1);
    // rfind with position 0 matches only at the very start, so the registry has to be the first
    // problem listed.
    EXPECT_EQ(r.out.rfind("data/words.vff: is missing\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("data/2.vfw: a word record the word registry does not name\n"), std::string::npos);
    r = Cli({"check", "--repair"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "repaired data/words.vff: is missing; rebuilt from 2 word records\n");
    // Both words and both places in the learning list are back, so the loss of the registry cost
    // nothing else.
    EXPECT_EQ(Cli({"lists"}).out, "1\tok\t2\t2\t0\n");
}

TEST_F(CliTest, CheckReportsABrokenStore)
{
    ASSERT_EQ(Cli({"import", TextFile("ok.txt", u"Hund\tdog\r\n")}).exitCode, 0);
    // The reverse of the damage above: here the record is gone while the registry still names it.
    binio::RemoveFile(importRoot.withSlash() + "data/1.vfw");
    const Result r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("data/1.vfw: is missing, though the word registry names word 1"), std::string::npos) << r.out;
    // The test leaves the store broken on purpose, so the fixture's own check at the end is
    // switched off.
    verifyAtEnd = false;
}

TEST_F(CliTest, SpeakGivesTheWordsOfAWordFileRecordings)
{
    // Words are numbered in order of import over all word files: 1 and 2 belong to Tiere, 3 to
    // Farben. The word files themselves are 1 and 2.
    ASSERT_EQ(Cli({"import", TextFile("Tiere.txt", u"der Hund\tdog\r\nKatze\tcat\r\n")}).exitCode, 0);
    ASSERT_EQ(Cli({"import", TextFile("Farben.txt", u"rot\tred\r\n")}).exitCode, 0);
    const std::string root = importRoot.withSlash();
    // The result is empty when the file does not exist, so a call can be used as a yes or no.
    auto recording = [&](int id) { return binio::ReadFile(root + "snd/" + std::to_string(id) + ".vfs"); };

    Result r = Cli({"speak", "--name", "Tiere"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "2 words spoken, 0 already had a recording, 0 without a German word\n");
    ASSERT_TRUE(recording(1) && recording(2));
    EXPECT_FALSE(recording(3));  // the other word file's word
    // The learner's own recording of Katze replaces the spoken one; without --overwrite it stays.
    const sound::SampleBytes own(4410, 9);
    // Written over the file the first run made for word 2. Its samples all have one value, so a
    // comparison tells the learner's recording from a spoken one.
    sound::SaveSoundFile(root + "snd/2.vfs", own);
    r = Cli({"speak", "--id", "1"});
    EXPECT_EQ(r.out, "0 words spoken, 2 already had a recording, 0 without a German word\n");
    EXPECT_EQ(sound::ReadSoundFile(root + "snd/2.vfs"), own);
    r = Cli({"speak", "--id", "1", "--overwrite"});
    EXPECT_EQ(r.out, "2 words spoken, 0 already had a recording, 0 without a German word\n");
    EXPECT_NE(sound::ReadSoundFile(root + "snd/2.vfs"), own);
    r = Cli({"speak", "--all"});
    // The run covers both word files. The two words of Tiere have recordings from the run before,
    // which leaves only "rot" to speak.
    EXPECT_EQ(r.out, "1 words spoken, 2 already had a recording, 0 without a German word\n");
    EXPECT_TRUE(recording(3));
    // Every recording is a whole .vfs with its word's HasSound set: the thorough check agrees.
    r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
}

// A real vokabo-cli speak, killed while it works; the store it leaves passes VerifyStore, and the
// next start leaves every word with a whole recording and its flag set, or with neither.
TEST_F(CliTest, AKilledSpeakLeavesASoundStore)
{
    std::u16string words;
    constexpr int Count = 1000;
    // Short made-up words ("bakel"), quick to speak: a number would be spoken in full.
    const std::u16string consonants = u"bdfghklmnprstwz", vowels = u"aeiou";
    // i % 15 picks the first consonant, i / 15 % 5 the vowel and i / 75 % 15 the second consonant.
    // That allows 15 * 5 * 15 = 1125 words, so the 1000 made here all differ. For i = 16 the
    // indices are 1, 1 and 0, which gives "debel".
    for (std::size_t i = 0; i < Count; ++i)
        words += std::u16string {consonants[i % 15], vowels[i / 15 % 5], consonants[i / 75 % 15]} + u"el\tword\r\n";
    ASSERT_EQ(Cli({"import", TextFile("Viele.txt", words)}).exitCode, 0);
    const std::string root = importRoot.withSlash();
    // Compares the end of the name, so a staged "20.vfs.new" counts for ".new" and not for ".vfs".
    auto countFiles = [&](const std::string &suffix) {
        int n = 0;
        for (const auto &e : std::filesystem::directory_iterator(root + "snd"))
            if (e.path().string().ends_with(suffix)) ++n;
        return n;
    };

    // Killed while staging the first recordings, then while putting a later slice in place (the
    // words are spoken in identifier order).
    for (const std::string sign : {"snd/20.vfs.new", "snd/400.vfs"}) {
        // The file a round waits for must not exist when the round starts, or the kill would come
        // at once.
        SCOPED_TRACE(sign);
        // Started directly and not through Cli, because the kill needs the process number of the
        // tool itself; with a shell in between, the signal would hit the shell.
        const std::string tool = (testsupport::OutDir() / "vokabo-cli").string();
        std::vector<std::string> args = {tool, "--data-root", root, "speak", "--all"};
        // The pointers lead into the strings of args, which must therefore stay unchanged until
        // the spawn. The list has to end with a null pointer.
        std::vector<char *> argv;
        for (auto &a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // Nothing reads the child's output here, so descriptors 1 and 2, standard output and
        // error, go to /dev/null.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // posix_spawn returns 0 or the error number itself and does not report through errno.
        ASSERT_EQ(posix_spawn(&pid, tool.c_str(), &quiet, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        bool ended = false;
        // Looks every millisecond for the file that marks the moment to kill. While it is absent,
        // waitpid with WNOHANG asks without blocking whether the tool has ended by itself; this
        // also stops the loop, so a tool that fails early cannot hang the test.
        while (!binio::FileExists(root + sign) && !(ended = waitpid(pid, &status, WNOHANG) == pid))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // After waitpid has collected a process, its number may be given to another one, so no
        // signal must be sent then.
        ASSERT_FALSE(ended) << "the command ended before it could be killed";
        // SIGKILL cannot be caught, so the tool gets no chance to tidy up.
        kill(pid, SIGKILL);
        // Waits until the process is gone, so nothing writes to the store while it is examined.
        // The status then proves that the signal ended it and not a normal exit.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status));

        // Done before any other command starts, so the store has to pass in the very state the
        // kill left it in.
        for (const auto &p : VerifyStore(root)) ADD_FAILURE() << p;
        // The next start (any command) completes or drops what the kill interrupted.
        const Result r = Cli({"check"});
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, "");
        // That one start must have settled the interrupted work: no staged file and no journal may
        // remain.
        EXPECT_EQ(countFiles(".new"), 0);
        EXPECT_FALSE(binio::FileExists(root + "data/recordings.journal"));
        for (int id = 1; id <= Count; ++id) {
            const auto file = binio::ReadFile(root + "snd/" + std::to_string(id) + ".vfs");
            if (file) {
                // The first four bytes give the length of what follows, so a whole file is that
                // number plus 4 bytes long. A word without a recording is allowed here, a
                // shortened recording is not.
                EXPECT_EQ(binio::GetUInt32(*file, 0) + 4, file->size()) << id;
            }
        }
    }
    // The last run fills every gap the two kills left, one recording for each word.
    const Result r = Cli({"speak", "--all"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(countFiles(".vfs"), Count);
}

}  // namespace

namespace {

using CliStatsTest = CliTest;

// Reports text that is not JSON as a failure of the calling test but does not stop it. The caller
// then gets an empty object, whose values read as 0.
QJsonObject Json(const std::string &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
}

// An entry that is no number adds 0.
int Sum(const QJsonArray &values)
{
    int sum = 0;
    for (const auto &v : values) sum += v.toInt();
    return sum;
}

TEST_F(CliStatsTest, StatsAsJsonReadBackAndTheHistoryIsChecked)
{
    ASSERT_EQ(
        Cli({"import", "--window-size", "2", TextFile("Tiere.txt", u"Hund\tdog\r\nKatze\tcat\r\nMaus\tmouse\r\n")})
            .exitCode,
        0);
    const std::string log = importRoot.withSlash() + HistoryFile;
    ASSERT_EQ(ReadStudyHistory(importRoot.withSlash()).records.size(), 3u);  // the import's words
    // Answers of today: four in word file 1, three of them right, and one in another word file.
    {
        // Appends in the log's own binary form behind the import's records. The stream is closed
        // at the end of this block, so the records are in the file before the tool reads it.
        std::ofstream out(log, std::ios::binary | std::ios::app);
        const auto now = static_cast<std::uint32_t>(std::time(nullptr));
        for (const auto &[file, right] :
             std::vector<std::pair<int, bool>> {{1, true}, {1, true}, {1, false}, {1, true}, {9, false}}) {
            std::uint8_t b[HistoryRecordSize];
            EncodeHistoryRecord({now, 2, file, 0, 0, HistoryKind::Answer, 1, right}, b);
            out.write(reinterpret_cast<const char *>(b), sizeof b);
        }
    }

    Result r = Cli({"stats", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    QJsonObject all = Json(r.out);
    // Three records from the import and five answers.
    EXPECT_EQ(all["records"].toInt(), 8);
    EXPECT_EQ(all["streak"].toInt(), 1);
    EXPECT_EQ(Sum(all["answersPerDay"].toObject()["counts"].toArray()), 5);
    const QJsonObject german = all["accuracy"].toObject()["exercises"].toArray()[0].toObject();
    EXPECT_EQ(german["slot"].toInt(), 1);
    // Without --id or --name the answer in word file 9 counts too: five asked, three right.
    EXPECT_EQ(german["asked"].toArray().last().toInt(), 5);
    EXPECT_EQ(german["right"].toArray().last().toInt(), 3);
    // The 2 comes from the window size given at the import.
    EXPECT_EQ(all["weeks"].toObject()["learningListSize"].toArray().last().toInt(), 2);
    EXPECT_EQ(all["beforeHistory"].toObject()["words"].toInt(), 0);

    r = Cli({"stats", "--id", "1", "--json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The three imported words and the four answers in word file 1; the one in word file 9 is left
    // out.
    EXPECT_EQ(Json(r.out)["records"].toInt(), 7);
    r = Cli({"stats", "--name", "Tiere"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("streak: 1 days"), std::string::npos) << r.out;
    // For this word file alone three of four answers are right, so the share is 75 percent, where
    // all files together give three of five.
    EXPECT_NE(r.out.find("first-try right, MultiChoice German: 3 of 4 (75%)"), std::string::npos) << r.out;
    EXPECT_EQ(Cli({"stats", "--id", "42"}).exitCode, 1);
    EXPECT_EQ(Cli({"stats", "--json", "--everything"}).exitCode, 2);

    // A killed append leaves a torn record: check names it, the repair cuts it.
    std::ofstream(log, std::ios::binary | std::ios::app) << "torn";
    // The unnamed stream above is closed at the end of its statement, so its four bytes are
    // already in the log when check runs.
    r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("data/history.log: ends in a torn record of 4 bytes"), std::string::npos) << r.out;
    r = Cli({"check", "--repair"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("repaired data/history.log: rewritten without a torn last record of 4 bytes"),
              std::string::npos)
        << r.out;
    // The repair cut off only the torn end; the eight whole records are still there.
    EXPECT_EQ(ReadStudyHistory(importRoot.withSlash()).records.size(), 8u);
}

}  // namespace
