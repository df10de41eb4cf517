#include "verify_store.h"

#include "binary_io.h"
#include "list_header.h"
#include "registry_file.h"
#include "word_record.h"

#include <map>
#include <optional>
#include <set>

namespace {

std::string Slash(std::string root)
{
    if (!root.empty() && root.back() != '/') root += '/';
    return root;
}

void CheckRegistry(const IdRegistry &reg, const char *what, std::vector<std::string> &problems)
{
    std::set<std::int32_t> seen;
    for (const std::int32_t id : reg.Ids) {
        if (id < 1 || id > reg.LastId)
            problems.push_back(std::string(what) + " identifier " + std::to_string(id) + " is outside 1.." + std::to_string(reg.LastId));
        if (!seen.insert(id).second) problems.push_back(std::string(what) + " identifier " + std::to_string(id) + " is registered twice");
    }
}

}  // namespace

std::vector<std::string> VerifyStore(const std::string &rootIn)
{
    const std::string root = Slash(rootIn);
    std::vector<std::string> problems;
    const IdRegistry words = ReadIdRegistry(root + "data/words.vff");
    const IdRegistry lists = ReadIdRegistry(root + "data/lists.vff");
    CheckRegistry(words, "word", problems);
    CheckRegistry(lists, "word file", problems);

    std::map<std::int32_t, WordRecord> records;
    for (const std::int32_t id : words.Ids) {
        const std::string path = root + "data/" + std::to_string(id) + ".vfw";
        const auto bytes = binio::ReadFile(path);
        if (!bytes) {
            problems.push_back("word " + std::to_string(id) + " is registered but has no record file");
            continue;
        }
        if (bytes->size() != WordRecord::Size)
            problems.push_back("word " + std::to_string(id) + " record is " + std::to_string(bytes->size()) + " bytes");
        const WordRecord r = DecodeWordRecord(*bytes);
        if (r.WordId != id) problems.push_back("word " + std::to_string(id) + " record says WordId " + std::to_string(r.WordId));
        records.emplace(id, r);
    }

    std::map<std::int32_t, int> memberships;
    for (const std::int32_t listId : lists.Ids) {
        const std::string name = "word file " + std::to_string(listId);
        const auto bytes = binio::ReadFile(root + "data/" + std::to_string(listId) + ".vfl");
        if (!bytes || bytes->size() < ListHeader::Size) {
            problems.push_back(name + " is registered but its file is missing or short");
            continue;
        }
        const ListHeader h = DecodeListHeader(*bytes);
        if (h.MemberCount < 0 || ListHeader::Size + 4 * static_cast<std::size_t>(h.MemberCount) > bytes->size()) {
            problems.push_back(name + " counts " + std::to_string(h.MemberCount) + " members its file does not hold");
            continue;
        }
        int inWindow = 0, completed = 0;
        for (std::int32_t i = 0; i < h.MemberCount; ++i) {
            const std::int32_t word = binio::GetInt32(*bytes, ListHeader::Size + 4 * static_cast<std::size_t>(i));
            const auto it = records.find(word);
            if (it == records.end()) {
                problems.push_back(name + " holds word " + std::to_string(word) + ", which does not exist");
                continue;
            }
            ++memberships[word];
            if (it->second.LearningState == 0) ++inWindow;
            if (it->second.IsCompleted()) ++completed;
        }
        if (h.WindowCount != inWindow)
            problems.push_back(name + " WindowCount " + std::to_string(h.WindowCount) + " but " + std::to_string(inWindow) + " members in the learning list");
        if (h.CompletedCount != completed)
            problems.push_back(name + " CompletedCount " + std::to_string(h.CompletedCount) + " but " + std::to_string(completed) + " completed members");
    }

    for (const auto &[id, r] : records) {
        const int held = memberships.count(id) ? memberships[id] : 0;
        if (r.ListCount != held)
            problems.push_back("word " + std::to_string(id) + " ListCount " + std::to_string(r.ListCount) + " but held " + std::to_string(held) + " times");
    }
    return problems;
}
