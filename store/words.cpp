#include "words.h"

#include "binary_io.h"
#include "clock.h"
#include "data_root.h"
#include "fatal_error.h"
#include "registry_file.h"
#include "review_bound.h"
#include "store_files.h"
#include "word_files.h"

#include <algorithm>

namespace {

IdRegistry registry;

void SaveWordRegistry()
{
    WriteIdRegistry(WordRegistryPath(), registry);
}

// Reads a record, lets change() alter it and writes it back.
template <class Change>
void ChangeWord(std::int32_t id, Change change)
{
    WordRecord r;
    ReadWord(id, r);
    change(r);
    WriteWord(r, id);
}

}  // namespace

void LoadWordRegistry()
{
    registry = ReadIdRegistry(WordRegistryPath());
}

const std::vector<std::int32_t> &WordIds()
{
    return registry.Ids;
}

std::int32_t LastWordId()
{
    return registry.LastId;
}

static void Register(std::int32_t id)
{
    registry.LastId = std::max(registry.LastId, id);
    registry.Ids.push_back(id);
    SaveWordRegistry();
}

std::int32_t RegisterWordId()
{
    const std::int32_t id = NextFreeWordId(registry.LastId);
    Register(id);
    return id;
}

std::int32_t NextFreeWordId(std::int32_t after)
{
    std::int32_t id = after + 1;
    while (binio::FileExists(WordRecordPath(id))) ++id;
    return id;
}

void PrepareNewRecord(WordRecord &record, std::int32_t id)
{
    record.LearningState = StateWaiting;
    record.WindowProgress = 0;
    record.WordId = id;
}

std::int32_t CreateWord(WordRecord record, std::int32_t listId)
{
    // The record is on disk before the registry names it: a crash between leaves an unregistered
    // record (kept, and registered again by the repair), never a registered word without one.
    const std::int32_t id = NextFreeWordId(registry.LastId);
    PrepareNewRecord(record, id);
    binio::WriteNewFile(WordRecordPath(id), EncodeWordRecord(record));
    Register(id);
    if (listId != -1) AddWordToList(listId, id);
    return id;
}

void ReadWord(std::int32_t id, WordRecord &record)
{
    const std::string path = WordRecordPath(id);
    const auto bytes = binio::ReadFileRange(path, 0, WordRecord::Size);
    if (!bytes) throw DamagedRecord("ERROR: ReadWord \"" + path + "\" <Code 52> hFile = -1\nPlease contact Brixel Software" + RepairHint);
    std::string problem;
    if (bytes->size() != WordRecord::Size) {
        problem = "is damaged: " + std::to_string(bytes->size()) + " of " + std::to_string(WordRecord::Size) + " bytes.";
    } else {
        record = DecodeWordRecord(*bytes);
        if (const std::string what = storefiles::RecordProblem(record, id); !what.empty()) problem = "is damaged: it " + what + ".";
    }
    if (!problem.empty()) throw DamagedRecord("ERROR: ReadWord \"" + path + "\" " + problem + RepairHint);
}

WordRecord ReadWord(std::int32_t id)
{
    WordRecord r;
    ReadWord(id, r);
    return r;
}

std::int32_t ReadLearningState(std::int32_t id)
{
    const auto bytes = binio::ReadFileRange(WordRecordPath(id), WordRecord::LearningStateOffset, 4);
    // A missing or short record is reported by ReadWord.
    if (!bytes || bytes->size() != 4) return ReadWord(id).LearningState;
    return binio::GetInt32(*bytes, 0);
}

void WriteWord(WordRecord record, std::int32_t id, binio::Sync sync)
{
    record.WordId = id;
    // Before the record: a crash between leaves the bound lower than needed, never higher.
    if (record.LearningState > 1) LowerReviewBound(record.LearningState);
    binio::PatchFile(WordRecordPath(id), 0, EncodeWordRecord(record), sync);
}

std::int32_t DeleteWord(std::int32_t id)
{
    for (const std::int32_t listId : ListIds()) {
        const auto members = ReadListMembers(listId);
        const auto held = std::count(members.begin(), members.end(), id);
        for (std::ptrdiff_t i = 0; i < held; ++i) RemoveWordFromList(listId, id);
    }
    if (const auto it = std::find(registry.Ids.begin(), registry.Ids.end(), id); it != registry.Ids.end()) {
        registry.Ids.erase(it);
        SaveWordRegistry();
    }
    binio::RemoveFile(WordRecordPath(id));
    binio::RemoveFile(RecordingPath(id, false));
    binio::RemoveFile(RecordingPath(id, true));
    return static_cast<std::int32_t>(registry.Ids.size());
}

void ResetWordScores(std::int32_t id)
{
    bool uncompleted = false;
    ChangeWord(id, [&](WordRecord &r) {
        r.CorrectCount.fill(0);
        r.AskedCount.fill(0);
        if (r.LearningState == StateInWindow) return;
        // A waiting word still marked completed would be passed over by every refill.
        uncompleted = r.IsCompleted();
        r.LearningState = StateWaiting;
        r.ExerciseDone[DoneCompleted] = 0;
    });
    if (uncompleted) RecountCompletedWherever(id);
}

void AddAskedCount(std::int32_t id, int slot, std::int32_t n)
{
    ChangeWord(id, [&](WordRecord &r) { r.AskedCount.at(static_cast<std::size_t>(slot)) += n; });
}

void AddCorrectCount(std::int32_t id, int slot, std::int32_t n)
{
    ChangeWord(id, [&](WordRecord &r) { r.CorrectCount.at(static_cast<std::size_t>(slot)) += n; });
}

void SetExerciseDone(std::int32_t id, int slot, std::int32_t value)
{
    ChangeWord(id, [&](WordRecord &r) { r.ExerciseDone.at(static_cast<std::size_t>(slot)) = value; });
}

void SetAllExerciseDone(std::int32_t id, std::int32_t value)
{
    ChangeWord(id, [&](WordRecord &r) { r.ExerciseDone.fill(value); });
}

std::int32_t AdjustWindowProgress(std::int32_t id, std::int32_t code)
{
    WordRecord r;
    ReadWord(id, r);
    if (code == ProgressRead) return r.WindowProgress;
    if (code == ProgressClear) {
        r.WindowProgress = 0;
    } else if (code == ProgressClearAndComplete) {
        r.WindowProgress = 0;
        r.LearningState = NowSeconds32();
    } else {
        r.WindowProgress += code;
    }
    WriteWord(r, id);
    return r.WindowProgress;
}

void SetLearningState(std::int32_t id, std::int32_t state, std::int32_t progress)
{
    ChangeWord(id, [&](WordRecord &r) {
        r.LearningState = state;
        r.WindowProgress = progress;
    });
}

void AdjustListCount(std::int32_t id, std::int32_t delta)
{
    WordRecord r;
    ReadWord(id, r);
    if (delta < 0 && r.ListCount < 1) return;
    r.ListCount += delta;
    WriteWord(r, id);
}
