/*
 * Reads a data folder's files and collects what disagrees as StoreProblem entries. Each entry
 * point creates its own Checker, which carries the root and the problems found, so calls share no
 * state. The checks differ in reach: registries and word files, record sizes of one word file, a
 * full cross-check of records against memberships and counters, or repeated members only.
 */
#include "store_check.h"

#include "binary_io.h"
#include "data_root.h"
#include "list_header.h"
#include "registry_file.h"
#include "store_files.h"
#include "study_history.h"
#include "text_field.h"
#include "word_record.h"

#include <filesystem>
#include <map>
#include <set>

namespace {

// File names are appended straight to root, so it must end with a slash; the callers see to that
// with WithTrailingSlash.
struct Checker {
    std::string root;
    std::vector<StoreProblem> problems;

    void Add(const std::string &file, const std::string &what) { problems.push_back({file, what}); }

    // The registry, strict when it can be, else what can be read of it, so the rest is still checked.
    IdRegistry Registry(const std::string &file)
    {
        StrictRegistry strict = ReadIdRegistryStrict(root + file);
        if (strict.registry) return *strict.registry;
        // A missing registry is no problem as long as HoldsWords finds nothing in the folder
        // either; the result is then an empty registry.
        if (!binio::FileExists(root + file) && !storefiles::HoldsWords(root)) return {};
        Add(file, strict.problem);
        return ReadIdRegistry(root + file);
    }
};

}  // namespace

std::vector<StoreProblem> CheckStoreFiles(const std::string &rootIn)
{
    Checker c {WithTrailingSlash(rootIn), {}};
    // The returned registry is not needed here, only the problems the call adds.
    c.Registry(storefiles::WordRegistry);
    for (const std::int32_t listId : c.Registry(storefiles::ListRegistry).Ids) {
        const auto file = storefiles::ReadWordFileFile(c.root, listId);
        if (!file.problem.empty()) c.Add(storefiles::WordFileName(listId), file.problem);
    }
    return c.problems;
}

std::vector<StoreProblem> CheckMemberSizes(const std::string &rootIn, std::size_t position)
{
    Checker c {WithTrailingSlash(rootIn), {}};
    const StrictRegistry lists = ReadIdRegistryStrict(c.root + storefiles::ListRegistry);
    // A list registry that fails the strict read gives no problems here; CheckStoreFiles is the
    // one that reports it. The position counts entries in registry order and is not an identifier.
    if (!lists.registry || position >= lists.registry->Ids.size()) return {};
    const std::int32_t listId = lists.registry->Ids[position];
    for (const std::int32_t id : storefiles::ReadWordFileFile(c.root, listId).members) {
        const std::string name = storefiles::RecordName(id);
        std::error_code ec;
        // The error_code overload turns a missing record into a reported problem instead of an
        // exception.
        const auto size = std::filesystem::file_size(c.root + name, ec);
        if (ec)
            c.Add(storefiles::WordFileName(listId), "holds word " + std::to_string(id) + ", which has no record");
        else if (size < WordRecord::Size)
            c.Add(name, "is " + std::to_string(size) + " bytes; a word record is " + std::to_string(WordRecord::Size));
    }
    return c.problems;
}

