// The rules of the multiple-choice exercises, without a display: text rules, the option record,
// the start checks, the choice counts, the drawing of choices, judging, scoring, and what is
// written into the word records.
#include "multichoice_fixture.h"
#include "store.h"

#include "data_root.h"
#include "multichoice_options.h"
#include "multichoice_text.h"

#include <algorithm>
#include <fstream>
#include <set>

using namespace exercises;

namespace {

// Puts the multiple-choice engine through its rules, from the text helpers up to a drawn question.
// The engine tests build word files in the store, write an option record, make an engine for one
// kind and call Start, whose outcome shows in the engine and in the lists calls, messages and
// told. Those lists keep growing, so old entries are cleared before they are compared again.
// Incorrect choices are drawn by SetUpQuestion, which follows a successful Start.
std::set<std::int32_t> AsSet(const std::vector<std::int32_t> &v)
{
    return {v.begin(), v.end()};
}

// Gathers the ids into a set, so a word drawn twice shrinks the result: a size of 4 proves four
// different incorrect choices.
std::set<std::int32_t> ChoiceIds(const MultichoiceEngine &e)
{
    std::set<std::int32_t> ids;
    for (const auto &r : e.IncorrectChoices()) ids.insert(r.WordId);
    return ids;
}

}  // namespace

