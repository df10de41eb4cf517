// Word files and the list registry.
#include "binary_io.h"
#include "store.h"
#include "store_fixture.h"

#include <filesystem>
#include <optional>

namespace {

using WordFilesTest = StoreTest;

// Tests the files that hold word lists and the registry that names them, from creation and naming
// through membership and counts to deletion. Each test acts through the store's functions and then
// reads headers, members, file sizes or raw bytes back. A list's header keeps counts that depend
// on its words' records, so membership changes come in pairs: one call for the list and one for
// the word's own ListCount. The deletion test is driven by a table of answers to the confirmation
// question.
std::u16string NameOf(std::int32_t list)
{
    ListHeader h;
    ReadListHeader(CurrentStore(), list, h);
    return h.Name();
}

TEST_F(WordFilesTest, CreateListFillsTheHeaderAndRefreshes)
{
    clock.now = 1600000000;
    // The three numbers come back as IsCustom 1, ExerciseAlone 0 and WindowSize 7. The connect
    // target and the review settings checked below are defaults filled in by the function.
    const auto [id, count] = CreateList(CurrentStore(), u"Tiere", 1, 0, 7);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(refreshes, 1);
    const ListHeader h = Header(id);
    EXPECT_EQ(h.Name(), u"Tiere");
    EXPECT_EQ(h.IsCustom, 1);
    EXPECT_EQ(h.ExerciseAlone, 0);
    EXPECT_EQ(h.WindowSize, 7);
    EXPECT_EQ(h.WindowEnabled, 1);
    EXPECT_EQ(h.ConnectTarget, 6);
    EXPECT_EQ(h.ReviewInterval, 3);
    EXPECT_EQ(h.ReviewInDays, 0);
    EXPECT_EQ(h.Created, 1600000000);
    EXPECT_EQ(h.MemberCount, 0);
    // With no members the file is the header alone, 416 bytes; each member adds 4.
    EXPECT_EQ(std::filesystem::file_size(WordFilePath(CurrentStore(), id)), 416u);
}

TEST_F(WordFilesTest, NamesAreMadeUnique)
{
    const std::int32_t a = CreateList(CurrentStore(), u"Animals", 0, 1, 0).first;
    const std::int32_t b = CreateList(CurrentStore(), u"Animals", 0, 1, 0).first;
    const std::int32_t c = CreateList(CurrentStore(), u"Animals", 0, 1, 0).first;
    const std::int32_t d = CreateList(CurrentStore(), u"Animals_2", 0, 1, 0).first;
    EXPECT_EQ(NameOf(a), u"Animals");
    EXPECT_EQ(NameOf(b), u"Animals_2");
    EXPECT_EQ(NameOf(c), u"Animals_3");
    // The wanted name is taken as a whole, so its own "_2" is not counted up to "_3"; a new
    // counter goes behind it.
    EXPECT_EQ(NameOf(d), u"Animals_2_2");

    // Long names are cut to 99 characters, and the counter still fits behind a cut name.
    const std::u16string longName(120, u'x');
    const std::int32_t e = CreateList(CurrentStore(), longName, 0, 1, 0).first;
    const std::int32_t f = CreateList(CurrentStore(), longName, 0, 1, 0).first;
    EXPECT_EQ(NameOf(e), std::u16string(99, u'x'));
    // 97 characters and the two of "_2" make 99, so the numbered name keeps to the same limit.
    EXPECT_EQ(NameOf(f), std::u16string(97, u'x') + u"_2");
    EXPECT_EQ(Header(f).ListNameLength, 99);
}

TEST_F(WordFilesTest, MembershipKeepsTheCounts)
{
    // Four members with a learning list of two: words[0] and words[1] are in it, words[2] and
    // words[3] wait.
    const auto [list, words] = MakeList(4, 2);
    EXPECT_EQ(Header(list).WindowCount, 2);
    EXPECT_TRUE(IsListMember(CurrentStore(), words[3], list));
    EXPECT_FALSE(IsListMember(CurrentStore(), 999, list));

    // A completed word in the learning list lowers both counts when it leaves.
    SetExerciseDone(CurrentStore(), words[0], DoneCompleted, 1);
    // Setting the flag changes the word's record only; the header's CompletedCount follows when
    // the list is recounted.
    RecountCompleted(CurrentStore(), list);
    EXPECT_EQ(Header(list).CompletedCount, 1);
    const auto lengthBefore = std::filesystem::file_size(WordFilePath(CurrentStore(), list));
    RemoveWordFromList(CurrentStore(), list, words[0]);
    // Removing a word from a list leaves the word's own ListCount alone, so the caller lowers it
    // to keep the two in step.
    AdjustListCount(CurrentStore(), words[0], -1);
    EXPECT_EQ(Header(list).CompletedCount, 0);
    EXPECT_EQ(Header(list).WindowCount, 1);

    // The file is written whole: it holds exactly the header and the remaining members.
    RemoveWordFromList(CurrentStore(), list, words[3]);
    AdjustListCount(CurrentStore(), words[3], -1);
    // Two members of 4 bytes each are gone, hence 8 bytes less.
    EXPECT_EQ(std::filesystem::file_size(WordFilePath(CurrentStore(), list)), lengthBefore - 8);
    EXPECT_EQ(ReadListMembers(CurrentStore(), list), (std::vector<std::int32_t> {words[1], words[2]}));
    EXPECT_EQ(Header(list).MemberCount, 2);
}

TEST_F(WordFilesTest, RecountWritesOnlyOnChange)
{
    const auto [list, words] = MakeList(2, 2);
    // The file time is set to a known old value, which a write would replace. Finding it unchanged
    // proves that nothing was written.
    std::filesystem::last_write_time(WordFilePath(CurrentStore(), list), std::filesystem::file_time_type {});
    // The result is true although the file stays untouched, so it means that nothing failed, not
    // that something changed.
    EXPECT_TRUE(Wrote(RecountCompleted(CurrentStore(), list)));
    EXPECT_EQ(std::filesystem::last_write_time(WordFilePath(CurrentStore(), list)), std::filesystem::file_time_type {});
    EXPECT_TRUE(Wrote(SetExerciseDone(CurrentStore(), words[1], DoneCompleted, 1)));
    EXPECT_TRUE(Wrote(RecountCompleted(CurrentStore(), list)));
    EXPECT_EQ(Header(list).CompletedCount, 1);
    ClearCompletedCount(CurrentStore(), list);
    EXPECT_EQ(Header(list).CompletedCount, 0);
    RecountCompleted(CurrentStore(), list);
    SetExerciseAlone(CurrentStore(), list, 0);
    EXPECT_EQ(Header(list).ExerciseAlone, 0);
}

// One row of the table: the size of the list, the answer given and what must follow from it.
struct DeleteCase {
    int members;
    std::optional<MessageAnswer> answer;  // none: not asked
    bool expectDeleted;
    bool expectWordsGone;
    bool expectProgress;
};

class DeleteListTest : public StoreTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteListTest, FollowsTheAnswer)
{
    const DeleteCase c = GetParam();
    const auto [list, words] = MakeList(c.members, 3, u"Doomed");
    const auto [other, otherCount] = CreateList(CurrentStore(), u"Keeper", 0, 1, 0);
    // words[0] is now in both lists and words[1] in Doomed alone, so the checks can tell a shared
    // word from one that becomes an orphan.
    AddWordToList(CurrentStore(), other, words[0]);
    AdjustListCount(CurrentStore(), words[0], 1);