std::vector<StoreProblem> CheckStore(const std::string &rootIn, CheckDepth depth)
{
    Checker c {WithTrailingSlash(rootIn), {}};
    const IdRegistry words = c.Registry(storefiles::WordRegistry);
    const IdRegistry lists = c.Registry(storefiles::ListRegistry);

    // Holds only registered records that could be read, so a member not found here is either
    // unregistered or unreadable.
    std::map<std::int32_t, WordRecord> records;
    for (const std::int32_t id : words.Ids) {
        const auto record = storefiles::ReadRecordFile(c.root, id);
        if (!record.problem.empty()) c.Add(storefiles::RecordName(id), record.problem);
        if (record.textLengthOutside && depth == CheckDepth::Thorough)
            c.Add(storefiles::RecordName(id), "has a text length outside its field");
        if (record.record) records.emplace(id, *record.record);
    }

    std::map<std::int32_t, int> memberships;
    for (const std::int32_t listId : lists.Ids) {
        const std::string name = storefiles::WordFileName(listId);
        const auto file = storefiles::ReadWordFileFile(c.root, listId);
        if (!file.problem.empty()) c.Add(name, file.problem);
        // Without a header there are no counters to compare, and the file's members do not enter
        // memberships.
        if (!file.header) continue;
        int inWindow = 0, completed = 0;
        for (const std::int32_t word : file.members) {
            const auto it = records.find(word);
            if (it == records.end()) {
                c.Add(name, "holds word " + std::to_string(word) + ", which has no readable record");
                continue;
            }
            // Counts listings, not word files: a word listed twice in one file and once in another
            // needs a ListCount of 3. The two counters below count repeated listings the same way.
            ++memberships[word];
            if (it->second.LearningState == StateInWindow) ++inWindow;
            if (it->second.IsCompleted()) ++completed;
        }
        // Members without a readable record were skipped above, so they count towards neither
        // total.
        if (file.header->WindowCount != inWindow)
            c.Add(name, "WindowCount " + std::to_string(file.header->WindowCount) + " but " + std::to_string(inWindow) +
                            " members in the learning list");
        if (file.header->CompletedCount != completed)
            c.Add(name, "CompletedCount " + std::to_string(file.header->CompletedCount) + " but " +
                            std::to_string(completed) + " completed members");
    }

    for (const auto &[id, r] : records) {
        // A word that no list holds has no map entry and is expected to have ListCount 0.
        const int held = memberships.count(id) ? memberships[id] : 0;
        if (r.ListCount != held)
            c.Add(storefiles::RecordName(id),
                  "ListCount " + std::to_string(r.ListCount) + " but held " + std::to_string(held) + " times");
        if (depth != CheckDepth::Thorough) continue;
        for (const bool example : {false, true}) {
            const bool present = binio::FileExists(storefiles::RecordingFile(c.root, id, example));
            const std::int32_t flag = example ? r.HasExampleSound : r.HasSound;
            // Reports both directions: a set flag without a recording, and a recording whose flag
            // is 0. Any nonzero flag counts as set.
            if ((flag != 0) != present)
                c.Add(storefiles::RecordName(id), std::string(example ? "HasExampleSound" : "HasSound") + " is " +
                                                      std::to_string(flag) + " but the recording is " +
                                                      (present ? "there" : "missing"));
        }
    }
    if (depth == CheckDepth::Thorough) {
        // Compares with the registered identifiers, not with records, so a registered but
        // unreadable record is not also called unregistered.
        const std::set<std::int32_t> registered(words.Ids.begin(), words.Ids.end());
        for (const std::int32_t id : storefiles::RecordIdsOnDisk(c.root))
            if (!registered.contains(id))
                c.Add(storefiles::RecordName(id), "a word record the word registry does not name");
    }
    if (depth == CheckDepth::Thorough) AddHistoryProblems(c.root, c.problems);
    return c.problems;
}

std::vector<StoreProblem> CheckStoreWarnings(const std::string &rootIn)
{
    Checker c {WithTrailingSlash(rootIn), {}};
    // The lenient read adds no problem for a damaged registry, as this function returns warnings
    // only.
    for (const std::int32_t listId : ReadIdRegistry(c.root + storefiles::ListRegistry).Ids) {
        std::map<std::int32_t, int> times;
        // Members 7, 9, 7 give counts of 2 for word 7 and 1 for word 9, so one warning names word
        // 7.
        for (const std::int32_t word : storefiles::ReadWordFileFile(c.root, listId).members) ++times[word];
        for (const auto &[word, n] : times) {
            if (n < 2) continue;
            std::string label = "word " + std::to_string(word);
            const auto read = storefiles::ReadRecordFile(c.root, word);
            // Without a decoded record the text comes from wordText; if that is empty too, the
            // label is just the number.
            if (const std::u16string text = read.record ? read.record->WordText() : read.wordText; !text.empty())
                label += " \"" + ToUtf8(text) + "\"";
            c.Add(storefiles::WordFileName(listId), "lists " + label + " " + std::to_string(n) + " times");
        }
    }
    return c.problems;
}
