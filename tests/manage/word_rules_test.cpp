// Saving the word editor's fields, the managers' rows and their resets, without windows.
#include "store.h"
#include "store_calls.h"
#include "store_fixture.h"

#include "word_rows.h"
#include "word_save.h"

#include <filesystem>
#include <fstream>

using namespace manage;

namespace {

// Calls the rules beneath the word editor and the managers directly on a store: checking a form,
// writing it as a new or changed word, building coloured rows, and resetting. Scores, completion
// and learning state belong to the word's own record, which several word files can share, while
// each word file's header holds counts that must agree with them. The tests therefore change words
// through one word file and look at the headers of all that hold them. A word is completed in two
// steps: MarkDoneInAll marks it, then CheckCompletedWords updates the counts and the learning
// list.
class WordRulesTest : public StoreTest {};

// This is a plain TEST without the store fixture, because checking a form needs nothing but its
// fields.
TEST(WordForm, ChecksTheGermanWordAndTheOtherType)
{
    struct Case {
        std::u16string word, other;
        std::int32_t type;
        // Null means that the form may be saved.
        const char *problem;
    } cases[] = {
        {u"", u"", TypeVerb, NoWordMessage},
        {u"", u"", TypeOther, NoWordMessage},  // the word is checked first
        {u"Haus", u"", TypeOther, OtherTypeMessage},
        {u"Haus", u"", TypeNoun, nullptr},  // other types never read the field
        {u"Haus", u"Pronoun", TypeOther, nullptr},
    };
    for (const Case &c : cases) {
        WordForm form {c.word, u"house", c.type, c.other, false};
        const auto problem = CheckWordForm(form);
        if (c.problem)
            EXPECT_EQ(problem, std::string(c.problem));
        else
            EXPECT_FALSE(problem);
    }
}

TEST_F(WordRulesTest, ANewWordEntersItsWordFileAndItsLearningList)
{
    const std::int32_t list = CreateList(CurrentStore(), u"Trees", 0, 1, 2).first;
    AddWord(list, u"Ast");
    WordRecord r;
    // The form's last field says whether there is a recording. HasSound is taken from it; no sound
    // file is written in this test.
    ASSERT_TRUE(Wrote(CreateWordFromForm({u"Baum", u"tree", TypeOther, u"Pflanze", true}, list, r)));
    EXPECT_EQ(r.WordText(), u"Baum");
    EXPECT_EQ(r.MeaningText(), u"tree");
    EXPECT_EQ(r.DescriptionText(), u"Pflanze");
    EXPECT_EQ(r.EditorMark, 1);
    EXPECT_EQ(r.EditorCode, 129);
    EXPECT_EQ(r.HasSound, 1);
    EXPECT_EQ(r.ListCount, 1);
    EXPECT_EQ(r.LearningState, StateInWindow);  // there was room for it
    EXPECT_EQ(ReadListMembers(CurrentStore(), list).back(), r.WordId);
    // The word file has two members but one learning word: Baum joined the learning list, while
    // Ast, added through the fixture, did not.
    EXPECT_EQ(Header(list).WindowCount, 1);
    EXPECT_EQ(ReadListMembers(CurrentStore(), list).size(), 2u);

    // Held by no word file: an orphan waiting for a word file.
    WordRecord orphan;
    // -1 stands for no word file. The text "ignored" is dropped because the type is not TypeOther,
    // so the description length stays 0.
    ASSERT_TRUE(Wrote(CreateWordFromForm({u"Ast", u"branch", TypeNoun, u"ignored", false}, -1, orphan)));
    EXPECT_EQ(orphan.ListCount, 0);
    EXPECT_EQ(orphan.LearningState, StateWaiting);
    EXPECT_EQ(orphan.DescriptionLength, 0);
}

TEST_F(WordRulesTest, EditingKeepsScoresAndADeletedRecordingLosesItsFile)
{
    const auto [list, words] = MakeList(1, 1);
    const std::int32_t id = words[0];
    AddAskedCount(CurrentStore(), id, 2, 5);
    const std::string path = RecordingPath(CurrentStore(), id, false);
    std::ofstream(path, std::ios::binary) << "\x04\0\0\0abcd";
    ASSERT_TRUE(std::filesystem::exists(path));

    WordRecord kept;
    // The form carries no scores, so the update has to keep those already in the record. With the
    // recording flag still true, the file stays as well.
    ASSERT_TRUE(Wrote(UpdateWordFromForm({u"Hund", u"dog", TypeNoun, u"", true}, id, kept)));
    EXPECT_EQ(ReadWord(CurrentStore(), id).WordText(), u"Hund");
    EXPECT_EQ(ReadWord(CurrentStore(), id).AskedCount[2], 5);
    EXPECT_EQ(kept.HasSound, 1);
    EXPECT_TRUE(std::filesystem::exists(path));

    // Nothing but the recording flag differs from the update above, so the loss of the file comes
    // from that flag alone.
    ASSERT_TRUE(Wrote(UpdateWordFromForm({u"Hund", u"dog", TypeNoun, u"", false}, id, kept)));
    EXPECT_EQ(ReadWord(CurrentStore(), id).HasSound, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(WordRulesTest, RowsOfAllWordsAndOfTheLearningList)
{
    const auto [list, words] = MakeList(4, 2);
    // words 0 and 1 learn; complete word 0, so word 2 moves in.
    MarkDoneInAll(words[0]);
    CheckCompletedWords(CurrentStore(), list);
    const auto all = WordFileRows(list, AllWords, false);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].colour, ColourCompleted);
    EXPECT_EQ(all[1].colour, ColourInWindow);
    EXPECT_EQ(all[2].colour, ColourInWindow);
    EXPECT_EQ(all[3].colour, ColourWaiting);

    const auto learning = WordFileRows(list, LearningListWords, false);
    ASSERT_EQ(learning.size(), 2u);
    // The completed word 0 has left the learning list, so row 0 is now word 1. A row number must
    // not be taken for a place in the full word file.
    EXPECT_EQ(learning[0].wordId, words[1]);
    EXPECT_EQ(learning[1].wordId, words[2]);
    for (const auto &row : learning) EXPECT_EQ(row.colour, ColourInWindow);

    // The same words are coloured by a different rule here: word 3 is ColourWaiting among the word
    // file's rows but ColourInWindow among the member rows.
    const auto members = MemberRows(list, false);
    EXPECT_EQ(members[0].colour, ColourCompleted);
    EXPECT_EQ(members[3].colour, ColourInWindow);  // waiting but never completed
}

TEST_F(WordRulesTest, ResettingAWordFileKeepsTheOtherWordFilesCountsRight)
{
    const auto [first, words] = MakeList(3, 1, u"First");
    const auto second = CreateList(CurrentStore(), u"Second", 0, 1, 0).first;
    for (const std::int32_t w : words) {
        AddWordToList(CurrentStore(), second, w);
        AdjustListCount(CurrentStore(), w, 1);
    }
    SetWindowSize(CurrentStore(), second, 3);
    AddAskedCount(CurrentStore(), words[0], 0, 3);
    MarkDoneInAll(words[0]);
    CheckCompletedWords(CurrentStore(), first);
    // The check ran on the first word file only, yet the second already counts the shared word as
    // completed. This is the count the reset has to bring back to 0.
    ASSERT_EQ(Header(second).CompletedCount, 1);

    std::vector<int> steps;
    // The callback gets the number of members done so far, once per member, which suits a progress
    // display.
    ResetWordFile(first, [&](int done) { steps.push_back(done); });
    EXPECT_EQ(steps, (std::vector<int> {1, 2, 3}));
    const WordRecord r = ReadWord(CurrentStore(), words[0]);
    EXPECT_FALSE(r.IsCompleted());
    EXPECT_EQ(r.AskedCount[0], 0);
    EXPECT_EQ(Header(first).CompletedCount, 0);
    EXPECT_EQ(Header(second).CompletedCount, 0);
    // The learning list refills from the first members.
    EXPECT_EQ(ReadWord(CurrentStore(), words[0]).LearningState, StateInWindow);
    EXPECT_EQ(Header(first).WindowCount, 1);
}

TEST_F(WordRulesTest, ResettingAWordFileWithSharedAndRepeatedWordsKeepsEveryHoldersCountsRight)
{
    const auto [first, words] = MakeList(4, 2, u"First");  // A and B learn
    MarkDoneInAll(words[0]);
    CheckCompletedWords(CurrentStore(), first);  // A completed, C learns
    const auto second = CreateList(CurrentStore(), u"Second", 0, 1, 0).first;
    // A is entered twice, so the second word file holds A, A, B and C. A repeated word counts once
    // for each place it has.
    for (const std::int32_t w : {words[0], words[0], words[1], words[2]}) {
        ASSERT_TRUE(Wrote(AddWordToList(CurrentStore(), second, w)));
        ASSERT_TRUE(Wrote(AdjustListCount(CurrentStore(), w, 1)));
    }
    // The first word file now has five members but four different words, which is why the progress
    // steps run to 5.
    ASSERT_TRUE(Wrote(AddWordToList(CurrentStore(), first, words[3])));  // D held twice by the reset word file
    ASSERT_TRUE(Wrote(AdjustListCount(CurrentStore(), words[3], 1)));
    ASSERT_TRUE(Wrote(AddAskedCount(CurrentStore(), words[1], 2, 5)));
    // Both completed places are A's; B and C, which are learning, make up the window count of 2.
    ASSERT_EQ(Header(second).CompletedCount, 2);
    ASSERT_EQ(Header(second).WindowCount, 2);

    std::vector<int> steps;
    ASSERT_TRUE(Wrote(ResetWordFile(first, [&](int done) { steps.push_back(done); })));
    EXPECT_EQ(steps, (std::vector<int> {1, 2, 3, 4, 5}));
    for (const std::int32_t w : words) {
        const WordRecord r = ReadWord(CurrentStore(), w);
        EXPECT_FALSE(r.IsCompleted());
        EXPECT_EQ(r.AskedCount[2], 0);
        EXPECT_EQ(r.WindowProgress, 0);
    }
    // The learning list refills from the first members: A and B.
    EXPECT_EQ(ReadWord(CurrentStore(), words[0]).LearningState, StateInWindow);
    EXPECT_EQ(ReadWord(CurrentStore(), words[1]).LearningState, StateInWindow);
    // C had moved up when A was completed. The refill takes A and B for the two places, so C must
    // go back to waiting.
    EXPECT_EQ(ReadWord(CurrentStore(), words[2]).LearningState, StateWaiting);
    EXPECT_EQ(Header(first).WindowCount, 2);
    EXPECT_EQ(Header(first).CompletedCount, 0);
    EXPECT_EQ(Header(second).CompletedCount, 0);
    EXPECT_EQ(Header(second).WindowCount, 3);  // A twice and B
}

TEST_F(WordRulesTest, ResettingAWordsFlagsLowersTheCompletedCountOfEveryHolder)
{
    const auto [first, words] = MakeList(2, 2, u"First");
    const auto second = CreateList(CurrentStore(), u"Second", 0, 1, 0).first;
    AddWordToList(CurrentStore(), second, words[0]);
    AdjustListCount(CurrentStore(), words[0], 1);
    AddCorrectCount(CurrentStore(), words[0], 1, 2);
    MarkDoneInAll(words[0]);
    CheckCompletedWords(CurrentStore(), first);
    ASSERT_EQ(Header(first).CompletedCount, 1);

    // This clears the completion of a single word and leaves its answer counts alone, unlike the
    // reset of a whole word file, which sets the asked counts to 0 too.
    ResetWordFlags(words[0]);
    EXPECT_FALSE(ReadWord(CurrentStore(), words[0]).IsCompleted());
    EXPECT_EQ(ReadWord(CurrentStore(), words[0]).CorrectCount[1], 2);  // counts stay
    EXPECT_EQ(Header(first).CompletedCount, 0);
    // The second word file was not named in the call, so its count is right only if the reset
    // finds all the holders of the word.
    EXPECT_EQ(Header(second).CompletedCount, 0);
}

}  // namespace
