#include "word_files.h"

#include "binary_io.h"
#include "clock.h"
#include "data_root.h"
#include "learning_list.h"
#include "registry_file.h"
#include "review_bound.h"
#include "store_host.h"
#include "words.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <array>

const char *const DeleteListQuestion = "Are you sure you want to delete this list?                             ";
const char *const DeleteListCheckBoxText = "Would you like to delete all words that are members of this List?";

namespace {

IdRegistry registry;

// A word file's header and members as one read.
struct WordFileContents {
    ListHeader header;
    std::vector<std::int32_t> members;
};

std::optional<WordFileContents> ReadWordFile(std::int32_t id)
{
    const auto bytes = binio::ReadFile(WordFilePath(id));
    if (!bytes) return std::nullopt;
    WordFileContents c;
    c.header = DecodeListHeader(*bytes);
    const std::size_t present = bytes->size() > ListHeader::Size ? (bytes->size() - ListHeader::Size) / 4 : 0;
    const std::size_t count = std::min<std::size_t>(c.header.MemberCount < 0 ? 0 : static_cast<std::size_t>(c.header.MemberCount), present);
    c.members.reserve(count);
    for (std::size_t i = 0; i < count; ++i) c.members.push_back(binio::GetInt32(*bytes, ListHeader::Size + 4 * i));
    return c;
}

// Writes the header and the members from the start of the file; bytes after them stay.
void WriteHeaderAndMembers(std::int32_t id, const ListHeader &header, const std::vector<std::int32_t> &members)
{
    binio::Bytes bytes(ListHeader::Size + 4 * members.size());
    const auto h = EncodeListHeader(header);
    std::copy(h.begin(), h.end(), bytes.begin());
    for (std::size_t i = 0; i < members.size(); ++i) binio::PutInt32(bytes, ListHeader::Size + 4 * i, members[i]);
    binio::PatchFile(WordFilePath(id), 0, bytes);
}

template <class Change>
void ChangeHeader(std::int32_t id, Change change)
{
    ListHeader h;
    if (!ReadListHeader(id, h)) return;
    change(h);
    WriteListHeader(id, h);
}

}  // namespace

void LoadListRegistry()
{
    registry = ReadIdRegistry(ListRegistryPath());
    ReadmitDueWordsEverywhere();
}

void WriteListRegistry()
{
    WriteIdRegistry(ListRegistryPath(), registry, 16);
}

const std::vector<std::int32_t> &ListIds()
{
    return registry.Ids;
}

std::int32_t LastListId()
{
    return registry.LastId;
}

std::pair<std::int32_t, std::int32_t> RegisterListId()
{
    ++registry.LastId;
    registry.Ids.push_back(registry.LastId);
    WriteListRegistry();
    return {registry.LastId, static_cast<std::int32_t>(registry.Ids.size())};
}

bool ReadListHeader(std::int32_t id, ListHeader &header)
{
    const auto bytes = binio::ReadFileRange(WordFilePath(id), 0, ListHeader::Size);
    if (!bytes) return false;
    header = DecodeListHeader(*bytes);
    return true;
}

void WriteListHeader(std::int32_t id, const ListHeader &header)
{
    binio::PatchFile(WordFilePath(id), 0, EncodeListHeader(header));
}

std::vector<std::int32_t> ReadListMembers(std::int32_t id)
{
    auto c = ReadWordFile(id);
    return c ? std::move(c->members) : std::vector<std::int32_t> {};
}

bool IsListMember(std::int32_t word, std::int32_t id)
{
    const auto members = ReadListMembers(id);
    return std::find(members.begin(), members.end(), word) != members.end();
}

const Holding &MembershipIndex::For(std::int32_t word)
{
    if (!built_) {
        built_ = true;
        for (const std::int32_t listId : registry.Ids) {
            for (const std::int32_t member : ReadListMembers(listId)) {
                auto &lists = holding_[member];
                if (!lists.empty() && lists.back().first == listId) ++lists.back().second;
                else lists.emplace_back(listId, 1);
            }
        }
    }
    static const Holding none;
    const auto it = holding_.find(word);
    return it == holding_.end() ? none : it->second;
}

Holding ListsHolding(std::int32_t word)
{
    return MembershipIndex().For(word);
}

std::u16string UniqueListName(std::u16string_view name)
{
    std::vector<std::u16string> taken;
    for (const std::int32_t listId : registry.Ids) {
        ListHeader h;
        if (ReadListHeader(listId, h)) taken.push_back(h.Name());
    }
    const auto isTaken = [&](const std::u16string &s) { return std::find(taken.begin(), taken.end(), s) != taken.end(); };
    std::u16string candidate(name.substr(0, ListHeader::MaxNameLength));
    for (int counter = 2; isTaken(candidate); ++counter) {
        // The counter always follows the given name; a long name gives way so the counter still fits.
        std::u16string suffix;
        for (const char ch : "_" + std::to_string(counter)) suffix += static_cast<char16_t>(ch);
        candidate = std::u16string(name.substr(0, ListHeader::MaxNameLength - suffix.size())) + suffix;
    }
    return candidate;
}