    std::vector<int> steps;
    int asked = 0;
    std::string question;
    DeleteListUi ui {
        [&](const std::string &q, const std::string &) {
            ++asked;
            question = q;
            // An empty answer must not be dereferenced. It is not, because the same has_value()
            // tells DeleteList whether to ask at all.
            return *c.answer;
        },
        [&](const std::string &title, int total) {
            EXPECT_EQ(title, "Deleting List:");
            EXPECT_EQ(total, c.members);
        },
        [&](int step) { steps.push_back(step); },
        [] {},
    };
    // The 0 is a position in the registry, not an identifier, since those start at 1. It picks
    // Doomed, which was created first.
    EXPECT_EQ(DeleteList(CurrentStore(), 0, c.answer.has_value(), ui), c.expectDeleted);
    EXPECT_EQ(asked, c.answer ? 1 : 0);
    if (asked) {
        EXPECT_EQ(question, std::string("Are you sure you want to delete this list?") + std::string(29, ' '));
    }
    EXPECT_EQ(ListIds(CurrentStore()).size(), c.expectDeleted ? 1u : 2u);
    EXPECT_EQ(binio::FileExists(WordRecordPath(CurrentStore(), words[1])), !c.expectWordsGone);
    // The progress window gets one step for each member, or none at all for the short list.
    EXPECT_EQ(static_cast<int>(steps.size()), c.expectProgress ? c.members : 0);
    if (c.expectDeleted && !c.expectWordsGone) {
        EXPECT_EQ(ReadWord(CurrentStore(), words[1]).ListCount, 0);  // an orphan now
        EXPECT_EQ(ReadWord(CurrentStore(), words[0]).ListCount, 1);  // still held by Keeper
    }
    // Deleting the words as well takes them out of other lists too: Keeper loses words[0] though
    // it was not the list being deleted.
    if (c.expectWordsGone) {
        EXPECT_TRUE(ReadListMembers(CurrentStore(), other).empty());
    }
}

// The tick counts only together with Yes: the last row has it set with No, and nothing is deleted.
INSTANTIATE_TEST_SUITE_P(
    Answers, DeleteListTest,
    ::testing::Values(
        DeleteCase {5, MessageAnswer {MessageButton::Yes, true}, true, true, false},  // 5 members: no progress window
        DeleteCase {11, MessageAnswer {MessageButton::Yes, true}, true, true, true},  // 11 members: progress window
        DeleteCase {11, std::nullopt, true, true, true},                              // not asked: as yes, ticked
        DeleteCase {5, MessageAnswer {MessageButton::Yes}, true, false, false},       // words stay, orphans appear
        DeleteCase {5, MessageAnswer {MessageButton::No}, false, false, false},
        DeleteCase {5, MessageAnswer {MessageButton::Closed}, false, false, false},
        DeleteCase {5, MessageAnswer {MessageButton::No, true}, false, false, false}));

TEST_F(WordFilesTest, RegistryHeldInMemoryMatchesTheFile)
{
    CreateList(CurrentStore(), u"A", 0, 1, 0);
    CreateList(CurrentStore(), u"B", 0, 1, 0);
    const auto bytes = binio::ReadFile(ListRegistryPath(CurrentStore()));
    ASSERT_TRUE(bytes);
    // The size is asserted first, because the reads below go up to byte 16. The file is four
    // 32-bit values: two leading 2s, then the identifiers 1 and 2 in order of creation.
    ASSERT_EQ(bytes->size(), 16u);
    EXPECT_EQ(binio::GetInt32(*bytes, 0), 2);
    EXPECT_EQ(binio::GetInt32(*bytes, 4), 2);
    EXPECT_EQ(binio::GetInt32(*bytes, 8), 1);
    EXPECT_EQ(binio::GetInt32(*bytes, 12), 2);
}

}  // namespace
