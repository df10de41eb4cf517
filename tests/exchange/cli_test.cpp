// vokabo-cli as a script sees it: exit codes, standard output and error, and the store it leaves.
#include "exchange_fixture.h"
#include "exchange_messages.h"
#include "import_options.h"
#include "data_root_lock.h"
#include "options.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace {

class CliTest : public ExchangeTest {
protected:
    struct Result {
        int exitCode = -1;
        std::string out, err;
    };

    // Runs the tool on the import root; arguments are quoted for the shell.
    Result Cli(const std::vector<std::string> &args)
    {
        std::string cmd = "'" + (testsupport::OutDir() / "vokabo-cli").string() + "' --data-root '" + importRoot.withSlash() + "'";
        for (const auto &a : args) cmd += " '" + a + "'";
        cmd += " 2>'" + Scratch("stderr") + "'";
        Result r;
        FILE *p = popen(cmd.c_str(), "r");
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
        const int status = pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(Scratch("stderr"));
        r.err.assign(std::istreambuf_iterator<char>(err), {});
        return r;
    }

    std::string TextFile(const std::string &name, const std::u16string &text)
    {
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
    EXPECT_EQ(r.out, "1\tTiere\t3\t2\t0\n");

    r = Cli({"export", "--name", "Tiere", "--format", "xfl-sound", "--output", Scratch("tiere.xfl")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    r = Cli({"export", "--id", "1", "--format", "txt", "--output", Scratch("tiere.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(*binio::ReadFile(Scratch("tiere.txt")), *binio::ReadFile(TextFile("expected.txt", u"Hund\t\tdog\r\nKatze\t\tcat\r\nMaus\tDie Maus\tmouse\r\n")));

    // The XFL goes back in through the XFL import, with word duplicates excluded: nothing new.
    r = Cli({"import", "--duplicates", "word", Scratch("tiere.xfl")});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("0 new words"), std::string::npos);
    r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(CliTest, OptionsNotGivenComeFromTheGeneralOptions)
{
    const std::string words = TextFile("Tiere.txt", u"Hund\tdog\r\n");
    ASSERT_EQ(Cli({"import", words}).exitCode, 0);
    // The stored duplicate mode excludes word duplicates.
    SwitchToFreshRoot();
    ASSERT_TRUE(LoadOptions());
    SetOption(exchange::DuplicateModeSlot, exchange::ExcludeWordDuplicates);
    const Result r = Cli({"import", words});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find(exchange::TextNoWordsAddedMessage), std::string::npos);
    // Given on the command line, the option wins.
    EXPECT_NE(Cli({"import", "--duplicates", "all", words}).out.find("1 new words"), std::string::npos);
}

TEST_F(CliTest, FailuresGoToStandardErrorWithANonzeroExit)
{
    binio::WriteNewFile(Scratch("bad.xfl"), binio::Bytes(400));
    Result r = Cli({"import", "--window-size", "0", Scratch("bad.xfl"), TextFile("ok.txt", u"Hund\tdog\r\n")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, std::string(exchange::CorruptedXflMessage) + "\n");
    EXPECT_EQ(Cli({"lists"}).out, "1\tok\t1\t0\t0\n");  // the good file of the two is imported

    r = Cli({"export", "--id", "9", "--format", "txt", "--output", Scratch("x.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.empty());

    for (const auto &args : std::vector<std::vector<std::string>> {
             {}, {"frobnicate"}, {"import"}, {"import", "--duplicates", "some", "x.txt"}, {"export", "--id", "1"},
             {"export", "--id", "1", "--name", "ok", "--format", "txt", "--output", "x"}, {"lists", "extra"}}) {
        r = Cli(args);
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
}

TEST_F(CliTest, OneProgramAtATimeUsesADataFolder)
{
    const std::string words = TextFile("Tiere.txt", u"Hund\tdog\r\nKatze\tcat\r\n");
    std::filesystem::create_directories(importRoot.withSlash());
    {
        // Another Vokabo program (or an import under way) holds the data folder.
        const DataRootLock other = DataRootLock::TryAcquire(importRoot.withSlash());
        ASSERT_TRUE(other.Held());
        for (const auto &args : std::vector<std::vector<std::string>> {{"import", words}, {"check"}, {"check", "--repair"}, {"lists"}}) {
            const Result r = Cli(args);
            EXPECT_EQ(r.exitCode, 1) << args[0];
            EXPECT_EQ(r.err, "The data folder " + importRoot.withSlash() + " is in use by another Vokabo program.\n");
        }
        EXPECT_FALSE(binio::FileExists(importRoot.withSlash() + "data/words.vff"));  // nothing was set up or changed
    }
    // Two imports at once: each is imported whole or turned away whole.
    std::vector<Result> results(2);
    {
        std::thread second([&] { results[1] = Cli({"import", words}); });
        results[0] = Cli({"import", words});
        second.join();
    }
    int imported = 0;
    for (const Result &r : results) {
        if (r.exitCode == 0) ++imported;
        else EXPECT_NE(r.err.find("is in use by another Vokabo program"), std::string::npos) << r.err;
    }
    EXPECT_GE(imported, 1);
    const Result lists = Cli({"lists"});
    EXPECT_EQ(std::count(lists.out.begin(), lists.out.end(), '\n'), imported);
    EXPECT_EQ(Cli({"check"}).out, "");
}

TEST_F(CliTest, CheckRepairMendsADamagedFolder)
{
    ASSERT_EQ(Cli({"import", TextFile("ok.txt", u"Hund\tdog\r\nKatze\tcat\r\n")}).exitCode, 0);
    binio::RemoveFile(importRoot.withSlash() + "data/words.vff");
    Result r = Cli({"lists"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("data/words.vff\" is damaged: it is missing"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("vokabo-cli check --repair"), std::string::npos);
    EXPECT_TRUE(binio::FileExists(importRoot.withSlash() + "data/1.vfw"));
    r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out.rfind("data/words.vff: is missing\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("data/2.vfw: a word record the word registry does not name\n"), std::string::npos);
    r = Cli({"check", "--repair"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "repaired data/words.vff: is missing; rebuilt from 2 word records\n");
    EXPECT_EQ(Cli({"lists"}).out, "1\tok\t2\t2\t0\n");
}

TEST_F(CliTest, CheckReportsABrokenStore)
{
    ASSERT_EQ(Cli({"import", TextFile("ok.txt", u"Hund\tdog\r\n")}).exitCode, 0);
    binio::RemoveFile(importRoot.withSlash() + "data/1.vfw");
    const Result r = Cli({"check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("data/1.vfw: is missing, though the word registry names word 1"), std::string::npos) << r.out;
    verifyAtEnd = false;
}

}  // namespace
