/*
 * Keeps the words: a registry of identifiers held in memory and one record file per word, read
 * from disk at each use. Changes to a word read the whole record, alter it and write it back
 * through WriteWord, which also keeps the review bound low enough for completed words. New words
 * get their record before their registry entry. Deletion goes the other way, taking memberships
 * and registry entries out before the files move, under a journal that lets
 * FinishInterruptedDelete run the same steps again. Failed writes come back as WriteResult, while
 * an unreadable or damaged record throws DamagedRecord.
 */
#include "words.h"

#include "binary_io.h"
#include "clock.h"
#include "data_root.h"
#include "fatal_error.h"
#include "registry_file.h"
#include "store.h"
#include "review_bound.h"
#include "store_files.h"
#include "word_files.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

namespace {

IdRegistry &TheRegistry(Store &store)
{
    return store.words;
}

WriteResult SaveWordRegistry(Store &store)
{
    return WriteIdRegistry(WordRegistryPath(store), TheRegistry(store));
}

// Reads a record, lets change() alter it and writes it back.
template <class Change> WriteResult ChangeWord(Store &store, std::int32_t id, Change change)
{
    WordRecord r;
    // Throws for a missing or damaged record, so change() does not run on a default one and
    // nothing is written.
    ReadWord(store, id, r);
    change(r);
    return WriteWord(store, r, id);
}

}  // namespace

void LoadWordRegistry(Store &store)
{
    TheRegistry(store) = ReadIdRegistry(WordRegistryPath(store));
}

// The reference is to the live registry: registering or deleting words alters this vector, so copy
// it before a loop that does either.
const std::vector<std::int32_t> &WordIds(Store &store)
{
    return TheRegistry(store).Ids;
}

// Deleting words leaves LastId alone in memory, so the number of a deleted last word is not handed
// out again from there.
std::int32_t LastWordId(Store &store)
{
    return TheRegistry(store).LastId;
}

// Registers the identifier; on failure the registry in memory stays as it was on disk.
static WriteResult Register(Store &store, std::int32_t id)
{
    // A copy of the whole registry, because both LastId and Ids change below and must go back
    // together.
    const IdRegistry before = TheRegistry(store);
    TheRegistry(store).LastId = std::max(TheRegistry(store).LastId, id);
    TheRegistry(store).Ids.push_back(id);
    auto saved = SaveWordRegistry(store);
    if (!saved) TheRegistry(store) = before;
    return saved;
}

// Takes a number without writing a record for it. id is set before the save, so use it only when
// the result is a success.
WriteResult RegisterWordId(Store &store, std::int32_t &id)
{
    id = NextFreeWordId(store, TheRegistry(store).LastId);
    return Register(store, id);
}

std::int32_t NextFreeWordId(Store &store, std::int32_t after)
{
    // Numbers whose record file exists are passed over, so an unregistered record is not
    // overwritten: with after at 7 and files for 8 and 9, the result is 10.
    std::int32_t id = after + 1;
    while (binio::FileExists(WordRecordPath(store, id))) ++id;
    return id;
}

// Scores, exercise marks and ListCount stay as the caller filled them; only the state, the
// progress and the identifier are set afresh.
void PrepareNewRecord(WordRecord &record, std::int32_t id)
{
    record.LearningState = StateWaiting;
    record.WindowProgress = 0;
    record.WordId = id;
}

WriteResult CreateWord(Store &store, WordRecord record, std::int32_t listId, std::int32_t &id)
{
    // The record is on disk before the registry names it: a crash between leaves an unregistered
    // record (kept, and registered again by the repair), never a registered word without one.
    id = 0;
    const std::int32_t newId = NextFreeWordId(store, TheRegistry(store).LastId);
    PrepareNewRecord(record, newId);
    if (auto written = binio::WriteNewFile(WordRecordPath(store, newId), EncodeWordRecord(record)); !written)
        return written;
    if (auto registered = Register(store, newId); !registered) {
        // Not named anywhere yet: the record goes again, so nothing half-made stays.
        (void)binio::RemoveFile(WordRecordPath(store, newId));
        return registered;
    }
    id = newId;
    // The word already exists and id is set here, so a failure with a nonzero id means that the
    // word was made but not added to the list. A listId of -1 asks for no list.
    if (listId != -1) return AddWordToList(store, listId, newId);
    return {};
}

