// The all installed words manager's and the custom word-file builder's rules, without windows.
#include "option_slots.h"
#include "store.h"
#include "store_fixture.h"

#include "all_words_rules.h"
#include "custom_builder_rules.h"
#include "word_rows.h"

#include <filesystem>

using namespace manage;

namespace {

// Checks the rules behind the two tools directly on settings, records and a store, with no window
// open. It covers which words a custom build accepts, what word file it makes of them, and how
// moving words between files changes counts and row colours. The build tests go through one helper
// that takes the place of the message boxes, then read the new file back by its id. A word's
// learning state is held once, in its own record, so a change made through one word file shows in
// the counts of the others that hold the word.
TEST(CustomCriteria, EachCriterionAlone)
{
    // A row holds two changes, one to default settings and one to a sample word, and the verdict
    // expected for the pair. The text is printed on failure to tell which row it was.
    struct Case {
        const char *what;
        std::function<void(CustomSettings &)> set;
        std::function<void(WordRecord &)> word;
        bool passes;
    } cases[] = {
        {"no criterion", [](CustomSettings &) {}, [](WordRecord &) {}, true},
        {"sound only, none", [](CustomSettings &s) { s.soundOnly = true; }, [](WordRecord &r) { r.HasSound = 0; },
         false},
        {"sound only, one", [](CustomSettings &s) { s.soundOnly = true; }, [](WordRecord &r) { r.HasSound = 1; }, true},
        {"verbs, a verb",
         [](CustomSettings &s) {
             // The ticks are indexed by WordType, where 0 is a verb and 1 a noun.
             s.typeMode = 1;
             s.typeTicked[0] = true;
         },
         [](WordRecord &r) { r.WordType = 0; }, true},
        {"verbs, a noun",
         [](CustomSettings &s) {
             s.typeMode = 1;
             s.typeTicked[0] = true;
         },
         [](WordRecord &r) { r.WordType = 1; }, false},
        {"all types ticked, no type",
         [](CustomSettings &s) {
             // A word without a type has -1, which is no index into the ticks, so it is turned
             // down even when every type is ticked.
             s.typeMode = 1;
             s.typeTicked.fill(true);
         },
         [](WordRecord &r) { r.WordType = -1; }, false},
        {"ticked types unused in mode 0", [](CustomSettings &s) { s.typeTicked[0] = true; },
         [](WordRecord &r) { r.WordType = 1; }, true},
        {"other, same text in other case",
         [](CustomSettings &s) {
             // For type 3 the text is compared with the word's description, ignoring case, and
             // that has to work for letters outside ASCII such as Ä and ä.
             s.typeMode = 1;
             s.typeTicked[3] = true;
             s.otherText = u"ÄHNLICH Wort";
         },
         [](WordRecord &r) {
             r.WordType = 3;
             r.SetDescription(u"ähnlich wort");
         },
         true},
        {"other, another text",
         [](CustomSettings &s) {
             s.typeMode = 1;
             s.typeTicked[3] = true;
             s.otherText = u"Pronomen";
         },
         [](WordRecord &r) {
             r.WordType = 3;
             r.SetDescription(u"Artikel");
         },
         false},
        {"cards less than 5, shown 4",
         [](CustomSettings &s) {
             // The limit itself is excluded: 4 is less than 5 and passes, while 5 fails in the
             // next row.
             s.cardFilter = true;
             s.cardTimes = 5;
         },
         [](WordRecord &r) { r.AskedCount[0] = 4; }, true},
        {"cards less than 5, shown 5",
         [](CustomSettings &s) {
             s.cardFilter = true;
             s.cardTimes = 5;
         },
         [](WordRecord &r) { r.AskedCount[0] = 5; }, false},
        {"cards more than 5, shown 6",
         [](CustomSettings &s) {
             s.cardFilter = true;
             s.cardMore = true;
             s.cardTimes = 5;
         },
         [](WordRecord &r) { r.AskedCount[0] = 6; }, true},
        {"cards more than 5, shown 5",
         [](CustomSettings &s) {
             // The other direction is strict too, so a word shown exactly 5 times passes neither
             // way round.
             s.cardFilter = true;
             s.cardMore = true;
             s.cardTimes = 5;
         },
         [](WordRecord &r) { r.AskedCount[0] = 5; }, false},
        {"score below 50 in German, 1 of 4",
         [](CustomSettings &s) {
             // 1 correct of 4 asked is 25 percent, below the limit of 50. Tick 0 reads count slot
             // 1, since slot 0 belongs to the cards.
             s.scoreFilter = true;
             s.scoreLimit = 50;
             s.scoreTicked = {true, false, false, false, false};
         },
         [](WordRecord &r) {
             r.AskedCount[1] = 4;
             r.CorrectCount[1] = 1;
         },
         true},
        {"score below 50 in German, 2 of 4",
         [](CustomSettings &s) {
             // 2 of 4 is exactly 50 percent, and a score equal to the limit is not below it.
             s.scoreFilter = true;
             s.scoreLimit = 50;
             s.scoreTicked = {true, false, false, false, false};
         },
         [](WordRecord &r) {
             r.AskedCount[1] = 4;
             r.CorrectCount[1] = 2;
         },
         false},
        {"spelling counts in slot 5",
         [](CustomSettings &s) {
             // Tick 4 reads slot 5, one further on like the others. 1 of 3 is about 33 percent and
             // so below 50.
             s.scoreFilter = true;
             s.scoreLimit = 50;
             s.scoreTicked = {false, false, false, false, true};
         },
         [](WordRecord &r) {
             r.AskedCount[5] = 3;
             r.CorrectCount[5] = 1;
         },
         true},
        {"English never asked, any",
         [](CustomSettings &s) {
             // An exercise never asked has no score. It cannot be the one below the limit that the
             // "any" setting looks for, and it must not lead to a division by zero.
             s.scoreFilter = true;
             s.scoreLimit = 50;
             s.scoreTicked = {false, true, false, false, false};
         },
         [](WordRecord &) {}, false},
        {"English never asked, all",
         [](CustomSettings &s) {
             // With "all" the same word passes, because an exercise without a score does not count
             // against it.
             s.scoreFilter = true;
             s.scoreLimit = 50;
             s.scoreAny = false;
             s.scoreTicked = {false, true, false, false, false};
         },
         [](WordRecord &) {}, true},
        {"any: one of two below",
         [](CustomSettings &s) {
             // The scores are 25 and 75 percent; the first is enough for "any".
             s.scoreFilter = true;
             s.scoreLimit = 50;
             s.scoreTicked = {true, true, false, false, false};
         },
         [](WordRecord &r) {
             r.AskedCount[1] = r.AskedCount[2] = 4;
             r.CorrectCount[1] = 1;
             r.CorrectCount[2] = 3;
         },
         true},
        {"all: one of two below",
         [](CustomSettings &s) {
             // The same two scores fail here, because 75 is not below 50.
             s.scoreFilter = true;
             s.scoreLimit = 50;
             s.scoreAny = false;
             s.scoreTicked = {true, true, false, false, false};
         },
         [](WordRecord &r) {
             r.AskedCount[1] = r.AskedCount[2] = 4;
             r.CorrectCount[1] = 1;
             r.CorrectCount[2] = 3;
         },
         false},
        {"no exercise ticked, any",
         [](CustomSettings &s) {
             // With nothing ticked there is no exercise that could be below the limit, so "any"
             // rejects the word even at a limit of 100.
             s.scoreFilter = true;
             s.scoreLimit = 100;
             s.scoreTicked.fill(false);
         },
         [](WordRecord &) {}, false},
        {"no exercise ticked, all",
         [](CustomSettings &s) {
             // With nothing ticked there is also none that could fail, so "all" lets the word
             // pass.
             s.scoreFilter = true;
             s.scoreAny = false;
             s.scoreTicked.fill(false);
         },
         [](WordRecord &) {}, true},
    };
    for (const Case &c : cases) {
        // Settings and record are new for each row, so no row sees another's changes. The sample
        // word is a noun with sound, and the row's own change comes after these defaults so that
        // it can override them.
        CustomSettings s;
        c.set(s);
        WordRecord r;
        r.WordType = 1;
        r.HasSound = 1;
        c.word(r);
        EXPECT_EQ(PassesCustomCriteria(r, s), c.passes) << c.what;
    }
}

// Runs builds against the store with recorded messages in place of boxes. Plain messages go to
// told; questions go to asked together with the slot passed along, and get Yes once no given
// answer is left.
class CustomBuildTest : public StoreTest {
protected:
    // Builds with the answers given to the questions, in order; records what was shown.
    CustomBuildResult Build(std::u16string_view name, const CustomSettings &s, std::vector<MessageButton> answers = {})
    {
        CustomBuildUi ui;
        ui.tell = [this](const std::string &text) { told.push_back(text); };
        ui.ask = [this, answers](const std::string &text, int slot) {
            asked.emplace_back(text, slot);
            return MessageAnswer {asked.size() <= answers.size() ? answers[asked.size() - 1] : MessageButton::Yes};
        };
        return BuildCustomWordFile(name, s, ui);
    }