// Meanings are split at commas, and an item must equal a whole item of the other side, letter case
// included. One space after a comma is dropped but a second one stays, so "house,  home" yields "
// home", which is not "home". Empty items match nothing: "a,,b" and "c,,d" do not overlap.
TEST(MultichoiceText, MeaningsOverlapByWholeItems)
{
    const struct {
        const char16_t *a, *b;
        bool overlap;
    } cases[] = {
        {u"house, home", u"home", true}, {u"house,home", u"home", true},
        {u"home", u"house, home", true}, {u"house,  home", u"home", false},
        {u"Home", u"home", false},       {u"big house", u"house", false},
        {u"house,", u"house", true},     {u"house, ", u"tree, house", true},
        {u"a,,b", u"c,,d", false},       {u"", u"", false},
        {u"tree", u"trees", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MeaningsOverlap(c.a, c.b), c.overlap)
            << std::string(c.a, c.a + std::char_traits<char16_t>::length(c.a)).size();
}

TEST(MultichoiceText, CaseOfAToZOnlyAndOneLineMeanings)
{
    EXPECT_TRUE(EqualIgnoringAsciiCase(u"Haus", u"hAUS"));
    EXPECT_FALSE(EqualIgnoringAsciiCase(u"\u00c4pfel", u"\u00e4pfel"));
    EXPECT_FALSE(EqualIgnoringAsciiCase(u"Haus", u"Hause"));
    EXPECT_EQ(OneLineMeaning(u"to go,\r\nto walk"), u"to go, to walk");
    EXPECT_EQ(OneLineMeaning(std::u16string(250, u'x')).size(), 200u);
}

TEST_F(MultichoiceTest, OptionValuesOutOfRangeBecomeTheirDefaults)
{
    const struct {
        MultichoiceOptions in, out;
    } cases[] = {
        {{0, 1, 0, 4, 0, 1}, {0, 1, 0, 4, 0, 1}},
        {{5, -1, -300, 9, 2, 7}, {1, 1, 1000, 0, 1, 1}},
        {{1, 0, 2500, -1, 1, 0}, {1, 0, 2500, 0, 1, 0}},
    };
    // Each field is repaired by itself. In the second case all six values are replaced, -300 by
    // 1000 and 9 by 0; in the third only the -1 changes, and 2500 stays. A 0 in the third field is
    // in range, as the first case shows.
    for (const auto &c : cases) {
        WriteOptions(Kind::MCK, c.in);
        ProgramOptions(Kind::MCK) = {};
        LoadMultichoiceOptions(Kind::MCK);
        EXPECT_EQ(ProgramOptions(Kind::MCK), c.out);
    }
    // A short file is not read: the record keeps what it held.
    std::ofstream(DataRoot(CurrentStore()) + "options/mck.opt", std::ios::binary | std::ios::trunc)
        .write("\x01\x00\x00", 3);
    // These values differ from the defaults, so a load that fell back to the defaults instead of
    // leaving the record alone would show.
    ProgramOptions(Kind::MCK) = {0, 1, 300, 2, 0, 0};
    LoadMultichoiceOptions(Kind::MCK);
    EXPECT_EQ(ProgramOptions(Kind::MCK), (MultichoiceOptions {0, 1, 300, 2, 0, 0}));
    SaveMultichoiceOptions(Kind::MCK);
    ProgramOptions(Kind::MCK) = {};
    LoadMultichoiceOptions(Kind::MCK);
    EXPECT_EQ(ProgramOptions(Kind::MCK), (MultichoiceOptions {0, 1, 300, 2, 0, 0}));
}

// The words differ in what can leave them out: w[0], w[1] and w[2] are done in listening, English
// and German, w[3] has no recording, and w[4] and w[5] are waiting. A done flag counts for its own
// exercise and only with exclusion on, so German with exclusion asks w[0], w[1] and w[3].
TEST_F(MultichoiceTest, CandidatesAndExclusionsOfEachExercise)
{
    MakeFile(5, u"Other");
    const auto [list, w] = MakeFile(6, u"Mine", true, 4);  // w[4], w[5] wait
    SetExerciseDone(CurrentStore(), w[1], DoneMultichoiceEnglish, 1);
    SetExerciseDone(CurrentStore(), w[2], DoneMultichoiceGerman, 1);
    SetExerciseDone(CurrentStore(), w[0], DoneListening, 1);
    WordRecord silent = ReadWord(CurrentStore(), w[3]);
    silent.HasSound = 0;
    WriteWord(CurrentStore(), silent, w[3]);
    // The waiting words have recordings, so listening leaves them out for waiting alone and asks
    // them once the learning list is off.
    for (auto id : {w[4], w[5]}) {
        WordRecord r = ReadWord(CurrentStore(), id);
        r.HasSound = 1;
        WriteWord(CurrentStore(), r, id);
    }
    WriteOptions(Kind::MCE, Plain());
    WriteOptions(Kind::MCK, Plain());
    WriteOptions(Kind::LIS, Plain());

    const struct {
        Kind kind;
        bool exclude;
        bool windowEnabled;
        std::set<std::int32_t> asked;
    } cases[] = {
        {Kind::MCE, false, true, {w[0], w[1], w[2], w[3]}},
        {Kind::MCE, true, true, {w[0], w[2], w[3]}},
        {Kind::MCK, true, true, {w[0], w[1], w[3]}},
        {Kind::LIS, false, true, {w[0], w[1], w[2]}},
        {Kind::LIS, true, true, {w[1], w[2]}},
        {Kind::LIS, false, false, {w[0], w[1], w[2], w[4], w[5]}},
    };
    for (const auto &c : cases) {
        SetHeaderField(list, &ListHeader::WindowEnabled, c.windowEnabled ? 1 : 0);
        auto &e = Make(c.kind);
        ASSERT_TRUE(e.Start(list, c.exclude, true));
        // The shuffle leaves the order open, hence the sets. A set would hide a word listed twice;
        // the count below covers that.
        EXPECT_EQ(AsSet(e.QuestionOrder()), c.asked) << static_cast<int>(c.kind) << c.exclude << c.windowEnabled;
        EXPECT_EQ(e.OriginalCount(), static_cast<int>(c.asked.size()));
        EXPECT_TRUE(told.empty());
    }
    SetHeaderField(list, &ListHeader::WindowEnabled, 1);
}

// Both words are done in English and exclusion is on, so no question is left. The other five words
// bring the total to seven, enough to get past the check on the total.
TEST_F(MultichoiceTest, NothingToAskHandsBackAloneWithAMessageAndInAChainToTheNextExercise)
{
    MakeFile(5, u"Other");
    const auto [list, w] = MakeFile(2, u"Mine", false);
    for (auto id : w) SetExerciseDone(CurrentStore(), id, DoneMultichoiceEnglish, 1);
    for (const bool standalone : {true, false}) {
        calls.clear();
        messages.clear();
        EXPECT_FALSE(Make(Kind::MCE).Start(list, true, standalone));
        EXPECT_EQ(messages,
                  standalone ? std::vector<std::string> {WindowAnsweredMessage} : std::vector<std::string> {});
        EXPECT_EQ(calls, standalone ? (std::vector<std::string> {"disable", "enable"})
                                    : (std::vector<std::string> {"disable", "enable", "next"}));
    }
    // Listening: learning-list words without recordings are told about alone and in a chain.
    for (const bool standalone : {true, false}) {
        calls.clear();
        told.clear();
        // The flags set above belong to English, so here the missing recordings alone leave
        // nothing to ask.
        EXPECT_FALSE(Make(Kind::LIS).Start(list, true, standalone));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, NoRecordingsMessage);
        EXPECT_EQ(calls.back(), standalone ? "enable" : "next");
    }
}

// Four words leave three incorrect choices for a question that needs four. The message is told in
// a chain as well as alone; the kinds differ in the last call of a chain, "next" for German and
// "end" for listening.
TEST_F(MultichoiceTest, TooFewWordsInTotalEndsTheChainOnlyForListening)
{
    const auto [list, w] = MakeFile(4, u"Mine");
    const struct {
        Kind kind;
        bool standalone;
        std::vector<std::string> calls;
    } cases[] = {
        {Kind::MCE, true, {"disable", "enable"}},
        {Kind::MCK, false, {"disable", "enable", "next"}},
        {Kind::LIS, false, {"disable", "enable", "end"}},
        {Kind::LIS, true, {"disable", "enable"}},
    };
    for (const auto &c : cases) {
        WriteOptions(c.kind, Plain());
        calls.clear();
        told.clear();
        EXPECT_FALSE(Make(c.kind).Start(list, false, c.standalone));
        EXPECT_EQ(calls, c.calls);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], std::make_pair(TooFewTotalMessage(c.kind), -1));
    }
    EXPECT_EQ(TooFewTotalMessage(Kind::LIS),
              "There are insufficient total words to run a Multichoice (Listening) Exercise.");
}

