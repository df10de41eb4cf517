// "Make recordings for words without one": an import speaks exactly the words it creates that
// came without a recording, and nothing else.
#include "option_slots.h"
#include "store.h"
#include "store_calls.h"
#include "exchange_fixture.h"
#include "options.h"
#include "exchange_messages.h"
#include "import_options.h"
#include "sound_format.h"
#include "vfs_file.h"
#include "store_check.h"
#include "text_import.h"
#include "xfl_import.h"

#include <algorithm>

namespace {

class ImportRecordingsTest : public ExchangeTest {
protected:
    std::optional<sound::SampleBytes> Recording(std::int32_t id) const
    {
        return sound::ReadSoundFile(RecordingPath(CurrentStore(), id, false));
    }

    // The identifier of the installed word whose German word is text.
    std::int32_t Find(const std::u16string &text) const
    {
        for (const std::int32_t id : WordIds(CurrentStore()))
            if (ReadWord(CurrentStore(), id).WordText() == text) return id;
        return -1;
    }
};

TEST_F(ImportRecordingsTest, AnXflImportSpeaksItsNewWordsThatCameWithoutARecording)
{
    const auto list = CreateList(CurrentStore(), u"Quelle", 0, 0, 0).first;
    const std::int32_t hund = MakeWord(list, u"Hund", u"dog", u"", 3000);
    MakeWord(list, u"Katze", u"cat");
    MakeWord(list, u"", u"nothing to say");
    MakeWord(list, u"Maus", u"mouse");
    ListHeader h;
    ReadListHeader(CurrentStore(), list, h);
    const std::string path = Scratch("quelle.xfl");
    ASSERT_TRUE(exchange::WriteXfl(true, path, h, list, {}));

    // The import root already holds an orphan Maus without a recording.
    SwitchToFreshRoot();
    const std::int32_t maus = MakeWord(-1, u"Maus", u"mouse");
    exchange::ImportOptions options;
    options.duplicateMode = exchange::ExcludeWordDuplicates;
    options.adoptOrphans = true;
    options.makeRecordings = true;
    const exchange::ImportResult result = exchange::ImportXfl(path, options, Callbacks());
    ASSERT_TRUE(result.imported);
    EXPECT_EQ(result.created, 3u);

    // The recording the file carried is kept as it was.
    EXPECT_EQ(Recording(Find(u"Hund")), Samples(3000, hund));
    const std::int32_t katze = Find(u"Katze");
    ASSERT_TRUE(Recording(katze));
    EXPECT_GT(Recording(katze)->size(), 0.2 * sound::kBytesPerSecond);
    EXPECT_EQ(ReadWord(CurrentStore(), katze).HasSound, 1);
    EXPECT_FALSE(Recording(Find(u"")));
    // The adopted orphan is in the new word file but was not created by the import: left alone.
    EXPECT_EQ(ReadListMembers(CurrentStore(), result.listId).size(), 4u);
    EXPECT_FALSE(Recording(maus));
    EXPECT_EQ(ReadWord(CurrentStore(), maus).HasSound, 0);
    // Its own stage, counted in the words to speak.
    EXPECT_NE(std::find(report.progress.begin(), report.progress.end(),
                        std::pair<std::string, int>(exchange::MakingRecordingsTitle, 2)),
              report.progress.end());
    for (const StoreProblem &p : CheckStore(DataRoot(CurrentStore()))) ADD_FAILURE() << p.Line();
}

TEST_F(ImportRecordingsTest, ATextImportSpeaksItsWordsOnlyWhenAsked)
{
    binio::Bytes text {'H', 'u', 'n', 'd', '\t', 'd', 'o', 'g', '\n', 'r', 'o', 't', '\t', 'r', 'e', 'd', '\n'};
    binio::WriteNewFile(Scratch("words.txt"), text);
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        exchange::ImportOptions options;
        options.makeRecordings = asked;
        const exchange::ImportResult result =
            exchange::ImportTextFile(Scratch("words.txt"), "words.txt", options, Callbacks());
        ASSERT_TRUE(result.imported);
        for (const std::int32_t id : ReadListMembers(CurrentStore(), result.listId)) {
            EXPECT_EQ(Recording(id).has_value(), asked);
            EXPECT_EQ(ReadWord(CurrentStore(), id).HasSound, asked ? 1 : 0);
        }
    }
}

TEST_F(ImportRecordingsTest, TheChoiceIsKeptInTheGeneralOptions)
{
    ASSERT_TRUE(LoadOptions(CurrentStore()));
    EXPECT_FALSE(exchange::LoadImportOptions().makeRecordings);
    exchange::ImportOptions options;
    options.makeRecordings = true;
    exchange::SaveImportOptions(options);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::ImportMakeRecordings), 1);
    ASSERT_TRUE(LoadOptions(CurrentStore()));
    EXPECT_TRUE(exchange::LoadImportOptions().makeRecordings);
}

}  // namespace