ListHeader NewListHeader(std::u16string_view name, std::int32_t isCustom, std::int32_t exerciseAlone,
                         std::int32_t windowSize)
{
    ListHeader h;
    h.WindowEnabled = 1;
    h.ConnectTarget = 6;
    h.ReviewInterval = 3;
    h.ReviewInDays = 0;
    h.ExerciseAlone = exerciseAlone;
    h.WindowSize = windowSize;
    h.Created = NowSeconds32();
    h.IsCustom = isCustom;
    h.ListNameLength = SetFieldText(h.ListName, UniqueListName(name));
    return h;
}

std::pair<std::int32_t, std::int32_t> CreateList(std::u16string_view name, std::int32_t isCustom,
                                                 std::int32_t exerciseAlone, std::int32_t windowSize)
{
    const ListHeader h = NewListHeader(name, isCustom, exerciseAlone, windowSize);
    // The file exists before the registry names it, so the registry never points at nothing.
    const std::int32_t id = registry.LastId + 1;
    binio::WriteNewFile(WordFilePath(id), EncodeListHeader(h));
    const auto result = RegisterListId();
    StoreWordFilesChanged();
    return result;
}

void AddWordToList(std::int32_t id, std::int32_t word)
{
    ListHeader h;
    if (!ReadListHeader(id, h)) return;
    const WordRecord r = ReadWord(word);
    if (r.IsCompleted()) ++h.CompletedCount;
    if (r.LearningState == StateInWindow) ++h.WindowCount;
    // A completed word held by no word file was not seen by the last readmission pass.
    if (r.LearningState > 1) LowerReviewBound(r.LearningState);
    const std::int32_t at = std::max(h.MemberCount, 0);
    // The member goes in first, so the header never counts an identifier that is not there.
    std::array<std::uint8_t, 4> idBytes {};
    binio::PutInt32(idBytes, 0, word);
    binio::PatchFile(WordFilePath(id), static_cast<std::int64_t>(ListHeader::Size) + 4 * static_cast<std::int64_t>(at), idBytes);
    h.MemberCount = at + 1;
    WriteListHeader(id, h);
}

void RemoveWordFromList(std::int32_t id, std::int32_t word)
{
    auto c = ReadWordFile(id);
    if (!c) return;
    const auto it = std::find(c->members.begin(), c->members.end(), word);
    if (it == c->members.end()) return;
    const WordRecord r = ReadWord(word);
    if (r.IsCompleted() && c->header.CompletedCount > 0) --c->header.CompletedCount;
    if (r.LearningState == StateInWindow && c->header.WindowCount > 0) --c->header.WindowCount;
    c->members.erase(it);
    c->header.MemberCount = static_cast<std::int32_t>(c->members.size());
    WriteHeaderAndMembers(id, c->header, c->members);
}

void SetExerciseAlone(std::int32_t id, std::int32_t value)
{
    ChangeHeader(id, [&](ListHeader &h) { h.ExerciseAlone = value; });
}

void ClearCompletedCount(std::int32_t id)
{
    ChangeHeader(id, [](ListHeader &h) { h.CompletedCount = 0; });
}

std::int32_t RecountCompleted(std::int32_t id)
{
    auto c = ReadWordFile(id);
    if (!c) return 0;
    std::int32_t count = 0;
    for (const std::int32_t word : c->members)
        if (ReadWord(word).IsCompleted()) ++count;
    if (count != c->header.CompletedCount) {
        c->header.CompletedCount = count;
        WriteListHeader(id, c->header);
    }
    return count;
}

void RecountCompletedWherever(std::int32_t word)
{
    for (const auto &[listId, times] : ListsHolding(word)) RecountCompleted(listId);
}

bool DeleteList(int position, bool ask, const DeleteListUi &ui)
{
    if (position < 0 || static_cast<std::size_t>(position) >= registry.Ids.size()) return false;
    bool deleteWords = true;
    if (ask) {
        const int result = ui.ask ? ui.ask(DeleteListQuestion, DeleteListCheckBoxText) : 1;
        const bool yes = result % 10 == 2 || result % 10 == -2;
        if (!yes) return false;
        deleteWords = std::abs(result) > 10;
    }
    const std::int32_t listId = registry.Ids[static_cast<std::size_t>(position)];
    const auto members = ReadListMembers(listId);
    const int n = static_cast<int>(members.size());
    if (deleteWords) {
        const bool showProgress = n > 10;
        if (showProgress && ui.beginProgress) ui.beginProgress("Deleting List:", n);
        for (int i = 0; i < n; ++i) {
            // A word held twice by the file is gone after its first deletion.
            if (binio::FileExists(WordRecordPath(members[static_cast<std::size_t>(i)])))
                DeleteWord(members[static_cast<std::size_t>(i)]);
            if (showProgress && ui.advanceProgress) ui.advanceProgress(i + 1);
        }
        if (showProgress && ui.endProgress) ui.endProgress();
    } else {
        for (const std::int32_t word : members) AdjustListCount(word, -1);
    }
    const auto it = std::find(registry.Ids.begin(), registry.Ids.end(), listId);
    if (it != registry.Ids.end()) registry.Ids.erase(it);
    WriteListRegistry();
    return true;
}

void ReloadListRegistry()
{
    registry = ReadIdRegistry(ListRegistryPath());
}
