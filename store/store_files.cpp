/*
 * Reads word records and word files by identifier straight from a data root and puts what is wrong
 * with them into a text, so one bad file does not stop a caller that goes through many. Decoded
 * values come back together with the problem, which lets the repair mend them instead of giving
 * the file up. Paths are plain joins of the root and a relative name, so the root has to end in a
 * slash. The listing functions go by file names alone and open none of the files.
 */
#include "store_files.h"

#include "binary_io.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace storefiles {
namespace {

// The length has to stay below the capacity of the field: with N = 200, 0 to 199 pass, while -1
// and 200 fail.
template <std::size_t N> bool LengthFits(std::int32_t length)
{
    return length >= 0 && static_cast<std::size_t>(length) < N;
}

std::vector<std::int32_t> IdsOnDisk(const std::string &root, const std::string &extension)
{
    std::vector<std::int32_t> ids;
    std::error_code ec;
    // With the error code, a data folder that cannot be opened gives an empty range, and so an
    // empty list, instead of an exception.
    for (const auto &entry : std::filesystem::directory_iterator(root + "data", ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(extension)) continue;
        const std::string stem = name.substr(0, name.size() - extension.size());
        std::int32_t id = 0;
        const auto [end, err] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
        // The number has to fill the whole stem: "12.vfw" gives 12, while "12a.vfw", "0.vfw" and a
        // number too large for 32 bits are passed over.
        if (err == std::errc() && end == stem.data() + stem.size() && id > 0) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The German word of a record too short to keep, when its field is there whole.
std::u16string ReadableWordText(const binio::Bytes &bytes)
{
    // The word's field ends at byte 424 (24 + 2 * 200). The caller passes fewer bytes than
    // TextsEnd, so the copy below fits, and what the file lacks stays zero.
    if (bytes.size() < 24 + 2 * 200) return {};
    std::array<std::uint8_t, WordRecord::Size> full {};
    std::copy(bytes.begin(), bytes.end(), full.begin());
    const WordRecord r = DecodeWordRecord(full);
    return LengthFits<200>(r.WordLength) ? r.WordText() : std::u16string();
}

}  // namespace

std::string RecordName(std::int32_t id)
{
    return "data/" + std::to_string(id) + ".vfw";
}
std::string WordFileName(std::int32_t id)
{
    return "data/" + std::to_string(id) + ".vfl";
}
std::string RecordingFile(const std::string &root, std::int32_t id, bool example)
{
    return root + "snd/" + std::to_string(id) + (example ? "e.vfs" : ".vfs");
}

std::string RecordProblem(const WordRecord &r, std::int32_t id)
{
    if (r.WordId != id) return "says it is word " + std::to_string(r.WordId);
    if (!IsValidLearningState(r.LearningState)) return "has LearningState " + std::to_string(r.LearningState);
    return {};
}

RecordRead ReadRecordFile(const std::string &root, std::int32_t id)
{
    const auto bytes = binio::ReadFile(root + RecordName(id));
    if (!bytes)
        return {std::nullopt, "is missing, though the word registry names word " + std::to_string(id), false, {}};
    const std::string sizeProblem =
        "is " + std::to_string(bytes->size()) + " bytes; a word record is " + std::to_string(WordRecord::Size);
    if (bytes->size() < WordRecord::TextsEnd) return {std::nullopt, sizeProblem, false, ReadableWordText(*bytes)};
    // A tail that is missing takes the values of a new record; bytes past the record are not its own.
    auto full = EncodeWordRecord(WordRecord {});
    std::copy_n(bytes->begin(), std::min(bytes->size(), full.size()), full.begin());
    RecordRead read {DecodeWordRecord(full), {}, false, {}};
    const WordRecord &r = *read.record;
    read.problem = RecordProblem(r, id);
    // What the content says comes first: the size is named only when the identifier and the
    // learning state are sound.
    if (read.problem.empty() && bytes->size() != WordRecord::Size) read.problem = sizeProblem;
    read.textLengthOutside = !LengthFits<200>(r.WordLength) || !LengthFits<200>(r.MeaningLength) ||
                             !LengthFits<100>(r.DescriptionLength) || !LengthFits<200>(r.ExampleLength) ||
                             !LengthFits<200>(r.ExampleMeaningLength);
    return read;
}

WordFileRead ReadWordFileFile(const std::string &root, std::int32_t id)
{
    WordFileRead read;
    const auto bytes = binio::ReadFile(root + WordFileName(id));
    if (!bytes) {
        read.problem = "is missing, though the list registry names word file " + std::to_string(id);
        return read;
    }
    if (bytes->size() < ListHeader::Size) {
        read.problem = "is " + std::to_string(bytes->size()) + " bytes, shorter than the " +
                       std::to_string(ListHeader::Size) + "-byte header";
        return read;
    }
    read.header = DecodeListHeader(*bytes);
    const ListHeader &h = *read.header;
    const std::size_t present = MembersPresent(bytes->size());
    const std::int32_t stated = h.MemberCount;
    // The first case that applies is the one told. A file that states 12 members and has room for
    // 10 "counts 12 members but holds 10", whatever its name looks like.
    if (stated < 0 || static_cast<std::size_t>(stated) > present)
        read.problem = "counts " + std::to_string(stated) + " members but holds " + std::to_string(present);
    // A garbled start of the header shows as a word file without a name.
    else if (!LengthFits<ListHeader::MaxNameLength + 1>(h.ListNameLength))
        read.problem = "has a name length of " + std::to_string(h.ListNameLength);
    else if (h.Name().empty())
        read.problem = "has no name";
    else if (h.IsCustom != 0 && h.IsCustom != 1)
        read.problem = "has IsCustom " + std::to_string(h.IsCustom);
    // Done even when a problem was found above: the repair keeps such a word file and needs its
    // members to set the counts right.
    read.members = DecodeMembers(*bytes, stated);
    return read;
}

std::vector<std::int32_t> RecordIdsOnDisk(const std::string &root)
{
    return IdsOnDisk(root, ".vfw");
}
std::vector<std::int32_t> WordFileIdsOnDisk(const std::string &root)
{
    return IdsOnDisk(root, ".vfl");
}
bool HoldsWords(const std::string &root)
{
    return !RecordIdsOnDisk(root).empty() || !WordFileIdsOnDisk(root).empty();
}

}  // namespace storefiles