// Fills record or throws. When RecordProblem rejects the content, record has already been
// overwritten, so a caller that catches the exception must not go on using it.
void ReadWord(Store &store, std::int32_t id, WordRecord &record)
{
    const std::string path = WordRecordPath(store, id);
    const auto bytes = binio::ReadFileRange(path, 0, WordRecord::Size);
    if (!bytes)
        throw DamagedRecord("ERROR: ReadWord \"" + path + "\" <Code 52> hFile = -1\nPlease contact Brixel Software" +
                            RepairHint);
    std::string problem;
    // The size is checked before decoding, since the fields reach up to the last byte of the
    // record.
    if (bytes->size() != WordRecord::Size) {
        problem =
            "is damaged: " + std::to_string(bytes->size()) + " of " + std::to_string(WordRecord::Size) + " bytes.";
    } else {
        record = DecodeWordRecord(*bytes);
        if (const std::string what = storefiles::RecordProblem(record, id); !what.empty())
            problem = "is damaged: it " + what + ".";
    }
    if (!problem.empty()) throw DamagedRecord("ERROR: ReadWord \"" + path + "\" " + problem + RepairHint);
}

WordRecord ReadWord(Store &store, std::int32_t id)
{
    WordRecord r;
    ReadWord(store, id, r);
    return r;
}

// Reads just the four bytes of the state, without the checks ReadWord makes, so a value that
// IsValidLearningState would refuse comes back as it stands.
std::int32_t ReadLearningState(Store &store, std::int32_t id)
{
    const auto bytes = binio::ReadFileRange(WordRecordPath(store, id), WordRecord::LearningStateOffset, 4);
    // A missing or short record is reported by ReadWord.
    if (!bytes || bytes->size() != 4) return ReadWord(store, id).LearningState;
    return binio::GetInt32(*bytes, 0);
}

WriteResult WriteWord(Store &store, WordRecord record, std::int32_t id, binio::Sync sync)
{
    // The record takes the identifier of the file it goes to, whatever the caller's copy held.
    record.WordId = id;
    // Before the record: a crash between leaves the bound lower than needed, never higher.
    if (IsCompletedState(record.LearningState))
        if (auto lowered = LowerReviewBound(store, record.LearningState); !lowered) return lowered;
    return binio::PatchFile(WordRecordPath(store, id), 0, EncodeWordRecord(record), sync);
}

