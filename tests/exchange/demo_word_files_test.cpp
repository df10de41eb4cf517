// The demonstration word files the build makes: installed as the first start installs them.
#include "exchange_fixture.h"
#include "options.h"
#include "store.h"
#include "xfl_import.h"

namespace {

using DemoWordFilesTest = ExchangeTest;

TEST_F(DemoWordFilesTest, BothInstallWithSpokenRecordingsAndALearningListOfTen)
{
    ASSERT_TRUE(LoadOptions(CurrentStore()));
    struct Demo {
        const char *file;
        const char16_t *name;
        int words;
        int type;
        const char16_t *firstWord;
    };
    for (const Demo d : {Demo {"7_days_of_week_(DEMO).xfl", u"7 days of week (DEMO)", 7, 1, u"Montag"},
                         Demo {"10_numbers_(DEMO).xfl", u"10 numbers (DEMO)", 10, 3, u"eins"}}) {
        // Both demos run through the same checks, so the trace puts the file name into each
        // failure message.
        SCOPED_TRACE(d.file);
        const auto path = testsupport::OutDir() / "word_files" / d.file;
        const auto result = exchange::ImportWordFileDirect(path.string(), Callbacks());
        // Fatal, because the steps below need the list ID; a failed first import also ends the
        // test before the second file is tried.
        ASSERT_TRUE(result.imported);
        const ListHeader h = Header(result.listId);
        EXPECT_EQ(h.Name(), d.name);
        EXPECT_EQ(h.MemberCount, d.words);
        // The window is capped at ten but never exceeds the list: 7 for the days, 10 for the
        // numbers.
        EXPECT_EQ(h.WindowSize, std::min(d.words, 10));
        const auto members = ReadListMembers(CurrentStore(), result.listId);
        EXPECT_EQ(ReadWord(CurrentStore(), members.front()).WordText(), d.firstWord);
        for (const std::int32_t id : members) {
            const WordRecord r = ReadWord(CurrentStore(), id);
            EXPECT_EQ(r.WordType, d.type);
            EXPECT_EQ(r.HasSound, 1);
            // Only the numbers file has type 3; the descriptions of the weekday words are not
            // checked.
            if (d.type == 3) {
                EXPECT_EQ(r.DescriptionText(), u"Number");
            }
            // HasSound is only a flag in the record, so the word's recording itself is read too;
            // true would select the example's recording.
            const auto samples = sound::ReadSoundFile(RecordingPath(CurrentStore(), id, false));
            ASSERT_TRUE(samples.has_value());
            // A spoken word at 22050 Hz: between a fifth of a second and three seconds.
            EXPECT_GT(samples->size(), 2u * 22050 / 5);
            // Sizes are in bytes, two per sample, so the limits are 8820 and 132300, both
            // exclusive.
            EXPECT_LT(samples->size(), 2u * 22050 * 3);
        }
    }
}

}  // namespace
