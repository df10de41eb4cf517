#pragma once
// A store fixture with the helpers the exchange tests share: words with texts and recordings,
// callbacks that record what an import or export reports, and a second data root to import into.
#include "binary_io.h"
#include "exchange_callbacks.h"
#include "sound/vfs_file.h"
#include "store_fixture.h"

#include <filesystem>
#include <set>

class ExchangeTest : public StoreTest {
protected:
    struct Report {
        std::vector<std::string> messages;
        std::vector<std::pair<std::string, int>> progress;  // begun: title and total
        int lastStep = 0;        // of the stage begun last
        bool wentBack = false;   // a step lower than the one before in the same stage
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
                [this] { ++report.ended; },
                [this](const std::string &text) { report.messages.push_back(text); }};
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
        const std::int32_t id = CreateWord(r, list);
        if (wordSoundBytes > 0) sound::SaveSoundFile(RecordingPath(id, false), Samples(wordSoundBytes, id));
        if (exampleSoundBytes > 0) sound::SaveSoundFile(RecordingPath(id, true), Samples(exampleSoundBytes, id + 100));
        return id;
    }

    static std::vector<std::uint8_t> Samples(int n, int seed)
    {
        std::vector<std::uint8_t> s(static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(seed));
        return s;
    }

    // Moves the store to a fresh data root (the one the test imports into).
    void SwitchToFreshRoot()
    {
        PrepareDataFolders(importRoot.withSlash());
        LoadWordRegistry();
        LoadListRegistry();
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
        }
        StoreTest::TearDown();
    }

    std::string Scratch(const std::string &name) const { return scratch.withSlash() + name; }

    testsupport::TempDir importRoot;
    testsupport::TempDir scratch;
    Report report;
};
