#pragma once
// A store fixture with the helpers the exchange tests share: words with texts and recordings,
// callbacks that record what an import or export reports, and a second data root to import into.
#include "store.h"
#include "store_calls.h"
#include "binary_io.h"
#include "exchange_callbacks.h"
#include "xfl_export.h"
#include "vfs_file.h"
#include "store_check.h"
#include "store_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <set>

class ExchangeTest : public StoreTest {
protected:
    struct Report {
        std::vector<std::string> messages;
        std::vector<std::pair<std::string, int>> progress;  // begun: title and total
        int lastStep = 0;                                   // of the stage begun last
        bool wentBack = false;                              // a step lower than the one before in the same stage
        int ended = 0;
    };

    exchange::ExchangeCallbacks Callbacks()
    {
        return {[this](const std::string &title, int total) {
                    report.progress.emplace_back(title, total);
                    report.lastStep = 0;
                },
                [this](int step) {
                    report.wentBack = report.wentBack || step < report.lastStep;
                    report.lastStep = step;
                },
                [this] { ++report.ended; }, [this](const std::string &text) { report.messages.push_back(text); }};
    }

    // A word in the word file with all four texts, scores, and the recordings asked for.
    std::int32_t MakeWord(std::int32_t list, const std::u16string &word, const std::u16string &meaning,
                          const std::u16string &example = u"", int wordSoundBytes = 0, int exampleSoundBytes = 0)
    {
        WordRecord r;
        r.SetWord(word);
        r.SetMeaning(meaning);
        r.SetExample(example);
        r.SetExampleMeaning(example.empty() ? u"" : u"ex: " + meaning);
        r.SetDescription(u"desc");
        r.WordType = 3;
        r.AskedCount[1] = 4;
        r.CorrectCount[1] = 3;
        r.ExerciseDone[0] = 1;
        r.ListCount = list == -1 ? 0 : 1;
        r.HasSound = wordSoundBytes > 0;
        r.HasExampleSound = exampleSoundBytes > 0;
        const std::int32_t id = CreateWord(CurrentStore(), r, list);
        if (wordSoundBytes > 0)
            sound::SaveSoundFile(RecordingPath(CurrentStore(), id, false), Samples(wordSoundBytes, id));
        if (exampleSoundBytes > 0)
            sound::SaveSoundFile(RecordingPath(CurrentStore(), id, true), Samples(exampleSoundBytes, id + 100));
        return id;
    }

    static std::vector<std::uint8_t> Samples(int n, int seed)
    {
        std::vector<std::uint8_t> s(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed));
        return s;
    }

    // A one-second sine of `hz` made with sox and encoded with lame at the given rate and channels.
    std::vector<std::uint8_t> MakeMp3(int rate, int channels, int hz)
    {
        const std::string wav = Scratch("tone.wav"), mp3 = Scratch("tone.mp3");
        const std::string cmd = "sox -q -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) +
                                " -b 16 '" + wav + "' synth 1 sine " + std::to_string(hz) +
                                " vol 0.5 && lame --quiet '" + wav + "' '" + mp3 + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return binio::ReadFile(mp3).value_or(binio::Bytes {});
    }

    // An XFL in SoundMode 2 with one word per blob: exported with the blobs as raw recordings, then
    // marked as MP3. The test's store moves to the import root.
    std::string XflWithMp3Blobs(const std::vector<binio::Bytes> &blobs)
    {
        const auto [list, n] = CreateList(CurrentStore(), u"Ton", 0, 0, 0);
        for (std::size_t i = 0; i < blobs.size(); ++i) {
            const std::int32_t id = MakeWord(list, u"Wort" + FromUtf8(std::to_string(i)), u"word", u"", 1);
            sound::SaveSoundFile(RecordingPath(CurrentStore(), id, false), blobs[i]);
        }
        ListHeader h;
        ReadListHeader(CurrentStore(), list, h);
        const std::string path = Scratch("mp3.xfl");
        EXPECT_TRUE(exchange::WriteXfl(true, path, h, list, Callbacks()));
        std::uint8_t mode[4] = {2, 0, 0, 0};
        binio::PatchFile(path, 4, mode);
        SwitchToFreshRoot();
        return path;
    }

    // Moves the store to a fresh data root (the one the test imports into).
    void SwitchToFreshRoot()
    {
        PrepareDataFolders(CurrentStore(), importRoot.withSlash());
        LoadWordRegistry(CurrentStore());
        LoadListRegistry(CurrentStore());
    }

    // Every file under the data root, relative to it.
    static std::set<std::string> FilesUnder(const std::string &root)
    {
        std::set<std::string> out;
        for (const auto &e : std::filesystem::recursive_directory_iterator(root))
            if (e.is_regular_file()) out.insert(std::filesystem::relative(e.path(), root).string());
        return out;
    }

    void TearDown() override
    {
        if (verifyAtEnd) {
            for (const auto &p : VerifyStore(importRoot.withSlash())) ADD_FAILURE() << "import root: " << p;
            // What "vokabo-cli check" checks: recording flags against the recordings too.
            if (checkRecordsAtEnd)
                for (const auto &p : CheckStore(importRoot.withSlash())) ADD_FAILURE() << "import root: " << p.Line();
        }
        StoreTest::TearDown();
    }

    std::string Scratch(const std::string &name) const { return scratch.withSlash() + name; }

    testsupport::TempDir importRoot;
    testsupport::TempDir scratch;
    Report report;
    bool checkRecordsAtEnd = true;
};