    std::int32_t Files() const { return static_cast<std::int32_t>(ListIds(CurrentStore()).size()); }

    std::vector<std::string> told;
    std::vector<std::pair<std::string, int>> asked;
};

TEST_F(CustomBuildTest, ASharedWordIsTakenOnceUnlessDuplicatesAreKept)
{
    const auto [a, wa] = MakeList(2, 1, u"A");
    const auto [b, wb] = MakeList(1, 1, u"B");
    AddWordToList(CurrentStore(), b, wa[0]);
    // The word is now in both files. Its own count is kept apart from the member lists and has to
    // be raised with them.
    AdjustListCount(CurrentStore(), wa[0], +1);

    CustomSettings s;
    const CustomBuildResult once = Build(u"Mix", s);
    EXPECT_TRUE(once.closeWindow);
    // The files are read in registry order and a word keeps its first place, so wa[0] is not
    // repeated after wb[0].
    EXPECT_EQ(ReadListMembers(CurrentStore(), once.listId), (std::vector<std::int32_t> {wa[0], wa[1], wb[0]}));
    ListHeader h = Header(once.listId);
    EXPECT_EQ(h.IsCustom, 1);
    EXPECT_EQ(h.Name(), u"Mix");
    // One each for A, B and the new file.
    EXPECT_EQ(ReadWord(CurrentStore(), wa[0]).ListCount, 3);

    s.noDuplicates = false;
    const CustomBuildResult twice = Build(u"Mix", s);
    // Every word file, the first build's included, in registry order.
    EXPECT_EQ(ReadListMembers(CurrentStore(), twice.listId),
              (std::vector<std::int32_t> {wa[0], wa[1], wb[0], wa[0], wa[0], wa[1], wb[0]}));
    EXPECT_EQ(Header(twice.listId).Name(), u"Mix_2");
    // The count is of entries, not of files: the 3 from before plus the three places wa[0] takes
    // in the second build.
    EXPECT_EQ(ReadWord(CurrentStore(), wa[0]).ListCount, 6);
    EXPECT_TRUE(asked.empty());
}

TEST_F(CustomBuildTest, KeptWordsFillTheLearningListUpToTheDesiredSize)
{
    // No word starts in the learning list, so each one found there later was put in by a build.
    const auto [list, words] = MakeList(5, 0);
    CustomSettings s;
    s.desiredSize = 10;
    s.cardFilter = true;
    s.cardTimes = 1;  // shown fewer than once: all but the last two
    AddAskedCount(CurrentStore(), words[3], 0, 1);
    AddAskedCount(CurrentStore(), words[4], 0, 2);
    const std::int32_t three = Build(u"Drei", s).listId;
    EXPECT_EQ(ReadListMembers(CurrentStore(), three), (std::vector<std::int32_t> {words[0], words[1], words[2]}));
    // The size asked for was 10, but just three words were kept and none is left waiting, so the
    // size is cut to the 3 that entered.
    EXPECT_EQ(Header(three).WindowSize, 3);
    EXPECT_EQ(Header(three).WindowCount, 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ReadWord(CurrentStore(), words[k]).LearningState, StateInWindow);

    s.cardFilter = false;
    s.desiredSize = 4;  // three of the five are in a learning list already: one more enters
    const std::int32_t four = Build(u"Vier", s).listId;
    EXPECT_EQ(Header(four).WindowCount, 4);
    // Waiting words enter in member order, so words[3] takes the one free place and words[4] goes
    // on waiting.
    EXPECT_EQ(ReadWord(CurrentStore(), words[3]).LearningState, StateInWindow);
    EXPECT_EQ(ReadWord(CurrentStore(), words[4]).LearningState, StateWaiting);
    EXPECT_EQ(Header(list).WindowCount, 4);  // the shared learning state counts in the source too
}

TEST_F(CustomBuildTest, ABuildNeverTakesAWordOutOfALearningList)
{
    // Size 1 over a word file whose learning list holds two: both stay, no waiting word enters.
    const auto [a, wa] = MakeList(4, 2, u"Quelle A");
    CustomSettings s;
    s.desiredSize = 1;
    const std::int32_t small = Build(u"Klein", s).listId;
    EXPECT_EQ(Header(a).WindowCount, 2);
    EXPECT_EQ(ReadWord(CurrentStore(), wa[0]).LearningState, StateInWindow);
    EXPECT_EQ(ReadWord(CurrentStore(), wa[1]).LearningState, StateInWindow);
    EXPECT_EQ(ReadWord(CurrentStore(), wa[2]).LearningState, StateWaiting);
    EXPECT_EQ(Header(small).WindowCount, 2);
    // The count may exceed the size. The size stays at 1 as asked, because two of the four words
    // are still waiting.
    EXPECT_EQ(Header(small).WindowSize, 1);

    // Every word in a learning list and duplicates kept: no word waits, so the size is the count.
    SetWindowSize(CurrentStore(), a, 4);
    s.noDuplicates = false;
    s.desiredSize = 3;
    // Both sources have the same four words, which gives eight entries, all in the learning list
    // by now. The 3 asked for is therefore raised to 8.
    const std::int32_t all = Build(u"Alle", s).listId;
    EXPECT_EQ(Header(all).MemberCount, 8);  // Quelle A and Klein
    EXPECT_EQ(Header(all).WindowCount, 8);
    EXPECT_EQ(Header(all).WindowSize, 8);
    EXPECT_EQ(Header(a).WindowCount, 4);

    // Fewer in the list than the size and nobody waiting: the size becomes the count.
    const auto [b, wb] = MakeList(3, 3, u"Quelle B");
    MarkDoneInAll(wb[2]);
    // The check turns the word whose exercises are done into a completed one, which leaves two
    // words in the learning list and none waiting.
    CheckCompletedWords(CurrentStore(), b);
    s.sourceMode = SourceTickedFiles;
    // The fourth tick is Quelle B, registered after Quelle A, Klein and Alle.
    s.sourceTicked = {false, false, false, true};
    s.desiredSize = 5;
    const std::int32_t two = Build(u"Zwei", s).listId;
    EXPECT_EQ(Header(two).WindowCount, 2);
    EXPECT_EQ(Header(two).WindowSize, 2);
}

TEST_F(CustomBuildTest, OrphansOnlyTakesTheOrphansInRegistryOrder)
{
    const auto [list, words] = MakeList(1, 1);
    // A list id of -1 puts the word in no file, which makes it an orphan.
    const std::int32_t first = AddWord(-1, u"Ast");
    const std::int32_t second = AddWord(-1, u"Baum");
    CustomSettings s;
    s.sourceMode = SourceOrphans;
    const std::int32_t built = Build(u"Waisen", s).listId;
    EXPECT_EQ(ReadListMembers(CurrentStore(), built), (std::vector<std::int32_t> {first, second}));
    // Taken into the new file, the word is no longer an orphan: its count goes from 0 to 1. The
    // word that already had a file was passed over and stays at 1.
    EXPECT_EQ(ReadWord(CurrentStore(), first).ListCount, 1);
    EXPECT_EQ(ReadWord(CurrentStore(), words[0]).ListCount, 1);
}

TEST_F(CustomBuildTest, TickedFilesOnly)
{
    const auto [a, wa] = MakeList(1, 1, u"A");
    const auto [b, wb] = MakeList(2, 1, u"B");
    CustomSettings s;
    s.sourceMode = SourceTickedFiles;
    // Ticks go by position in the registry, so this leaves out A and takes B.
    s.sourceTicked = {false, true};
    EXPECT_EQ(ReadListMembers(CurrentStore(), Build(u"Nur B", s).listId), wb);
}

TEST_F(CustomBuildTest, EmptyResultsAskTheQuestionOfTheirSource)
{
    MakeList(2, 1);
    const std::int32_t files = Files();
    CustomSettings orphans;
    orphans.sourceMode = SourceOrphans;
    // No orphans: the orphan question, and the window closes whatever the answer.
    EXPECT_EQ(Build(u"Leer", orphans, {MessageButton::No}).listId, -1);
    // Refusing must leave nothing behind, not even an empty word file.
    EXPECT_EQ(Files(), files);
    // Yes creates the word file although it has no members, still marked as custom.
    const CustomBuildResult empty = Build(u"Leer", orphans, {MessageButton::Yes});
    EXPECT_TRUE(empty.closeWindow);
    EXPECT_EQ(Header(empty.listId).MemberCount, 0);
    EXPECT_EQ(Header(empty.listId).IsCustom, 1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], (std::pair<std::string, int> {CustomNoOrphansQuestion, OptionSlot::NeverSet}));

