// Putting words into a learning list and taking them out by hand, with every word file holding
// them counted right (the fixture checks the whole store after each test).
#include "store.h"
#include "store_calls.h"
#include "learning_list_rules.h"
#include "store_fixture.h"

using namespace manage;

namespace {

// Calls the learning list rules directly, without a window. Ui supplies the two callbacks that
// AddWordsToLearningList talks through, a notice and a question, and notes their texts in `told`
// and `asked`. A word has one learning state but may belong to several word files, so a change to
// it has to show in the counts of each holder; Share builds such words, and Complete brings a word
// to the completed state through the normal check.
class LearningListRulesTest : public StoreTest {
protected:
    // Answers the completed-word question with `answer` and records what was shown.
    AddWordsUi Ui(MessageAnswer answer)
    {
        return {[this](const char *text) { told.push_back(text); },
                [this, answer](const char *question) {
                    asked.push_back(question);
                    return answer;
                }};
    }

    // Makes the word a member of the word file too, its ListCount kept right.
    static void Share(std::int32_t word, std::int32_t list)
    {
        // Called twice for the same word and file, this makes two memberships, each with its own
        // entry in the learning list.
        AddWordToList(CurrentStore(), list, word);
        AdjustListCount(CurrentStore(), word, 1);
    }

    // A completed word of the list: it graduates from the learning list.
    static void Complete(std::int32_t list, std::int32_t word)
    {
        MarkDoneInAll(word);
        // The flags come first, since this check is what takes the finished word out of the
        // learning list and lets the next one in: with size 1, words[0] leaves and words[1] starts
        // learning.
        CheckCompletedWords(CurrentStore(), list);
        ASSERT_TRUE(ReadWord(CurrentStore(), word).IsCompleted());
    }

    std::vector<std::string> told, asked;
};

TEST_F(LearningListRulesTest, TheLearningListRowsAreItsMembersInMemberOrder)
{
    const auto [list, words] = MakeList(5, 2);
    const auto other = CreateList(CurrentStore(), u"Other", 0, 1, 0).first;
    Share(words[3], other);
    // State and flag are written straight to the word, so the two count calls below must follow to
    // bring the headers into line.
    SetLearningState(CurrentStore(), words[3], StateInWindow, 0);
    SetExerciseDone(CurrentStore(), words[3], DoneCompleted, 1);  // in the list and completed: grey
    CountWindowEntry(CurrentStore(), words[3], -1);
    RecountCompletedWherever(CurrentStore(), words[3]);

    const std::vector<ListedMember> rows = LearningListMembers(list);
    ASSERT_EQ(rows.size(), 3u);
    // `member` is the position in the word file, not the row: rows 0, 1, 2 are members 0, 1, 3, as
    // words[2] is waiting.
    EXPECT_EQ(rows[0].member, 0);
    EXPECT_EQ(rows[1].member, 1);
    EXPECT_EQ(rows[2].member, 3);
    EXPECT_EQ(rows[2].wordId, words[3]);
    EXPECT_EQ(LearningListRow(ReadWord(CurrentStore(), rows[2].wordId)).first, u"wD");
    EXPECT_EQ(LearningListRow(ReadWord(CurrentStore(), rows[0].wordId)).colour, ColourInWindow);
    EXPECT_EQ(LearningListRow(ReadWord(CurrentStore(), rows[2].wordId)).colour, ColourCompleted);
}

TEST_F(LearningListRulesTest, AddingCountsTheWordInEveryWordFileHoldingItWhateverTheSize)
{
    const auto [list, words] = MakeList(4, 1);
    const auto [other, otherWords] = MakeList(2, 2, u"Other");
    Share(words[2], other);
    Share(words[2], other);  // held twice there: two entries in its learning list
    // The result holds indexes into the words passed in, one per word added. `other` had 2 entries
    // and gains 2 from one word held twice, giving 4.
    ASSERT_EQ(AddWordsToLearningList({words[1], words[2], words[3]}, Ui({MessageButton::Yes})),
              (std::vector<std::size_t> {0, 1, 2}));
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Header(list).WindowCount, 4);  // beyond its size of 1
    EXPECT_EQ(Header(list).WindowSize, 1);
    EXPECT_EQ(Header(other).WindowCount, 4);
}

TEST_F(LearningListRulesTest, AWordAlreadyInTheListIsOnlyToldAbout)
{
    const auto [list, words] = MakeList(3, 1);
    const auto [other, otherWords] = MakeList(2, 1, u"Other");
    Share(otherWords[0], list);  // in the other file's learning list, so in this one's too
    ASSERT_EQ(Header(list).WindowCount, 2);
    const WordRecord before = ReadWord(CurrentStore(), otherWords[0]);
    // Being listed already skips a word but does not stop the run: there are two notices, and
    // index 2 is still added.
    EXPECT_EQ(AddWordsToLearningList({otherWords[0], words[0], words[2]}, Ui({MessageButton::Yes})),
              (std::vector<std::size_t> {2}));
    EXPECT_EQ(told, (std::vector<std::string> {AlreadyInListMessage, AlreadyInListMessage}));
    EXPECT_EQ(Header(list).WindowCount, 3);
    EXPECT_EQ(Header(other).WindowCount, 1);
    EXPECT_EQ(ReadWord(CurrentStore(), otherWords[0]).WindowProgress, before.WindowProgress);
}