namespace {

std::string DeleteJournalPath(Store &store)
{
    return DataRoot(store) + "data/delete.journal";
}

// The journal: the word file being deleted (0: none), then the words being deleted.
binio::Bytes EncodeDelete(std::int32_t listId, const std::vector<std::int32_t> &ids)
{
    // Four bytes for the list and four per word: three words make 16 bytes, with the words at 4, 8
    // and 12.
    binio::Bytes bytes(4 + 4 * ids.size());
    binio::PutInt32(bytes, 0, listId);
    for (std::size_t i = 0; i < ids.size(); ++i) binio::PutInt32(bytes, 4 + 4 * i, ids[i]);
    return bytes;
}

// Every step can be run again: the next start runs them all from the journal when a delete was cut short.
WriteResult RunDelete(Store &store, std::int32_t listId, const std::vector<std::int32_t> &ids,
                      const std::function<void(int done)> &progress)
{
    const std::unordered_set<std::int32_t> gone(ids.begin(), ids.end());
    // The list being deleted is skipped because its own file is removed whole further down. With
    // no words given, memberships are not touched here.
    if (!gone.empty())
        if (auto r = RemoveMembersEverywhere(store, gone, listId); !r) return r;
    if (listId != 0)
        if (auto r = UnregisterList(store, listId); !r) return r;
    if (!gone.empty()) {
        const IdRegistry before = TheRegistry(store);
        std::erase_if(TheRegistry(store).Ids, [&](std::int32_t id) { return gone.contains(id); });
        // On a second run the words may be out of the registry already; then the size is unchanged
        // and the file is not written again.
        if (TheRegistry(store).Ids.size() != before.Ids.size()) {
            if (auto r = SaveWordRegistry(store); !r) {
                TheRegistry(store) = before;
                return r;
            }
        }
    }
    // Nothing names the files any longer: they move to the trash (emptied at the next start), and
    // one sync of each folder makes it last.
    const std::string trash = TrashFolder(store);
    if (!ids.empty()) {
        std::error_code ec;
        // The overload with an error code does not throw, and a trash folder that already exists
        // is no error.
        std::filesystem::create_directory(trash, ec);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (const std::string &path :
             {WordRecordPath(store, ids[i]), RecordingPath(store, ids[i], false), RecordingPath(store, ids[i], true)})
            if (auto r = binio::MoveInto(path, trash); !r) return r;
        // Counts finished words, not files, from 1 up to the number of ids. An empty function is
        // allowed, as FinishInterruptedDelete passes one.
        if (progress) progress(static_cast<int>(i + 1));
    }
    if (listId != 0)
        if (auto r = binio::RemoveFile(WordFilePath(store, listId)); !r) return r;
    if (!ids.empty())
        if (auto r = Then(binio::SyncFolderOf(WordRecordPath(store, ids.front())),
                          [&] { return binio::SyncFolderOf(RecordingPath(store, ids.front(), false)); });
            !r)
            return r;
    // The journal goes last: each earlier return leaves it in place, so the next start can finish
    // the delete.
    return binio::RemoveFile(DeleteJournalPath(store));
}

}  // namespace

// The journal is written before anything is changed. If that fails, nothing has been deleted; if a
// later step fails, the journal stays and the delete is still pending.
WriteResult DeleteWordsAndList(Store &store, std::int32_t listId, const std::vector<std::int32_t> &ids,
                               const std::function<void(int done)> &progress)
{
    if (auto noted = binio::WriteFileAtomic(DeleteJournalPath(store), EncodeDelete(listId, ids)); !noted) return noted;
    return RunDelete(store, listId, ids, progress);
}

WriteResult DeleteWords(Store &store, const std::vector<std::int32_t> &ids)
{
    return DeleteWordsAndList(store, 0, ids);
}

WriteResult DeleteWord(Store &store, std::int32_t id)
{
    return DeleteWords(store, {id});
}

// Without a journal there is nothing to finish, and that counts as success.
WriteResult FinishInterruptedDelete(Store &store)
{
    const auto bytes = binio::ReadFile(DeleteJournalPath(store));
    if (!bytes) return {};
    // Too short to hold even the list identifier, so no step can be taken from it and it is
    // dropped.
    if (bytes->size() < 4) return binio::RemoveFile(DeleteJournalPath(store));
    std::vector<std::int32_t> ids;
    // Takes whole groups of four bytes only: in 18 bytes the words at 4, 8 and 12 are read, and
    // the two bytes left over are ignored.
    for (std::size_t at = 4; at + 4 <= bytes->size(); at += 4) ids.push_back(binio::GetInt32(*bytes, at));
    // RunDelete edits the registries in memory, so they must hold the disk's content first; in an
    // empty one it would find no words to erase, and the file would go on naming them. The list
    // registry is reloaded without readmitting words, as some may be half deleted.
    LoadWordRegistry(store);
    ReloadListRegistry(store);
    return RunDelete(store, binio::GetInt32(*bytes, 0), ids, {});
}

