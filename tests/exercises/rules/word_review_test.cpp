// The word review's rules: the lists of each mode, the word actions on a word held by two word
// files (every holder's counts stay right), the "Marked as learned" texts, and paging with the
// progressive reveal and the moment the recording plays.
#include "store.h"
#include "store_calls.h"
#include "exercise_fixture.h"
#include "study_history.h"
#include "learning_list.h"
#include "verify_store.h"
#include "word_files.h"
#include "word_review.h"
#include "words.h"

using namespace exercises;

namespace {

class WordReviewTest : public ExerciseTest {
protected:
    void ExpectStoreSound(const char *after)
    {
        SCOPED_TRACE(after);
        for (const auto &p : VerifyStore(Root())) ADD_FAILURE() << p;
    }
};

TEST_F(WordReviewTest, EachModeListsItsWords)
{
    const auto [list, w] = MakeList(4, 2);
    KnowWord(w[2]);
    EXPECT_EQ(ReviewWords(list, ReviewMode::LearningList), (std::vector<std::int32_t> {w[0], w[1]}));
    EXPECT_EQ(ReviewWords(list, ReviewMode::Completed), (std::vector<std::int32_t> {w[2]}));
    EXPECT_EQ(ReviewWords(list, ReviewMode::All), w);
}

TEST_F(WordReviewTest, EveryActionKeepsBothHoldersCountsRight)
{
    const auto [a, wa] = MakeList(3, 2, u"A");
    const auto [b, wb] = MakeList(3, 1, u"B");
    const auto shared = wa[0];  // in A's learning list, and a member of B
    AddWordToList(CurrentStore(), b, shared);
    AdjustListCount(CurrentStore(), shared, 1);
    ASSERT_EQ(Header(b).WindowCount, 2);

    const struct {
        const char *what;
        WriteResult (*action)(std::int32_t);
        std::int32_t state;  // 0 in the list, -1 waiting, 1 learned
        bool completed;
        int windowA, windowB, completedA, completedB;
    } steps[] = {
        {"Know It", KnowWord, 1, true, 1, 1, 1, 1},
        {"Don't Know It", UnknowWord, 0, false, 2, 2, 0, 0},
        {"Drop from Learning List", DropWordFromLearningList, -1, false, 1, 1, 0, 0},
        {"Add to Learning List", AddWordToLearningList, 0, false, 2, 2, 0, 0},
        {"Know It again", KnowWord, 1, true, 1, 1, 1, 1},
        {"Zero Exercise Scores", ZeroWordScores, -1, false, 1, 1, 0, 0},
        {"Zero Exercise Scores of a waiting word", ZeroWordScores, -1, false, 1, 1, 0, 0},
    };
    for (const auto &s : steps) {
        ASSERT_TRUE(Wrote(s.action(shared)));
        SCOPED_TRACE(s.what);
        const WordRecord r = ReadWord(CurrentStore(), shared);
        EXPECT_EQ(r.LearningState > 0 ? 1 : r.LearningState, s.state);
        EXPECT_EQ(r.IsCompleted(), s.completed);
        EXPECT_EQ(Header(a).WindowCount, s.windowA);
        EXPECT_EQ(Header(b).WindowCount, s.windowB);
        EXPECT_EQ(Header(a).CompletedCount, s.completedA);
        EXPECT_EQ(Header(b).CompletedCount, s.completedB);
        ExpectStoreSound(s.what);
    }
    // Knowing a word graduates it: twice here.
    std::size_t graduations = 0;
    for (const HistoryRecord &r : ReadStudyHistory(Root()).records)
        graduations += r.kind == HistoryKind::Graduated && r.word == shared;
    EXPECT_EQ(graduations, 2u);
}

TEST_F(WordReviewTest, AddToLearningListClearsOnlyTheFiveExercises)
{
    const auto [list, w] = MakeList(2, 1);
    KnowWord(w[1]);
    AddWordToLearningList(w[1]);
    const WordRecord r = ReadWord(CurrentStore(), w[1]);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.ExerciseDone[static_cast<std::size_t>(i)], 0);
    EXPECT_TRUE(r.IsCompleted());
    EXPECT_EQ(Header(list).WindowCount, 2);
    EXPECT_EQ(Header(list).CompletedCount, 1);
}

