// RepairStore (store_check.h): rebuilds the registries and the cached counts from the files on disk.
#include "store_check.h"

#include "binary_io.h"
#include "data_root.h"
#include "registry_file.h"
#include "store_files.h"
#include "study_history.h"
#include "text_field.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;

// One repair of one data root, meant for a single Run. The records are read and mended in memory
// first, the word files are then checked against them, and only after that are the records
// written, because their ListCount comes from the members just counted. The steps share records_,
// memberships_, dirty_ and lost_, and what they did or failed to do gathers in changes_, which Run
// returns.
class Repair {
public:
    explicit Repair(std::string root) : root_(std::move(root)) {}

    std::vector<std::string> Run()
    {
        RepairRecords();
        // Needs records_ filled: before RepairRecords, each member would seem to name no readable
        // record and be dropped from its word file.
        RepairWordFiles();
        WriteRecords();
        // Completion times may have come back with the records: the next start reads them all.
        Wrote(binio::RemoveFile(root_ + "data/review.due"));
        // The note is added only when the journal was there and its removal succeeded; a failed
        // removal has already been named by Wrote.
        if (binio::FileExists(root_ + "data/batch.journal") && Wrote(binio::RemoveFile(root_ + "data/batch.journal")))
            Note("data/batch.journal", "removed; the words of the unfinished import it named are kept");
        if (const auto cut = RepairStudyHistory(root_)) changes_.push_back(*cut);
        return changes_;
    }

private:
    void Note(const std::string &file, const std::string &what) { changes_.push_back(file + ": " + what); }
    // A write that failed is named among the changes (the repair goes on with the rest).
    bool Wrote(const WriteResult &r)
    {
        if (!r) changes_.push_back(r.Message());
        return r.Ok();
    }

    // Moves a file that cannot be read to damaged/, beside the data folder's other folders.
    void MoveToDamaged(const std::string &file, const std::string &why)
    {
        std::error_code ec;
        fs::create_directories(root_ + "damaged", ec);
        const std::string name = fs::path(file).filename().string();
        std::string target = root_ + "damaged/" + name;
        // A file moved by an earlier repair is not overwritten: when damaged/12.vfw is taken, the
        // next names tried are 12.vfw.2 and 12.vfw.3.
        for (int n = 2; fs::exists(target, ec); ++n) target = root_ + "damaged/" + name + "." + std::to_string(n);
        fs::rename(root_ + file, target, ec);
        Note(file, why + "; moved to " + target.substr(root_.size()));
    }

    void RepairRecords()
    {
        // The registry is read twice. This read gives the LastId to start from; the strict one
        // gives either a registry to compare with or the problem to tell.
        const IdRegistry old = ReadIdRegistry(root_ + storefiles::WordRegistry);
        const StrictRegistry strict = ReadIdRegistryStrict(root_ + storefiles::WordRegistry);
        IdRegistry rebuilt {old.LastId, {}};
        for (const std::int32_t id : storefiles::RecordIdsOnDisk(root_)) {
            // Raised before the record is read, so the identifier of a record moved to damaged/
            // stays used up too. With an old LastId of 40 and a file 57.vfw, the rebuilt one is
            // 57.
            rebuilt.LastId = std::max(rebuilt.LastId, id);  // identifiers are never handed out twice
            auto read = storefiles::ReadRecordFile(root_, id);
            if (!read.record) {
                std::string label = "word " + std::to_string(id);
                if (!read.wordText.empty()) label += " \"" + ToUtf8(read.wordText) + "\"";
                MoveToDamaged(storefiles::RecordName(id), label + ": " + read.problem);
                // Kept so that RepairWordFile can name the lost word, not just its number, when it
                // drops it from a word file.
                lost_.emplace(id, label);
                continue;
            }
            WordRecord &r = *read.record;
            // The file name decides which word this is: a record in 12.vfw that says it is word 21
            // becomes word 12, since registry and word files find it by that number.
            if (!read.problem.empty() || read.textLengthOutside) {
                // What makes a readable record garbled is set to a sound value; the texts stay.
                r.WordId = id;
                if (!IsValidLearningState(r.LearningState)) r.LearningState = StateWaiting;
                r.WordLength = ClampLength(r.WordLength, 200);
                r.MeaningLength = ClampLength(r.MeaningLength, 200);
                r.DescriptionLength = ClampLength(r.DescriptionLength, 100);
                r.ExampleLength = ClampLength(r.ExampleLength, 200);
                r.ExampleMeaningLength = ClampLength(r.ExampleMeaningLength, 200);
                Note(storefiles::RecordName(id),
                     (read.problem.empty() ? std::string("has a text length outside its field") : read.problem) +
                         "; mended");
                // Makes WriteRecords write this record even if its counts turn out right. A file
                // that was short or long gets its proper size that way.
                dirty_.insert(id);
            }
            records_.emplace(id, r);
            rebuilt.Ids.push_back(id);
        }
        // The comparison takes in the order as well: rebuilt.Ids is ascending, so a registry
        // naming the same words in another order is written anew.
        if (!strict.registry || strict.registry->Ids != rebuilt.Ids || strict.registry->LastId != rebuilt.LastId) {
            Wrote(WriteIdRegistry(root_ + storefiles::WordRegistry, rebuilt));
            Note(storefiles::WordRegistry,
                 (strict.registry ? std::string("did not match the records") : strict.problem) + "; rebuilt from " +
                     std::to_string(rebuilt.Ids.size()) + " word records");
        }
    }

