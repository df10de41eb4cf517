/*
 * Keeps the registry of word files and the files themselves, each a header followed by its member
 * list. The registry lives in store.lists and must be loaded before the rest is used; a change to
 * it is written at once and taken back in memory when the write fails. Changes to the header alone
 * are patched in place, while changes to the members replace the whole file and move the header's
 * counts along with them. A word's own ListCount is not touched by adding or removing members
 * here. The functions that change one word file take an unreadable one as nothing to do and return
 * success.
 */
#include "word_files.h"

#include "binary_io.h"
#include "clock.h"
#include "data_root.h"
#include "learning_list.h"
#include "registry_file.h"
#include "store.h"
#include "review_bound.h"
#include "store_host.h"
#include "words.h"

#include <algorithm>
#include <optional>
#include <array>
#include <unordered_map>

const char *const DeleteListQuestion = "Are you sure you want to delete this list?                             ";
const char *const DeleteListCheckBoxText = "Would you like to delete all words that are members of this List?";

namespace {

IdRegistry &TheRegistry(Store &store)
{
    return store.lists;
}

// A word file's header and members as one read.
struct WordFileContents {
    ListHeader header;
    std::vector<std::int32_t> members;
};

// The header is decoded first because its MemberCount tells DecodeMembers how many identifiers to
// take.
std::optional<WordFileContents> ReadWordFile(Store &store, std::int32_t id)
{
    const auto bytes = binio::ReadFile(WordFilePath(store, id));
    if (!bytes) return std::nullopt;
    WordFileContents c;
    c.header = DecodeListHeader(*bytes);
    c.members = DecodeMembers(*bytes, c.header.MemberCount);
    return c;
}

// Replaces the word file whole: a member list spans several pages, which an in-place write could tear.
WriteResult WriteHeaderAndMembers(Store &store, std::int32_t id, const ListHeader &header,
                                  const std::vector<std::int32_t> &members)
{
    return binio::WriteFileAtomic(WordFilePath(store, id), EncodeWordFile(header, members));
}

// Reads the header, lets change edit it and writes it back without touching the members. A header
// that cannot be read is success with nothing written.
template <class Change> WriteResult ChangeHeader(Store &store, std::int32_t id, Change change)
{
    ListHeader h;
    if (!ReadListHeader(store, id, h)) return {};
    change(h);
    return WriteListHeader(store, id, h);
}

// Takes one member out of a word file's contents, keeping the header's counts.
void DropMember(WordFileContents &c, std::vector<std::int32_t>::iterator at, const WordRecord &r)
{
    // The counts stop at zero, so a header that was already too low does not turn negative.
    if (r.IsCompleted() && c.header.CompletedCount > 0) --c.header.CompletedCount;
    if (r.LearningState == StateInWindow && c.header.WindowCount > 0) --c.header.WindowCount;
    // The erase invalidates the caller's iterators from this position on; RemoveMembersEverywhere
    // works out its own again from an index.
    c.members.erase(at);
    c.header.MemberCount = static_cast<std::int32_t>(c.members.size());
}

}  // namespace

// Besides loading the registry this runs the readmission pass over the word files, so it can write
// and can fail. ReloadListRegistry is the load alone.
WriteResult LoadListRegistry(Store &store)
{
    TheRegistry(store) = ReadIdRegistry(ListRegistryPath(store));
    return ReadmitDueWordsEverywhere(store);
}

WriteResult WriteListRegistry(Store &store)
{
    return WriteIdRegistry(ListRegistryPath(store), TheRegistry(store), 16);
}

const std::vector<std::int32_t> &ListIds(Store &store)
{
    return TheRegistry(store).Ids;
}

std::int32_t LastListId(Store &store)
{
    return TheRegistry(store).LastId;
}

// Hands out LastId + 1: with LastId 7 the new identifier is 8. When the write fails, the copy
// taken before puts memory back in step with the file, but id has been set all the same, so the
// caller must look at the result first.
WriteResult RegisterListId(Store &store, std::int32_t &id)
{
    const IdRegistry before = TheRegistry(store);
    ++TheRegistry(store).LastId;
    TheRegistry(store).Ids.push_back(TheRegistry(store).LastId);
    id = TheRegistry(store).LastId;
    auto written = WriteListRegistry(store);
    if (!written) TheRegistry(store) = before;
    return written;
}

