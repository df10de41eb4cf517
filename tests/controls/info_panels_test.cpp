/*
 * Checks the completion text and the two detail panels against a small real store in a temporary
 * folder. The fixture builds the folders, registries, one word file and its words through the
 * store's own calls, and the panels then read them back by position or word id. What a panel draws
 * is judged by single pixels of its image, and playing a recording is replaced by a callback that
 * counts or records the calls.
 */
#include "store.h"
#include "store_calls.h"
#include "kit_fixture.h"

#include "data_root.h"
#include "info_details.h"
#include "temp_dir.h"
#include "word_files.h"
#include "words.h"

#include <QTest>

namespace {

// Five pixels per character make the widths independent of fonts: "33% (1 completed)" has 17
// characters and measures 85.
const kit::TextMeasure kFive = [](const QString &t) { return static_cast<int>(t.size()) * 5; };

// Takes the text from the store's own CompletionText, so the tests cover both the rounding there
// and the shortening in FitCompletionText.
QString Completion(int members, int completed)
{
    ListHeader header;
    header.MemberCount = members;
    header.CompletedCount = completed;
    return QString::fromStdString(CompletionText(header));
}

TEST(FitCompletionText, RoundsHalvesUpAndShortensWhenNarrow)
{
    EXPECT_EQ(kit::FitCompletionText(Completion(3, 1), kFive, 500), QStringLiteral("33% (1 completed)"));
    EXPECT_EQ(kit::FitCompletionText(Completion(3, 2), kFive, 500), QStringLiteral("67% (2 completed)"));
    // 1 of 8 is 12.5 percent, the exact half that must go up to 13.
    EXPECT_EQ(kit::FitCompletionText(Completion(8, 1), kFive, 500), QStringLiteral("13% (1 completed)"));
    // An empty list has no percentage, so a dash stands in for the division by zero.
    EXPECT_EQ(kit::FitCompletionText(Completion(0, 0), kFive, 500), QStringLiteral("-"));
    // 60 is less than the 85 needed, so the bracketed part is dropped; the remaining "33%" takes
    // 15.
    EXPECT_EQ(kit::FitCompletionText(Completion(3, 1), kFive, 60), QStringLiteral("33%"));
}

// A data root with one word file of three words, one completed.
class InfoPanelsTest : public KitTest {
protected:
    testsupport::TempDir dir;
    std::int32_t list = 0, withSound = 0, silent = 0;

    void SetUp() override
    {
        KitTest::SetUp();
        PrepareDataFolders(CurrentStore(), dir.withSlash());
        LoadWordRegistry(CurrentStore());
        LoadListRegistry(CurrentStore());
        // The list has to exist before the words, because AddWord files them under its id.
        list = CreateList(CurrentStore(), u"Holiday words", 0, 1, 10).first;
        withSound = AddWord(u"das Haus", u"the house", 1);
        silent = AddWord(u"der Baum", u"the tree", 0);
        AddWord(u"gehen", u"to go", 0);
        ListHeader header;
        // The header is read only after the words are added. Nothing here sets MemberCount, yet
        // the panel must show 3, so writing back an earlier copy would lose the count.
        ASSERT_TRUE(ReadListHeader(CurrentStore(), list, header));
        header.CompletedCount = 1;
        WriteListHeader(CurrentStore(), list, header);
    }