    // Brings a length into the range that ReadRecordFile accepts: for a capacity of 200, -5
    // becomes 0 and 250 becomes 199.
    static std::int32_t ClampLength(std::int32_t length, std::int32_t capacity)
    {
        return std::clamp(length, 0, capacity - 1);
    }

    void RepairWordFiles()
    {
        const StrictRegistry strict = ReadIdRegistryStrict(root_ + storefiles::ListRegistry);
        IdRegistry lists {ReadIdRegistry(root_ + storefiles::ListRegistry).LastId, {}};
        // Deleted word files stay on disk, so the files are the source only when the registry is lost.
        const std::vector<std::int32_t> candidates =
            strict.registry ? strict.registry->Ids : storefiles::WordFileIdsOnDisk(root_);
        // Takes in word files the registry no longer names, so that a new one cannot get the
        // number of a file still on disk. With 1 and 3 in the registry and 5.vfl on disk, LastId
        // is at least 5, yet 5 is not listed again.
        for (const std::int32_t id : storefiles::WordFileIdsOnDisk(root_)) lists.LastId = std::max(lists.LastId, id);
        for (const std::int32_t id : candidates) {
            const std::string name = storefiles::WordFileName(id);
            auto read = storefiles::ReadWordFileFile(root_, id);
            // Only a missing header costs a word file its place in the registry. One with a header
            // and a problem stays listed and is mended by RepairWordFile.
            if (!read.header) {
                if (binio::FileExists(root_ + name))
                    MoveToDamaged(name, read.problem);
                else
                    Note(name, read.problem + "; dropped from the list registry");
                continue;
            }
            lists.Ids.push_back(id);
            RepairWordFile(id, *read.header, read.members, read.problem);
        }
        if (!strict.registry || strict.registry->Ids != lists.Ids || strict.registry->LastId != lists.LastId) {
            Wrote(WriteIdRegistry(root_ + storefiles::ListRegistry, lists, 16));
            Note(storefiles::ListRegistry,
                 (strict.registry ? std::string("named word files that cannot be read") : strict.problem) +
                     "; rebuilt with " + std::to_string(lists.Ids.size()) + " word files");
        }
    }

