// The profile editor's row chain and the record its rows describe.
#include "profile_editor.h"

#include <gtest/gtest.h>

using namespace exercises;

namespace {

struct ChainCase {
    int n;  // rows ticked
    int k;  // row
    bool checkUsable, textEnabled, kindEnabled, delayTextEnabled, delayTextUsable, delayBoxEnabled;
};

}  // namespace

TEST(ProfileEditorRules, RowChainByTickedRows)
{
    const ChainCase cases[] = {
        // One row: row 1 stays ticked, row 2 can be ticked (also from the first delay texts).
        {1, 0, false, true, true, true, true, false},
        {1, 1, true, true, false, false, false, false},
        {1, 2, false, false, false, false, false, true},
        // Two rows: only row 2 can be unticked, only row 3 ticked; the pause after row 1 is open.
        {2, 0, false, true, true, true, true, true},
        {2, 1, true, true, true, true, true, false},
        {2, 2, true, true, false, false, false, true},
        // Three rows: only row 3 can be unticked; both pauses are open.
        {3, 0, false, true, true, true, false, true},
        {3, 1, false, true, true, true, true, true},
        {3, 2, true, true, true, false, false, true},
    };
    for (const ChainCase &c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n) + " row " + std::to_string(c.k));
        const RowControls r = RowChain(c.k, c.n);
        EXPECT_EQ(r.checkUsable, c.checkUsable);
        EXPECT_EQ(r.textUsable, c.checkUsable);
        EXPECT_EQ(r.textEnabled, c.textEnabled);
        EXPECT_EQ(r.kindEnabled, c.kindEnabled);
        EXPECT_EQ(r.delayTextEnabled, c.delayTextEnabled);
        EXPECT_EQ(r.delayTextUsable, c.delayTextUsable);
        EXPECT_EQ(r.delayBoxEnabled, c.delayBoxEnabled);
    }
}

TEST(ProfileEditorRules, RowsOfAProfileAndBackAgain)
{
    CardProfile p;
    p.SetName(u"Just Words");
    p.ElementCount = 2;
    p.ElementKinds = {ElementWord, ElementRecording, 0, 0, 0, 0};
    p.ElementDelays = {700, 1500, 400, 0, 0, 0};
    const EditorRows rows = RowsOf(p);
    EXPECT_EQ(TickedRows(rows), 2);
    EXPECT_EQ(rows[1].kind, 2);
    EXPECT_FALSE(rows[2].on);
    EXPECT_EQ(rows[2].kind, -1);

    // Rows 1-2 on and 3 off: two elements, no third kind, the between-words pause kept.
    const BuiltProfile built = BuildProfile(u"Just Words", rows);
    EXPECT_EQ(built.rowWithoutKind, 0);
    EXPECT_EQ(built.record, p);
}

TEST(ProfileEditorRules, ATickedRowWithoutKindIsNamed)
{
    EditorRows rows {{{true, 0, 100}, {true, 1, 200}, {true, -1, 300}}};
    EXPECT_EQ(BuildProfile(u"x", rows).rowWithoutKind, 3);
    rows[0].kind = -1;
    EXPECT_EQ(BuildProfile(u"x", rows).rowWithoutKind, 1);
    EXPECT_EQ(KindMissingText(3), u"An Item Type needs to be selected for Item number 3.      ");
}

TEST(ProfileEditorRules, NamesMatchExactlyAndDelaysStayAtOrAboveZero)
{
    CardProfile a, b;
    a.SetName(u"Default");
    b.SetName(u"Mine");
    EXPECT_EQ(FindProfileName({a, b}, u"Mine"), 1);
    EXPECT_EQ(FindProfileName({a, b}, u"default"), -1);
    EXPECT_EQ(SteppedDelay(0, false), 0);
    EXPECT_EQ(SteppedDelay(50, false), 0);
    EXPECT_EQ(SteppedDelay(1200, false), 1100);
    EXPECT_EQ(SteppedDelay(99900, true), 100000);
}
