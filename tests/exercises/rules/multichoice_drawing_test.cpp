// How the four incorrect choices are drawn: the refusals of each phase, their bounds, and a
// drawing that always ends.
#include "store.h"
#include "store_calls.h"
#include "multichoice_fixture.h"

#include <set>

using namespace exercises;

namespace {

bool Drawn(const MultichoiceEngine &e, std::int32_t id)
{
    for (const auto &r : e.IncorrectChoices())
        if (r.WordId == id) return true;
    return false;
}

}  // namespace

class DrawingTest : public MultichoiceTest {
protected:
    // The question word alone in its file, then the other words; registry order = creation order.
    void SetUp() override
    {
        MultichoiceTest::SetUp();
        const auto [list, count] = CreateList(CurrentStore(), u"Mine", 0, 0, 0);
        mine = list;
        question = AddWordWith(mine, u"Haus", u"house, home");
        SetWindowSize(CurrentStore(), mine, 1);
        const auto [other, n] = CreateList(CurrentStore(), u"Other", 0, 0, 0);
        others = other;
    }

    std::int32_t Other(const std::u16string &word, int type = 1, const std::u16string &meaning = u"thing")
    {
        return AddWordWith(others, word, meaning, type);
    }

    // Starts with the random source at zero, then draws the first question's choices from values.
    MultichoiceEngine &Draw(Kind kind, std::vector<int> values, int fromCurrent = 0)
    {
        MultichoiceOptions o = Plain();
        o.intChoicesFromCurrentList = fromCurrent;
        WriteOptions(kind, o);
        UseRandomValues({});
        auto &e = Make(kind);
        EXPECT_TRUE(e.Start(mine, false, true));
        UseRandomValues(std::move(values));
        e.SetUpQuestion(0);
        return e;
    }

    std::int32_t mine = -1, others = -1, question = -1;
};

TEST_F(DrawingTest, EqualTextIsRefusedTwentyTimesThenTaken)
{
    const auto twin = Other(u"haus");                                      // registry index 1
    for (const auto *w : {u"Baum", u"Hund", u"Katze", u"Maus"}) Other(w);  // 2..5
    std::vector<int> twenty(20, 1);
    auto refused = twenty;
    refused.insert(refused.end(), {2, 3, 4, 5});
    EXPECT_FALSE(Drawn(Draw(Kind::MCE, refused), twin));
    auto taken = twenty;
    taken.insert(taken.end(), {1, 2, 3, 4});
    EXPECT_TRUE(Drawn(Draw(Kind::MCE, taken), twin));
    // German shown compares meanings: the same German word is no refusal there.
    EXPECT_TRUE(Drawn(Draw(Kind::MCK, {1, 2, 3, 4}), twin));
}

TEST_F(DrawingTest, OtherWordTypesAreRefusedFourTimesSinceTheLastChoice)
{
    const auto verb = Other(u"gehen", 2);  // index 1
    for (const auto *w : {u"Baum", u"Hund", u"Katze", u"Maus"}) Other(w);
    EXPECT_FALSE(Drawn(Draw(Kind::MCE, {1, 1, 1, 1, 2, 1, 1, 1, 1, 3, 4, 5}), verb));
    EXPECT_TRUE(Drawn(Draw(Kind::MCE, {1, 1, 1, 1, 1, 2, 3, 4}), verb));
}

TEST_F(DrawingTest, GermanShownRefusesOverlappingMeaningsFromTheCurrentFile)
{
    // Members: question (0), one meaning "home" (1), one "tree" (2).
    const auto home = AddWordWith(mine, u"Heim", u"home");
    const auto tree = AddWordWith(mine, u"Baum", u"tree");
    for (const auto *w : {u"Hund", u"Katze", u"Maus"}) Other(w);
    // Phase 1 draws one from the file: "home" overlaps "house, home" for MCK only.
    const struct {
        Kind kind;
        bool homeDrawn;
    } cases[] = {{Kind::MCK, false}, {Kind::MCE, true}};
    for (const auto &c : cases) {
        auto &e = Draw(c.kind, {1, 2, 3, 4, 5}, 1);
        EXPECT_EQ(Drawn(e, home), c.homeDrawn);
        EXPECT_EQ(Drawn(e, tree), !c.homeDrawn);
        EXPECT_EQ(e.ChoiceFromCurrent(), 1);
    }
}

TEST_F(DrawingTest, MixingAndTheRightRowFollowTheRandomSource)
{
    std::vector<std::int32_t> o;
    for (const auto *w : {u"Baum", u"Hund", u"Katze", u"Maus"}) o.push_back(Other(w));
    // Phase 2 takes indexes 1..4, ten swaps (0<->3 first, then none), then the right row 2.
    std::vector<int> values {1, 2, 3, 4, 0, 3};
    for (int i = 0; i < 9; ++i) values.insert(values.end(), {1, 1});
    values.push_back(2);
    auto &e = Draw(Kind::MCE, values);
    EXPECT_EQ(e.CorrectPosition(), 2);
    const std::int32_t rows[] = {o[3], o[1], question, o[2], o[0]};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(e.RowWord(r).WordId, rows[r]) << r;
    EXPECT_EQ(e.RowText(0), u"Maus");
}

TEST_F(DrawingTest, DrawingEndsWhenTheRandomSourceKeepsNamingTheQuestion)
{
    for (const auto *w : {u"Baum", u"Hund", u"Katze", u"Maus"}) Other(w);
    // Zeros only: index 0 of every pool is the question word itself.
    auto &e = Draw(Kind::MCE, {});
    EXPECT_EQ(std::set<std::int32_t>({e.IncorrectChoices()[0].WordId, e.IncorrectChoices()[1].WordId,
                                      e.IncorrectChoices()[2].WordId, e.IncorrectChoices()[3].WordId})
                  .size(),
              4u);
    EXPECT_FALSE(Drawn(e, question));
}

TEST_F(DrawingTest, AFileHoldingOneWordManyTimesCountsItOnce)
{
    // Six memberships of one word besides the question: one distinct word to draw from.
    const auto twin = AddWordWith(mine, u"Baum", u"tree");
    for (int i = 0; i < 5; ++i) {
        AddWordToList(CurrentStore(), mine, twin);
        AdjustListCount(CurrentStore(), twin, 1);
    }
    for (const auto *w : {u"Hund", u"Katze", u"Maus", u"Igel"}) Other(w);
    SetExerciseAlone(CurrentStore(), mine, 1);
    MultichoiceOptions o = Plain();
    o.intChoicesFromCurrentList = 4;
    WriteOptions(Kind::MCK, o);
    UseRandomValues({});
    auto &e = Make(Kind::MCK);
    ASSERT_TRUE(e.Start(mine, false, true));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].first, AloneTurnedOffMessage);
    EXPECT_EQ(told[1].first, TooFewInListMessage(Kind::MCK));
    EXPECT_EQ(e.ChoiceFromCurrent(), 1);
    for (std::size_t i = 0; i < e.QuestionOrder().size(); ++i) {
        e.SetUpQuestion(static_cast<int>(i));
        std::set<std::int32_t> ids;
        for (const auto &r : e.IncorrectChoices()) ids.insert(r.WordId);
        EXPECT_EQ(ids.size(), 4u);
        EXPECT_FALSE(ids.count(e.Question().WordId));
    }
}