WriteResult ResetWordScores(Store &store, std::int32_t id)
{
    bool uncompleted = false;
    auto written = ChangeWord(store, id, [&](WordRecord &r) {
        r.CorrectCount.fill(0);
        r.AskedCount.fill(0);
        // A word in the learning list keeps its state and progress; the return leaves only the
        // lambda, so its cleared scores are still written.
        if (r.LearningState == StateInWindow) return;
        // A waiting word still marked completed would be passed over by every refill.
        uncompleted = r.IsCompleted();
        r.LearningState = StateWaiting;
        r.ExerciseDone[DoneCompleted] = 0;
    });
    // The recount comes after the write because it counts from the stored records, and only when a
    // completed mark was really taken away.
    if (written && uncompleted) return RecountCompletedWherever(store, id);
    return written;
}

WriteResult AddAskedCount(Store &store, std::int32_t id, int slot, std::int32_t n)
{
    // at() throws for a slot outside 0 to 19; a negative slot turns into a huge index and is
    // caught too.
    return ChangeWord(store, id, [&](WordRecord &r) { r.AskedCount.at(static_cast<std::size_t>(slot)) += n; });
}

WriteResult AddCorrectCount(Store &store, std::int32_t id, int slot, std::int32_t n)
{
    return ChangeWord(store, id, [&](WordRecord &r) { r.CorrectCount.at(static_cast<std::size_t>(slot)) += n; });
}

WriteResult SetExerciseDone(Store &store, std::int32_t id, int slot, std::int32_t value)
{
    return ChangeWord(store, id, [&](WordRecord &r) { r.ExerciseDone.at(static_cast<std::size_t>(slot)) = value; });
}

WriteResult SetAllExerciseDone(Store &store, std::int32_t id, std::int32_t value)
{
    // Fills all twenty slots, DoneCompleted among them, so a value of 1 also makes IsCompleted()
    // true. The completed counts in the list headers are not updated here.
    return ChangeWord(store, id, [&](WordRecord &r) { r.ExerciseDone.fill(value); });
}

std::int32_t ReadWindowProgress(Store &store, std::int32_t id)
{
    return ReadWord(store, id).WindowProgress;
}

// Any code but the three named ones is an amount to add. value holds the old progress until the
// write succeeds: from 3 with 2 added it becomes 5, or stays 3 when the write fails.
WriteResult AdjustWindowProgress(Store &store, std::int32_t id, std::int32_t code, std::int32_t &value)
{
    WordRecord r;
    ReadWord(store, id, r);
    value = r.WindowProgress;
    if (code == ProgressRead) return {};
    if (code == ProgressClear) {
        r.WindowProgress = 0;
    } else if (code == ProgressClearAndComplete) {
        r.WindowProgress = 0;
        // The present time serves as the completed state, so WriteWord lowers the review bound for
        // it. The DoneCompleted mark is not set here.
        r.LearningState = NowSeconds32(store);
    } else {
        r.WindowProgress += code;
    }
    auto written = WriteWord(store, r, id);
    if (written) value = r.WindowProgress;
    return written;
}

// Both fields change in one write, so the state is not stored without its progress. A completion
// moment given as state passes through the review bound in WriteWord.
WriteResult SetLearningState(Store &store, std::int32_t id, std::int32_t state, std::int32_t progress)
{
    return ChangeWord(store, id, [&](WordRecord &r) {
        r.LearningState = state;
        r.WindowProgress = progress;
    });
}

WriteResult AdjustListCount(Store &store, std::int32_t id, std::int32_t delta)
{
    WordRecord r;
    ReadWord(store, id, r);
    // Taking one from a count of 0 writes nothing and still reports success.
    if (delta < 0 && r.ListCount < 1) return {};
    r.ListCount += delta;
    return WriteWord(store, r, id);
}