// An identifier that is not registered is success without a write. LastId stays as it is, so the
// identifier is not given to a later word file. The word file itself is left alone.
WriteResult UnregisterList(Store &store, std::int32_t id)
{
    const auto it = std::find(TheRegistry(store).Ids.begin(), TheRegistry(store).Ids.end(), id);
    if (it == TheRegistry(store).Ids.end()) return {};
    const IdRegistry before = TheRegistry(store);
    TheRegistry(store).Ids.erase(std::find(TheRegistry(store).Ids.begin(), TheRegistry(store).Ids.end(), id));
    auto written = WriteListRegistry(store);
    if (!written) TheRegistry(store) = before;
    return written;
}

// On false, header keeps what the caller had in it.
bool ReadListHeader(Store &store, std::int32_t id, ListHeader &header)
{
    const auto bytes = binio::ReadFileRange(WordFilePath(store, id), 0, ListHeader::Size);
    if (!bytes) return false;
    header = DecodeListHeader(*bytes);
    return true;
}

WriteResult WriteListHeader(Store &store, std::int32_t id, const ListHeader &header)
{
    return binio::PatchFile(WordFilePath(store, id), 0, EncodeListHeader(header));
}

// An unreadable word file gives the same empty result as one without members.
std::vector<std::int32_t> ReadListMembers(Store &store, std::int32_t id)
{
    auto c = ReadWordFile(store, id);
    return c ? std::move(c->members) : std::vector<std::int32_t> {};
}

bool IsListMember(Store &store, std::int32_t word, std::int32_t id)
{
    const auto members = ReadListMembers(store, id);
    return std::find(members.begin(), members.end(), word) != members.end();
}

// The first call reads every registered word file and later calls answer from the map, so one
// index suits many words. It does not notice changes made to word files after that first call;
// take a new index then. The reference returned for a held word points into the index and lives no
// longer than it.
const Holding &MembershipIndex::For(std::int32_t word)
{
    if (!built_) {
        built_ = true;
        for (const std::int32_t listId : TheRegistry(store_).Ids) {
            for (const std::int32_t member : ReadListMembers(store_, listId)) {
                auto &lists = holding_[member];
                // The files are read one after another, so an entry for the current file can only
                // be the last one. A word twice in file 3 and once in file 5 ends as (3, 2), (5,
                // 1).
                if (!lists.empty() && lists.back().first == listId)
                    ++lists.back().second;
                else
                    lists.emplace_back(listId, 1);
            }
        }
    }
    static const Holding none;
    const auto it = holding_.find(word);
    return it == holding_.end() ? none : it->second;
}

// The result has to be a copy, since the index it comes from ends with this statement. Each call
// reads all word files again; for many words keep a MembershipIndex instead.
Holding ListsHolding(Store &store, std::int32_t word)
{
    return MembershipIndex(store).For(word);
}

// Compares against the names in the registered word files, exactly and with case; a file whose
// header cannot be read does not take part. With "Animals" and "Animals_2" taken, "Animals"
// becomes "Animals_3".
std::u16string UniqueListName(Store &store, std::u16string_view name)
{
    std::vector<std::u16string> taken;
    for (const std::int32_t listId : TheRegistry(store).Ids) {
        ListHeader h;
        if (ReadListHeader(store, listId, h)) taken.push_back(h.Name());
    }
    const auto isTaken = [&](const std::u16string &s) {
        return std::find(taken.begin(), taken.end(), s) != taken.end();
    };
    std::u16string candidate(name.substr(0, ListHeader::MaxNameLength));
    for (int counter = 2; isTaken(candidate); ++counter) {
        // The counter always follows the given name; a long name gives way so the counter still fits.
        std::u16string suffix;
        for (const char ch : "_" + std::to_string(counter)) suffix += static_cast<char16_t>(ch);
        candidate = std::u16string(name.substr(0, ListHeader::MaxNameLength - suffix.size())) + suffix;
    }
    return candidate;
}

// Only builds the header and writes nothing. The name is unique among the word files registered at
// this moment, so the file should be registered before another name is chosen.
ListHeader NewListHeader(Store &store, std::u16string_view name, std::int32_t isCustom, std::int32_t exerciseAlone,
                         std::int32_t windowSize)
{
    ListHeader h;
    h.WindowEnabled = 1;
    h.ConnectTarget = 6;
    h.ReviewInterval = 3;
    h.ReviewInDays = 0;
    h.ExerciseAlone = exerciseAlone;
    h.WindowSize = windowSize;
    h.Created = NowSeconds32(store);
    h.IsCustom = isCustom;
    h.ListNameLength = SetFieldText(h.ListName, UniqueListName(store, name));
    return h;
}