    // Creates a word in the fixture's list and returns its id; ListCount is 1 because that is the
    // only list holding it.
    std::int32_t AddWord(std::u16string_view word, std::u16string_view meaning, int hasSound)
    {
        WordRecord record;
        record.SetWord(word);
        record.SetMeaning(meaning);
        record.HasSound = hasSound;
        record.ListCount = 1;
        return CreateWord(CurrentStore(), record, list);
    }
};

TEST_F(InfoPanelsTest, WordFilePanelShowsTheFileAndEmptiesForNone)
{
    views::WordFileDetails panel(CurrentStore(), host.get(), 10, 10, 260, 79);
    // The argument is a position among the word files, not the list's id.
    panel.ShowWordFile(0);
    EXPECT_EQ(panel.Shown(), 0);
    EXPECT_EQ(panel.Header().MemberCount, 3);
    EXPECT_EQ(QString::fromStdU16String(panel.Header().Name()), QStringLiteral("Holiday words"));
    panel.ShowWordFile(5);  // no such position
    EXPECT_EQ(panel.Shown(), -1);
    panel.ShowWordFile(-1);
    // Showing no file also clears the header, so no count from an earlier file lingers.
    EXPECT_EQ(panel.Header().MemberCount, 0);
}

TEST_F(InfoPanelsTest, WordFilePanelGreysItsValues)
{
    views::WordFileDetails panel(CurrentStore(), host.get(), 10, 10, 260, 79);
    panel.ShowWordFile(0);
    // Looks for one pixel of exactly this colour in the area of the values. Blended edge pixels of
    // the text do not match, so a hit needs a fully inked one.
    auto inkIn = [&](const QColor &wanted) {
        const QImage image = panel.grab().toImage();
        for (int y = 8; y < 70; ++y)
            for (int x = 122; x < 250; ++x)
                if (image.pixelColor(x, y) == wanted) return true;
        return false;
    };
    EXPECT_TRUE(inkIn(QColor(0, 0, 164)));
    panel.SetState(0, false);
    EXPECT_FALSE(inkIn(QColor(0, 0, 164)));
}

TEST_F(InfoPanelsTest, WordWithoutRecordingHasTheCrossedCellAndIgnoresClicks)
{
    int plays = 0;
    views::WordDetails panel(CurrentStore(), host.get(), 10, 10, 230, 91);
    panel.SetPlayer([&](int) {
        ++plays;
        return 100;
    });
    // The button starts out disabled, before a word is shown.
    EXPECT_EQ(panel.ButtonStateNow(), kit::PressState::Disabled);
    panel.ShowWord(silent);
    EXPECT_EQ(panel.ButtonStateNow(), kit::PressState::Disabled);
    const QPoint button = panel.PlayRect().center();
    Move(&panel, button);
    Click(&panel, button);
    EXPECT_EQ(plays, 0);
    const QImage strip = panel.Strip();
    EXPECT_EQ(strip.pixelColor(10, 8), QColor(210, 120, 120)) << "still to pass";
    EXPECT_EQ(strip.pixelColor(62, 8), QColor(235, 235, 235)) << "listening, no recording";
    // The same cell gives its grey fill at x 62 and another colour at x 74, which is where the
    // cross runs.
    EXPECT_NE(strip.pixelColor(74, 8), QColor(235, 235, 235)) << "the cross";
}

TEST_F(InfoPanelsTest, PlayButtonHoverPlayAndBack)
{
    std::vector<int> plays;
    views::WordDetails panel(CurrentStore(), host.get(), 10, 10, 230, 91);
    panel.SetPlayer([&](int id) {
        plays.push_back(id);
        // The player's return value is the length of the play in ms, and the button stays down
        // that long.
        return 5;
    });
    // Stored before the word is shown, so the panel finds the exercise done when it reads the
    // record.
    SetExerciseDone(CurrentStore(), withSound, DoneMultichoiceGerman, 1);
    panel.ShowWord(withSound);
    // For the word with the exercise still open, this pixel is red in the test above.
    EXPECT_EQ(panel.Strip().pixelColor(10, 8), QColor(235, 235, 235)) << "done";
    EXPECT_EQ(panel.Strip().pixelColor(40, 8), QColor(120, 210, 120));
    const QPoint button = panel.PlayRect().center();
    Move(&panel, button);
    EXPECT_EQ(panel.ButtonStateNow(), kit::PressState::Hovered);
    Press(&panel, button);
    EXPECT_EQ(panel.ButtonStateNow(), kit::PressState::Pressed);
    // The play starts on the press, with no release needed, and passes on the id of the word
    // shown.
    EXPECT_EQ(plays, std::vector<int> {withSound});
    Press(&panel, button);  // playing: no second start
    EXPECT_EQ(plays.size(), 1u);
    // The button comes back once the 5 ms play has ended; a loaded machine may take a while.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.ButtonStateNow() != kit::PressState::Pressed; }, 5000));
    panel.ShowWord(-1);
    EXPECT_FALSE(panel.HasWord());
}

}  // namespace