TEST_F(LearningListRulesTest, DecliningTheCompletedWordQuestionAddsNothingAndStopsTheRest)
{
    // No, a closed box and No with the box ticked all count as declining; the tick makes no
    // difference.
    for (const MessageAnswer answer : {MessageAnswer {MessageButton::No}, MessageAnswer {MessageButton::Closed},
                                       MessageAnswer {MessageButton::No, true}}) {
        const auto [list, words] = MakeList(4, 1, u"Declined");
        Complete(list, words[0]);  // words[1] learns now
        told.clear();
        asked.clear();
        // words[2] is added at index 0, words[0] raises the question, and words[3] is not reached.
        // The learning list then holds words[1] and words[2].
        EXPECT_EQ(AddWordsToLearningList({words[2], words[0], words[3]}, Ui(answer)), (std::vector<std::size_t> {0}));
        EXPECT_EQ(asked, (std::vector<std::string> {CompletedWordQuestion}));
        EXPECT_TRUE(ReadWord(CurrentStore(), words[0]).IsCompleted());
        EXPECT_GT(ReadWord(CurrentStore(), words[0]).LearningState, 1);
        EXPECT_EQ(ReadWord(CurrentStore(), words[3]).LearningState, StateWaiting);
        EXPECT_EQ(Header(list).WindowCount, 2);
        EXPECT_EQ(Header(list).CompletedCount, 1);
    }
}

TEST_F(LearningListRulesTest, AgreeingClearsTheFlagsAndEveryHoldersCompletedCount)
{
    // A question that was not shown counts as agreed, as does Yes with or without the tick.
    for (const MessageAnswer answer : {MessageAnswer {MessageButton::Yes}, MessageAnswer {MessageButton::Yes, true},
                                       MessageAnswer {MessageButton::NotShown}}) {
        const auto [list, words] = MakeList(3, 1, u"Agreed");
        const auto other = CreateList(CurrentStore(), u"Other", 0, 1, 0).first;
        Share(words[0], other);
        Complete(list, words[0]);
        ASSERT_EQ(Header(other).CompletedCount, 1);
        EXPECT_EQ(AddWordsToLearningList({words[0]}, Ui(answer)), (std::vector<std::size_t> {0}));
        const WordRecord r = ReadWord(CurrentStore(), words[0]);
        EXPECT_EQ(r.LearningState, StateInWindow);
        for (const std::int32_t done : r.ExerciseDone) EXPECT_EQ(done, 0);
        EXPECT_EQ(Header(list).CompletedCount, 0);
        EXPECT_EQ(Header(other).CompletedCount, 0);
        // words[1] moved in when words[0] was completed, so the return of words[0] makes 2 here;
        // `other` holds words[0] alone and gets 1.
        EXPECT_EQ(Header(list).WindowCount, 2);
        EXPECT_EQ(Header(other).WindowCount, 1);
    }
}

TEST_F(LearningListRulesTest, RemovingTwoWordsLowersEveryHoldersCountByTwo)
{
    const auto [list, words] = MakeList(5, 4);
    const auto [other, otherWords] = MakeList(3, 3, u"Other");
    const auto third = CreateList(CurrentStore(), u"Third", 0, 1, 0).first;
    for (const std::int32_t w : {words[1], words[3]}) {
        Share(w, other);
        Share(w, third);
    }
    const std::int32_t counts[] = {Header(list).WindowCount, Header(other).WindowCount, Header(third).WindowCount};
    ASSERT_EQ(counts[2], 2);

    EXPECT_EQ(RemoveWordsFromLearningList({words[1], words[3]}), 2);
    // The counts start at 4, 3 + 2 = 5 and 2, and end at 2, 3 and 0. The waiting fifth word is not
    // drawn in.
    EXPECT_EQ(Header(list).WindowCount, counts[0] - 2);
    EXPECT_EQ(Header(other).WindowCount, counts[1] - 2);
    EXPECT_EQ(Header(third).WindowCount, 0);
    EXPECT_EQ(ReadWord(CurrentStore(), words[1]).LearningState, StateWaiting);
    EXPECT_EQ(ReadWord(CurrentStore(), words[3]).LearningState, StateWaiting);
}

TEST_F(LearningListRulesTest, AWordListedTwiceLeavesOnce)
{
    const auto [list, words] = MakeList(3, 1);
    Share(words[0], list);  // two rows of the learning list stand for the same word
    ASSERT_EQ(LearningListMembers(list).size(), 2u);
    // The repeated id counts once, yet both entries go, so the count drops from 2 to 0.
    EXPECT_EQ(RemoveWordsFromLearningList({words[0], words[0]}), 1);
    EXPECT_EQ(Header(list).WindowCount, 0);
    EXPECT_TRUE(LearningListMembers(list).empty());
}

}  // namespace