WriteResult CreateList(Store &store, std::u16string_view name, std::int32_t isCustom, std::int32_t exerciseAlone,
                       std::int32_t windowSize, std::int32_t &id)
{
    id = 0;
    const ListHeader h = NewListHeader(store, name, isCustom, exerciseAlone, windowSize);
    // The file exists before the registry names it, so the registry never points at nothing.
    const std::int32_t newId = TheRegistry(store).LastId + 1;
    if (auto written = binio::WriteNewFile(WordFilePath(store, newId), EncodeListHeader(h)); !written) return written;
    std::int32_t registered = 0;
    // RegisterListId also takes LastId + 1, and nothing changes the registry in between, so the
    // identifier it gives is the one the file was written under. On failure the file is removed
    // again and id stays 0.
    if (auto r = RegisterListId(store, registered); !r) {
        (void)binio::RemoveFile(WordFilePath(store, newId));
        return r;
    }
    id = registered;
    StoreWordFilesChanged(store);
    return {};
}

// Does not check whether the word is already a member: adding it again appends it again and counts
// it again. Raising the word's ListCount is left to the caller.
WriteResult AddWordToList(Store &store, std::int32_t id, std::int32_t word)
{
    auto c = ReadWordFile(store, id);
    if (!c) return {};
    const WordRecord r = ReadWord(store, word);
    if (r.IsCompleted()) ++c->header.CompletedCount;
    if (r.LearningState == StateInWindow) ++c->header.WindowCount;
    // A completed word held by no word file was not seen by the last readmission pass.
    if (IsCompletedState(r.LearningState))
        if (auto lowered = LowerReviewBound(store, r.LearningState); !lowered) return lowered;
    // Reached only once the review bound is lowered; had that failed, the word file would still be
    // as it was.
    c->members.push_back(word);
    c->header.MemberCount = static_cast<std::int32_t>(c->members.size());
    return WriteHeaderAndMembers(store, id, c->header, c->members);
}

// Takes out the first occurrence only, so a word held twice is still a member afterwards. A word
// that is not a member is success without a write.
WriteResult RemoveWordFromList(Store &store, std::int32_t id, std::int32_t word)
{
    auto c = ReadWordFile(store, id);
    if (!c) return {};
    const auto it = std::find(c->members.begin(), c->members.end(), word);
    if (it == c->members.end()) return {};
    DropMember(*c, it, ReadWord(store, word));
    return WriteHeaderAndMembers(store, id, c->header, c->members);
}

// Removes what a failed RemoveMembersEverywhere left beside the word files; passes the failure on.
static WriteResult DropTemporaries(Store &store, const std::vector<std::int32_t> &lists, WriteResult failure)
{
    for (const std::int32_t listId : lists) (void)binio::RemoveFile(WordFilePath(store, listId) + ".tmp");
    return failure;
}

// Takes out every occurrence of the words. Their records must still exist when this runs, because
// DropMember needs each word's state to correct the header's counts. skipList names a word file to
// leave unchanged.
WriteResult RemoveMembersEverywhere(Store &store, const std::unordered_set<std::int32_t> &words, std::int32_t skipList)
{
    // Every changed file is written beside its old one, all are synced at once, then renamed over.
    std::vector<std::int32_t> changed;
    // A word held by several files is read from disk once and its record reused.
    std::unordered_map<std::int32_t, WordRecord> records;
    for (const std::int32_t listId : TheRegistry(store).Ids) {
        if (listId == skipList) continue;
        auto c = ReadWordFile(store, listId);
        if (!c) continue;
        bool any = false;
        for (auto it = c->members.begin(); it != c->members.end();) {
            if (!words.contains(*it)) {
                ++it;
                continue;
            }
            auto [rec, fresh] = records.try_emplace(*it);
            if (fresh) rec->second = ReadWord(store, *it);
            // The position is kept as an index because the erase invalidates the iterator. After
            // removing index 2, index 2 is the next member, so the loop does not step forward.
            const auto at = it - c->members.begin();
            DropMember(*c, it, rec->second);
            it = c->members.begin() + at;
            any = true;
        }
        if (!any) continue;
        // Listed before the write, so that DropTemporaries also removes what a failed write left.
        changed.push_back(listId);
        if (auto r = binio::WriteNewFile(WordFilePath(store, listId) + ".tmp", EncodeWordFile(c->header, c->members),
                                         binio::Sync::Later);
            !r)
            return DropTemporaries(store, changed, r);
    }
    if (changed.empty()) return {};
    // The new contents must be on the disk before any rename, or a crash could leave a word file's
    // name on data that never got there.
    if (auto r = binio::SyncFileSystem(DataRoot(store)); !r) return DropTemporaries(store, changed, r);
    // A failure part of the way leaves the files already renamed in their new form; only the
    // remaining temporaries are dropped.
    for (const std::int32_t listId : changed)
        if (auto r = binio::Rename(WordFilePath(store, listId) + ".tmp", WordFilePath(store, listId)); !r)
            return DropTemporaries(store, changed, r);
    return binio::SyncFolderOf(WordFilePath(store, changed.front()));
}