TEST_F(WordReviewTest, MarkedAsLearnedTexts)
{
    const std::pair<std::int64_t, const char *> cases[] = {
        {0, "Marked as learned 0 minutes ago"},     {60, "Marked as learned 1 minute ago"},
        {3600, "Marked as learned 60 minutes ago"}, {3601, "Marked as learned 1 hour ago"},
        {7200, "Marked as learned 2 hours ago"},    {86400, "Marked as learned 24 hours ago"},
        {86401, "Marked as learned 1 day ago"},     {3 * 86400 + 5, "Marked as learned 3 days ago"},
    };
    for (const auto &[s, text] : cases) EXPECT_EQ(MarkedAsLearnedText(s), text) << s;
}

TEST_F(WordReviewTest, RepopulateQuestionNamesTheDifference)
{
    EXPECT_EQ(
        RepopulateQuestion(2, 10),
        "A number of words (2) have been removed from the Learning List \nso it is no longer its original size of "
        "10.\n\nWould you like the Learning List to be repopulated up to its \noriginal size of 10 words with "
        "unlearned words?");
}

// Presses of "Next ..." on the first of two words with a recording: what is shown and whether
// the recording played after each, by sound play position.
TEST_F(WordReviewTest, ProgressiveRevealPlaysTheRecordingAtItsPosition)
{
    struct Seen {
        int position, step, plays;
        bool operator==(const Seen &) const = default;
    };
    const struct {
        SoundPosition where;
        std::vector<Seen> afterOpenAndPresses;
    } cases[] = {
        {SoundPosition::BeforeWord, {{1, -1, 1}, {1, 0, 1}, {1, 1, 1}, {2, -1, 2}}},
        {SoundPosition::WithWord, {{1, 0, 1}, {1, 1, 1}, {2, 0, 2}}},
        {SoundPosition::AfterWord, {{1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {2, 0, 1}}},
        {SoundPosition::WithMeaning, {{1, 0, 0}, {1, 1, 1}, {2, 0, 1}}},
        // word at opening, meaning, recording, next word
        {SoundPosition::AfterMeaning, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 0, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.where));
        int plays = 0;
        ReviewPager pager([&] { ++plays; });
        pager.SetOptions({true, true, c.where});
        pager.SetCount(2, false);
        pager.ShowWord();
        std::vector<Seen> seen {{pager.Position(), pager.Step(), plays}};
        while (pager.Position() == 1) {
            pager.Next();
            seen.push_back({pager.Position(), pager.Step(), plays});
        }
        EXPECT_EQ(seen, c.afterOpenAndPresses);
    }
}

TEST_F(WordReviewTest, PagingEnablesNextAndPreviousAtTheEnds)
{
    int plays = 0;
    ReviewPager pager([&] { ++plays; });
    pager.SetOptions({false, false, SoundPosition::WithWord});
    pager.SetCount(3, false);
    pager.ShowWord();
    EXPECT_TRUE(pager.CanGoNext());
    EXPECT_FALSE(pager.CanGoPrevious());
    pager.NextWord();
    pager.Next();
    EXPECT_EQ(pager.Position(), 3);
    EXPECT_FALSE(pager.CanGoNext());
    EXPECT_TRUE(pager.CanGoPrevious());
    EXPECT_EQ(plays, 0);  // no auto play
    // Know It on the last word of a shrinking list shows the previous word, then the empty state.
    pager.Relisted(2, -1);
    EXPECT_EQ(pager.Position(), 2);
    pager.Relisted(1, -1);
    pager.Relisted(0, -1);
    EXPECT_EQ(pager.Position(), 1);
    EXPECT_FALSE(pager.CanGoNext());
    EXPECT_FALSE(pager.CanGoPrevious());
    // A word that stays listed (all words) stays shown.
    pager.SetCount(3, false);
    pager.Relisted(3, 1);
    EXPECT_EQ(pager.Position(), 2);
}

}  // namespace