    // Ticked files with none ticked found no words at all: not a question about orphans.
    asked.clear();
    CustomSettings none;
    none.sourceMode = SourceTickedFiles;
    const CustomBuildResult refused = Build(u"Nichts", none, {MessageButton::No});
    EXPECT_TRUE(refused.closeWindow);
    EXPECT_EQ(refused.listId, -1);
    // Words that all fail a criterion: the same question; closing the box creates the empty list.
    CustomSettings sound;
    sound.soundOnly = true;
    for (const std::int32_t w : WordIds(CurrentStore())) {
        WordRecord r = ReadWord(CurrentStore(), w);
        // The flag is cleared in each stored record, so the sound criterion turns down every word,
        // whatever MakeList gave them.
        r.HasSound = 0;
        WriteWord(CurrentStore(), r, w);
    }
    EXPECT_GE(Build(u"Still", sound, {MessageButton::Closed}).listId, 0);
    ASSERT_EQ(asked.size(), 2u);
    for (const auto &[text, slot] : asked) EXPECT_EQ(text, CustomNothingMatchesQuestion);
    EXPECT_EQ(asked[0].second, -1);
}

TEST_F(CustomBuildTest, NothingIsBuiltWithoutANameOrWithoutWords)
{
    CustomSettings s;
    // The store has no words yet, so this build stops at that message although it has a name. The
    // window stays open in both refusals, and neither creates a file or asks a question.
    EXPECT_FALSE(Build(u"Neu", s).closeWindow);
    MakeList(1, 1);
    const CustomBuildResult unnamed = Build(u"", s);
    EXPECT_FALSE(unnamed.closeWindow);
    EXPECT_EQ(unnamed.listId, -1);
    EXPECT_EQ(told, (std::vector<std::string> {CustomNoWordsMessage, CustomNeedsNameMessage}));
    EXPECT_EQ(Files(), 1);
}