// A file of four words offers its question three incorrect choices of its own. English drops the
// setting and takes all four from other files, while listening keeps it and takes three from the
// file and one from elsewhere.
TEST_F(MultichoiceTest, ExerciseAloneOnFourWordsIsTurnedOffExceptForListening)
{
    MakeFile(5, u"Other");
    const auto [list, w] = MakeFile(4, u"Mine");
    SetExerciseAlone(CurrentStore(), list, 1);
    WriteOptions(Kind::MCE, Plain());
    ASSERT_TRUE(Make(Kind::MCE).Start(list, false, true));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(std::string(AloneTurnedOffMessage), -1));
    EXPECT_EQ(engine->Options().bolExerciseAlone, 0);
    EXPECT_EQ(engine->ChoiceFromCurrent(), 0);
    EXPECT_EQ(Header(list).ExerciseAlone, 1);  // only for this run

    told.clear();
    WriteOptions(Kind::LIS, Plain());
    ASSERT_TRUE(Make(Kind::LIS).Start(list, false, true));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], std::make_pair(std::string(AloneInsufficientMessage), 31));
    EXPECT_EQ(engine->ChoiceFromCurrent(), 3);
    engine->SetUpQuestion(0);
    int fromFile = 0;
    for (const auto &r : engine->IncorrectChoices()) fromFile += std::count(w.begin(), w.end(), r.WordId) ? 1 : 0;
    EXPECT_EQ(fromFile, 3);
}

// One start and the share of incorrect choices it must settle on. The question itself takes one
// word, so the file can give at most fileWords - 1 choices; the rest, up to four, must come from
// otherWords.
struct CountCase {
    int fileWords, otherWords;
    bool alone;
    int choicesOption;
    MultichoiceKind kind;
    int choiceFromCurrent;
    std::string message;  // empty: none
    int slot;
};

// The cases rely on a store without words from another case: {8, 0} expects its message because
// there is no other file to draw from.
class ChoiceCountTest : public MultichoiceTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(ChoiceCountTest, SettlesChoicesFromTheCurrentFile)
{
    const CountCase &c = GetParam();
    if (c.otherWords > 0) MakeFile(c.otherWords, u"Other");
    const auto [list, w] = MakeFile(c.fileWords, u"Mine");
    SetExerciseAlone(CurrentStore(), list, c.alone ? 1 : 0);
    MultichoiceOptions o = Plain();
    o.intChoicesFromCurrentList = c.choicesOption;
    WriteOptions(c.kind, o);
    ASSERT_TRUE(Make(c.kind).Start(list, false, true));
    EXPECT_EQ(engine->ChoiceFromCurrent(), c.choiceFromCurrent);
    if (c.message.empty()) {
        EXPECT_TRUE(told.empty());
    } else {
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], std::make_pair(c.message, c.slot));
    }
    // Every question gets four different incorrect choices, the right share from the file.
    engine->SetUpQuestion(0);
    const auto ids = ChoiceIds(*engine);
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_FALSE(ids.count(engine->Question().WordId));
    int fromFile = 0;
    for (auto id : ids) fromFile += std::count(w.begin(), w.end(), id) ? 1 : 0;
    EXPECT_EQ(fromFile, c.choiceFromCurrent);
}

// Where a message is expected, the share is the smaller of 4 and fileWords - 1: 2 words give 1, 3
// give 2, 4 give 3, and 6 or 8 give 4. So {6, 1} with option 2 ends at 4 and does not use the one
// other word.
INSTANTIATE_TEST_SUITE_P(
    Counts, ChoiceCountTest,
    ::testing::Values(
        CountCase {5, 5, true, 0, MultichoiceKind::MCE, 4, "", -1},
        CountCase {4, 5, true, 0, MultichoiceKind::LIS, 3, AloneInsufficientMessage, 31},
        CountCase {2, 3, false, 0, MultichoiceKind::MCE, 1, TooFewInOtherListsMessage(MultichoiceKind::MCE), 29},
        CountCase {
            3, 5, false, 4, MultichoiceKind::MCK, 2,
            "There are insufficient words in current list to set up\nthe Multichoice (German) exercise as per the "
            "options.\n\nProceeding with the default options.",
            63},
        CountCase {
            3, 5, false, 4, MultichoiceKind::MCE, 2,
            "There are insufficient words in this current list to set up\nthe Multichoice (English) exercise as per "
            "the options.\n\nProceeding with the default options.",
            29},
        CountCase {3, 5, false, 2, MultichoiceKind::MCE, 2, "", -1},
        CountCase {
            6, 1, false, 2, MultichoiceKind::LIS, 4,
            "There are insufficient words in other lists to setup\nthe Multichoice (Listening) exercise as per the "
            "options.\n\nProceeding with the default options.",
            31},
        CountCase {8, 0, false, 0, MultichoiceKind::MCK, 4, TooFewInOtherListsMessage(MultichoiceKind::MCK), 63}));