WriteResult SetExerciseAlone(Store &store, std::int32_t id, std::int32_t value)
{
    return ChangeHeader(store, id, [&](ListHeader &h) { h.ExerciseAlone = value; });
}

WriteResult ClearCompletedCount(Store &store, std::int32_t id)
{
    return ChangeHeader(store, id, [](ListHeader &h) { h.CompletedCount = 0; });
}

// Counts per occurrence, as AddWordToList does: a completed word held twice adds two. The header
// is written only when the count differs.
WriteResult RecountCompleted(Store &store, std::int32_t id)
{
    auto c = ReadWordFile(store, id);
    if (!c) return {};
    std::int32_t count = 0;
    for (const std::int32_t word : c->members)
        if (ReadWord(store, word).IsCompleted()) ++count;
    if (count == c->header.CompletedCount) return {};
    c->header.CompletedCount = count;
    return WriteListHeader(store, id, c->header);
}

// A file holding the word several times appears once in the holding, so it is recounted once.
WriteResult RecountCompletedWherever(Store &store, std::int32_t word)
{
    for (const auto &[listId, times] : ListsHolding(store, word))
        if (auto r = RecountCompleted(store, listId); !r) return r;
    return {};
}

// position is an index into the registry, not an identifier; one out of range, like a refusal,
// returns success with deleted false, so the result alone does not tell whether the list went.
// Without ask the member words are deleted too.
WriteResult DeleteList(Store &store, int position, bool ask, const DeleteListUi &ui, bool &deleted)
{
    deleted = false;
    if (position < 0 || static_cast<std::size_t>(position) >= TheRegistry(store).Ids.size()) return {};
    bool deleteWords = true;
    if (ask) {
        // With no ask callback the answer is No and nothing is deleted.
        const MessageAnswer answer =
            ui.ask ? ui.ask(DeleteListQuestion, DeleteListCheckBoxText) : MessageAnswer {MessageButton::No};
        if (!answer.Agreed()) return {};
        deleteWords = answer.ticked;
    }
    const std::int32_t listId = TheRegistry(store).Ids[static_cast<std::size_t>(position)];
    auto members = ReadListMembers(store, listId);
    const int n = static_cast<int>(members.size());
    const bool showProgress = deleteWords && n > 10;
    if (showProgress && ui.beginProgress) ui.beginProgress("Deleting List:", n);
    WriteResult done;
    if (deleteWords) {
        // A word held twice by the file is deleted once.
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
        done = DeleteWordsAndList(store, listId, members, [&](int step) {
            if (showProgress && ui.advanceProgress) ui.advanceProgress(step);
        });
    } else {
        // Duplicates stay in here on purpose of the count: a word held twice by the file loses two
        // from its ListCount.
        for (const std::int32_t word : members)
            if (done = AdjustListCount(store, word, -1); !done) break;
        // The word file goes only after every count was lowered; the empty list of words keeps the
        // words themselves.
        if (done) done = DeleteWordsAndList(store, listId, {});
    }
    // Also reached after a failure, so a progress display that was begun is ended.
    if (showProgress && ui.endProgress) ui.endProgress();
    deleted = done.Ok();
    return done;
}

// Picks up a registry file that was replaced on disk, as a batch commit does by renaming. No
// readmission pass follows, so this writes nothing.
void ReloadListRegistry(Store &store)
{
    TheRegistry(store) = ReadIdRegistry(ListRegistryPath(store));
}
