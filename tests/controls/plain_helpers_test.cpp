/*
 * Checks the kit's helpers that work without a window: fitting and quoting text, tenths of
 * seconds, the rules for explanation popups, a hover colour and caption layout. Text widths come
 * from a measuring function the test passes in, and times and cursor positions are plain
 * arguments, so no result depends on a font, a clock or a mouse. The hover tests pass one
 * HoverState through successive polls, so the order and times of the calls are part of each case.
 */
#include <gtest/gtest.h>

#include "caption_layout.h"
#include "hover_rules.h"
#include "text_fit.h"

namespace {

// Every character is 5 px wide, so widths are easy to reason about.
const kit::TextMeasure kFive = [](const QString &t) { return static_cast<int>(t.size()) * 5; };

TEST(FitTextWithEllipsis, LeavesFittingAndShortTextsAlone)
{
    QString fits = QStringLiteral("abcdef");
    // Six characters take exactly 30 px, so a text as wide as the limit still fits.
    EXPECT_FALSE(kit::FitTextWithEllipsis(kFive, 30, fits));
    EXPECT_EQ(fits, QStringLiteral("abcdef"));
    QString tiny = QStringLiteral("abc");
    // 15 px do not fit into 1, yet the text stays whole. The result tells whether the text was
    // changed, not whether it fits.
    EXPECT_FALSE(kit::FitTextWithEllipsis(kFive, 1, tiny));
    EXPECT_EQ(tiny, QStringLiteral("abc"));
}

TEST(FitTextWithEllipsis, CutsAndNeverPutsDotsAfterSpaceCommaOrStop)
{
    struct Case {
        const char *in;
        int width;
        const char *out;
        bool changed;
    };
    // 40 px hold eight characters: five letters and the three dots. A cut that would end in a
    // space, comma or full stop moves left; 25 px leave room for "a." and the cut falls back to
    // "a". With no cut point the text stays as it was, although too wide, and the result is false.
    const Case cases[] = {
        {"abcdefghij", 40, "abcde...", true},
        {"abcd efghij", 40, "abcd...", true},       // "abcd " would end in a space
        {"ab, cdefghij", 35, "ab...", true},        // skips "ab, " and "ab,"
        {"a.b.cdefgh", 25, "a...", true},           // skips "a."
        {"...........", 40, "...........", false},  // no cut point at all
        {"abcdefghij", 10, "abcdefghij", false},    // not even one letter fits
    };
    for (const Case &c : cases) {
        QString text = QString::fromLatin1(c.in);
        EXPECT_EQ(kit::FitTextWithEllipsis(kFive, c.width, text), c.changed) << c.in;
        EXPECT_EQ(text, QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(QuoteAndFit, QuotesAndShortensBeforeTheClosingQuote)
{
    QString text = QStringLiteral("Holiday words");
    kit::QuoteAndFit(kFive, 200, text);
    EXPECT_EQ(text, QStringLiteral("\"Holiday words\""));

    text = QStringLiteral("Holiday words");
    // 50 px hold ten characters. Two quotes and three dots take five of them, which leaves
    // "Holid".
    kit::QuoteAndFit(kFive, 50, text);
    EXPECT_EQ(text, QStringLiteral("\"Holid...\""));
    EXPECT_LE(kFive(text), 50);
}

TEST(QuoteAndFit, NegativeWidthMeansHundredPixels)
{
    QString text(40, u'x');
    kit::QuoteAndFit(kFive, -1, text);
    // Exactly 20 characters remain of the 40: two quotes, three dots and fifteen x.
    EXPECT_EQ(kFive(text), 100);
    EXPECT_TRUE(text.endsWith(QStringLiteral("...\"")));
}

TEST(QuoteAndFit, EndsEmptyWhenNothingFits)
{
    QString text = QStringLiteral("abc");
    // Not even one character fits, so the text is emptied, where FitTextWithEllipsis would leave
    // it alone.
    kit::QuoteAndFit(kFive, 3, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(FormatSecondsTenths, WholeSecondsAndTruncatedTenths)
{
    // Tenths are cut off, not rounded, so 1999 ms gives 1.9. Minutes are not split off: 61050 ms
    // gives 61.0.
    const std::pair<qint64, const char *> cases[] = {{2500, "2.5"}, {1000, "1.0"}, {500, "0.5"},
                                                     {1999, "1.9"}, {0, "0.0"},    {61050, "61.0"}};
    for (const auto &[ms, text] : cases) EXPECT_EQ(kit::FormatSecondsTenths(ms), QString::fromLatin1(text)) << ms;
}

TEST(HoverPoll, PopupAfterAFullSecondOfRestOncePerHover)
{
    kit::HoverState state;
    const QPoint at(20, 10);
    // After the position come the time in milliseconds and three flags: cursor over the control,
    // explanation present, popup showing.
    auto d = kit::HoverPoll(state, at, 5000, true, true, false);  // comes to rest
    EXPECT_FALSE(d.showPopup);
    // A small move keeps the rest going, so the time still counts from 5000.
    d = kit::HoverPoll(state, at + QPoint(3, -2), 5999, true, true, false);
    EXPECT_FALSE(d.showPopup) << "999 ms of rest";
    d = kit::HoverPoll(state, at, 6000, true, true, false);
    EXPECT_TRUE(d.showPopup) << "1000 ms of rest";
    d = kit::HoverPoll(state, at, 9000, true, true, true);
    EXPECT_FALSE(d.showPopup);
    // Moving more than 5 px hides it and restarts the count, but this hover
    // has had its popup.
    d = kit::HoverPoll(state, at + QPoint(6, 0), 9010, true, true, true);
    EXPECT_TRUE(d.hidePopup);
    d = kit::HoverPoll(state, at + QPoint(6, 0), 12000, true, true, false);
    EXPECT_FALSE(d.showPopup);
}

TEST(HoverPoll, MovingFivePixelsKeepsTheRest)
{
    kit::HoverState state;
    kit::HoverPoll(state, {50, 50}, 0, true, true, false);
    kit::HoverPoll(state, {55, 45}, 500, true, true, false);
    // Moves are measured from the resting place (50, 50), not from the last poll: (45, 55) is 10
    // px from (55, 45) on each axis, but 5 from the start, which is still allowed.
    EXPECT_TRUE(kit::HoverPoll(state, {45, 55}, 1000, true, true, false).showPopup);
}

TEST(HoverPoll, NoExplanationNoPopupAndLeavingEndsTheHover)
{
    kit::HoverState state;
    kit::HoverPoll(state, {5, 5}, 0, true, false, false);
    EXPECT_FALSE(kit::HoverPoll(state, {5, 5}, 3000, true, false, false).showPopup);
    const auto d = kit::HoverPoll(state, {500, 5}, 3010, false, false, true);
    EXPECT_TRUE(d.leave);
    EXPECT_TRUE(d.hidePopup);
    // Leaving clears the rest time and the shown mark, so the next hover can have its own popup.
    EXPECT_EQ(state.restTime, -1);
    EXPECT_FALSE(state.shown);
}

TEST(ExplainPopupPosition, AboveLeftOfTheCursorUnlessThatLeavesTheScreen)
{
    // The popup ends 10 px left of and 4 px above the cursor: 300 - 80 - 10 = 210 and 200 - 14 - 4
    // = 182. Each axis is decided alone, and one that would be negative takes the cursor's own
    // coordinate instead. The last case switches this off and gets -60 and -10.
    EXPECT_EQ(kit::ExplainPopupPosition({300, 200}, {80, 14}), QPoint(210, 182));
    EXPECT_EQ(kit::ExplainPopupPosition({30, 8}, {80, 14}), QPoint(30, 8));
    EXPECT_EQ(kit::ExplainPopupPosition({300, 8}, {80, 14}), QPoint(210, 8));
    EXPECT_EQ(kit::ExplainPopupPosition({30, 8}, {80, 14}, false), QPoint(-60, -10));
}

TEST(LedHoverColour, BrightestComponentBecomes245OthersLose50)
{
    // The subtraction wraps within a byte: 0 - 50 becomes 206.
    EXPECT_EQ(kit::LedHoverColour(QColor(0, 200, 0)), QColor(206, 245, 206));    // RGB(0,200,0) -> (206,245,206)
    EXPECT_EQ(kit::LedHoverColour(QColor(210, 120, 120)), QColor(245, 70, 70));  // red wins
    EXPECT_EQ(kit::LedHoverColour(QColor(120, 120, 210)), QColor(70, 70, 245));
    EXPECT_EQ(kit::LedHoverColour(QColor(255, 146, 76)), QColor(245, 96, 26));
    EXPECT_EQ(kit::LedHoverColour(QColor(80, 80, 80)), QColor(245, 30, 30));       // tie: the first (red)
    EXPECT_EQ(kit::LedHoverColour(QColor(210, 210, 210)), QColor(210, 210, 210));  // the plain grey lamp stays
}

TEST(LayOutCaption, OneLineTwoLinesAndTheNoSpaceCase)
{
    // -1 sets no limit, so the width is 8 * 5 = 40 px of text plus 22.
    const auto one = kit::LayOutCaption(kFive, QStringLiteral("Show all"), -1, 20, 22, 14);
    EXPECT_EQ(one.width, 40 + 22);
    EXPECT_EQ(one.height, 16);
    EXPECT_EQ(one.breakIndex, 0);

    // 23 * 5 + 22 = 137 px exceed the limit of 80, so there are two lines, the width is the limit
    // and breakIndex is the position of the space.
    const auto two = kit::LayOutCaption(kFive, QStringLiteral("Exclude completed words"), 80, 20, 22, 14);
    EXPECT_EQ(two.width, 80);
    EXPECT_EQ(two.height, 30);
    EXPECT_EQ(two.breakIndex, 7);  // "Exclude" / "completed words"

    // Without a space the height still grows to two lines; only breakIndex 0 tells that no break
    // was found.
    const auto noSpace = kit::LayOutCaption(kFive, QStringLiteral("Donaudampfschiff"), 60, 20, 22, 14);
    EXPECT_EQ(noSpace.breakIndex, 0);
    EXPECT_EQ(noSpace.height, 30);
    EXPECT_EQ(noSpace.width, 60);

    const auto empty = kit::LayOutCaption(kFive, QString(), 60, 20, 22, 14);
    EXPECT_EQ(empty.width, 14);
    EXPECT_EQ(empty.height, 14);
}

}  // namespace