class AllWordsRulesTest : public StoreTest {};

TEST(StoreRowColour, OrphansOnlyWhileShown)
{
    // While orphans are shown, a listCount of 0 decides first, whatever the other fields say;
    // hidden, the same row is coloured by its state. Next comes completed: the state 1700000000
    // gives ColourCompleted with the flag and ColourWaiting without it. A word in StateWaiting
    // shares ColourInWindow with one in StateInWindow.
    struct Case {
        std::int32_t listCount;
        bool completed;
        std::int32_t state;
        bool showOrphans;
        int colour;
    } cases[] = {
        {0, false, StateWaiting, true, ColourOrphan},    {0, true, 1700000000, true, ColourOrphan},
        {0, false, StateWaiting, false, ColourInWindow}, {1, true, 1700000000, true, ColourCompleted},
        {1, false, 1700000000, true, ColourWaiting},     {2, false, StateInWindow, true, ColourInWindow},
    };
    for (const Case &c : cases) {
        StoreWordRow row;
        row.listCount = c.listCount;
        row.completed = c.completed;
        row.learningState = c.state;
        EXPECT_EQ(StoreRowColour(row, c.showOrphans), c.colour);
    }
}

TEST_F(AllWordsRulesTest, MovingWordsInAndOutOfAWordFileKeepsEveryCount)
{
    const auto [a, wa] = MakeList(2, 2, u"A");
    const auto [b, wb] = MakeList(1, 0, u"B");
    MarkDoneInAll(wa[0]);
    CheckCompletedWords(CurrentStore(), a);
    ASSERT_TRUE(ReadWord(CurrentStore(), wa[0]).IsCompleted());

    // B holds wb[0] already, so it is skipped, and the result names just the words that were
    // really added.
    EXPECT_EQ(AddWordsToFile(b, {wa[0], wb[0], wa[1]}), (std::vector<std::int32_t> {wa[0], wa[1]}));
    // A word brings its progress along: wa[0] arrives completed and raises this count without any
    // new check of B.
    EXPECT_EQ(Header(b).CompletedCount, 1);
    EXPECT_EQ(Header(b).WindowCount, 1);  // wa[1] is learned in A, so in B as well
    EXPECT_EQ(ReadWord(CurrentStore(), wa[1]).ListCount, 2);
    // There is one entry for each word file, in registry order, with a flag for whether it holds
    // the word. Entry 1 can therefore still be read below when B has lost the word.
    const auto membership = MembershipOf(wa[0]);
    ASSERT_EQ(membership.size(), 2u);
    EXPECT_EQ(membership[0].name, u"A");
    EXPECT_TRUE(membership[0].holds && membership[1].holds);

    // wb[0] is not in A, so it is ignored and left out of the result, as with adding.
    EXPECT_EQ(RemoveWordsFromFile(a, {wa[0], wb[0]}), (std::vector<std::int32_t> {wa[0]}));
    EXPECT_EQ(Header(a).CompletedCount, 0);
    EXPECT_EQ(RemoveWordsFromFile(b, {wa[0]}), (std::vector<std::int32_t> {wa[0]}));
    EXPECT_EQ(ReadWord(CurrentStore(), wa[0]).ListCount, 0);
    EXPECT_FALSE(MembershipOf(wa[0])[1].holds);
    const auto rows = AllStoreRows();
    // The rows come from the words of the store, not from the files, so wa[0] still has one after
    // leaving both files. It is completed as well, but the orphan colour comes first.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].wordId, wa[0]);
    EXPECT_EQ(StoreRowColour(rows[0], true), ColourOrphan);
}

}  // namespace