    void RepairWordFile(std::int32_t id, ListHeader h, std::vector<std::int32_t> members, const std::string &problem)
    {
        const std::string name = storefiles::WordFileName(id);
        std::vector<std::string> what;
        if (!problem.empty()) what.push_back(problem);
        std::string dropped;
        // The names are gathered before the erase below, which would leave nothing to name. A
        // member in neither map had no record file and appears by its number.
        for (const std::int32_t w : members) {
            if (records_.contains(w)) continue;
            const auto lost = lost_.find(w);
            dropped +=
                (dropped.empty() ? "" : ", ") + (lost == lost_.end() ? "word " + std::to_string(w) : lost->second);
        }
        if (std::erase_if(members, [&](std::int32_t w) { return !records_.contains(w); }) > 0)
            what.push_back("dropped the members that name no readable record: " + dropped);
        std::int32_t inWindow = 0, completed = 0;
        for (const std::int32_t w : members) {
            ++memberships_[w];
            // The lookup by [] relies on the erase above: for a member without a record it would
            // add an empty one to records_, and WriteRecords would then write that to disk.
            if (records_[w].LearningState == StateInWindow) ++inWindow;
            if (records_[w].IsCompleted()) ++completed;
        }
        // Sets a field and notes the change, as in "MemberCount 12 -> 9"; a field that is already
        // right leaves no trace.
        const auto fix = [&](std::int32_t &field, std::int32_t value, const char *label) {
            if (field == value) return;
            what.push_back(std::string(label) + " " + std::to_string(field) + " -> " + std::to_string(value));
            field = value;
        };
        if (h.Name().empty() || h.ListNameLength > static_cast<std::int32_t>(ListHeader::MaxNameLength)) {
            // The name is lost: the word file gets one the learner can see and change.
            h.ListNameLength = SetFieldText(h.ListName, u"Word File " + FromUtf8(std::to_string(id)));
            what.push_back("named \"" + ToUtf8(h.Name()) + "\"");
        }
        fix(h.IsCustom, h.IsCustom == 1 ? 1 : 0, "IsCustom");
        // Counts what is left after the erase: a header stating 12 with 10 members in the file,
        // one of them without a record, ends at 9.
        fix(h.MemberCount, static_cast<std::int32_t>(members.size()), "MemberCount");
        fix(h.WindowCount, inWindow, "WindowCount");
        fix(h.CompletedCount, completed, "CompletedCount");
        // A word file without a problem and with the right counts is not written at all.
        if (what.empty()) return;
        Wrote(binio::WriteFileAtomic(root_ + name, EncodeWordFile(h, members)));
        std::string line;
        for (const auto &w : what) line += (line.empty() ? "" : "; ") + w;
        Note(name, line);
    }

    void WriteRecords()
    {
        for (auto &[id, r] : records_) {
            std::vector<std::string> what;
            const auto fix = [&](std::int32_t &field, std::int32_t value, const char *label) {
                if (field == value) return;
                what.push_back(std::string(label) + " " + std::to_string(field) + " -> " + std::to_string(value));
                field = value;
            };
            // A word that is in no listed word file has no entry in memberships_, and its
            // ListCount becomes 0.
            fix(r.ListCount, memberships_.contains(id) ? memberships_[id] : 0, "ListCount");
            // The recordings on disk decide, not the flags: a deleted recording clears its flag
            // and one copied in sets it.
            fix(r.HasSound, binio::FileExists(storefiles::RecordingFile(root_, id, false)) ? 1 : 0, "HasSound");
            fix(r.HasExampleSound, binio::FileExists(storefiles::RecordingFile(root_, id, true)) ? 1 : 0,
                "HasExampleSound");
            if (what.empty() && !dirty_.contains(id)) continue;
            Wrote(binio::WriteFileAtomic(root_ + storefiles::RecordName(id), EncodeWordRecord(r)));
            // A record written only because it is in dirty_ already has its note from
            // RepairRecords.
            if (what.empty()) continue;
            std::string line;
            for (const auto &w : what) line += (line.empty() ? "" : "; ") + w;
            Note(storefiles::RecordName(id), line);
        }
    }

    std::string root_;
    std::vector<std::string> changes_;
    std::map<std::int32_t, WordRecord> records_;
    std::map<std::int32_t, int> memberships_;
    std::set<std::int32_t> dirty_;
    std::map<std::int32_t, std::string> lost_;  // records moved to damaged/, by the word's name
};

}  // namespace

std::vector<std::string> RepairStore(const std::string &root)
{
    // The slash matters because the paths are made by appending to the root directly.
    return Repair(WithTrailingSlash(root)).Run();
}
