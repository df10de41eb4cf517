/*
 * Reads and writes recording files: a 4-byte count followed by the sample bytes. Both readers go
 * through OpenSound, which limits the count to the file's real size and leaves the stream at the
 * first sample. Saving builds the whole file in memory and writes it in one call.
 */
#include "vfs_file.h"

#include <cerrno>

#include <algorithm>
#include <fstream>

#include "binary_io.h"
#include "data_root.h"

namespace sound {

namespace {

struct OpenedSound {
    std::ifstream in;
    std::uint32_t count = 0;
};

std::optional<OpenedSound> OpenSound(const std::string &path)
{
    OpenedSound s;
    s.in.open(path, std::ios::binary);
    if (!s.in) return std::nullopt;
    s.in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(s.in.tellg());
    s.in.seekg(0, std::ios::beg);
    std::uint8_t head[4];
    if (size < 4 || !s.in.read(reinterpret_cast<char *>(head), 4)) return std::nullopt;
    // A truncated file delivers only what is there.
    const std::uint64_t present = size - 4;
    // A stored count of 1000 in a 504-byte file gives 500; a count of 300 there stays 300, and the
    // bytes behind it are ignored.
    s.count = static_cast<std::uint32_t>(std::min<std::uint64_t>(binio::GetUInt32(head, 0), present));
    return s;
}

}  // namespace

std::string SoundFilePath(const std::string &root, int wordId, bool example)
{
    return RecordingPathIn(root, wordId, example);
}

std::optional<std::uint32_t> ReadSoundFileCount(const std::string &path)
{
    auto s = OpenSound(path);
    if (!s) return std::nullopt;
    return s->count;
}

std::optional<SampleBytes> ReadSoundFile(const std::string &path)
{
    auto s = OpenSound(path);
    if (!s) return std::nullopt;
    SampleBytes bytes(s->count);
    // Needs the stream where OpenSound left it, just past the count; a short read yields nothing
    // rather than part of a recording.
    if (s->count > 0 && !s->in.read(reinterpret_cast<char *>(bytes.data()), s->count)) return std::nullopt;
    return bytes;
}

WriteResult SaveSoundFile(const std::string &path, const SampleBytes &bytes, binio::Sync sync)
{
    if (bytes.empty()) return WriteResult::Failed(path, ENODATA);
    // Replaced whole, so a crash never leaves half a recording.
    std::vector<std::uint8_t> file(4 + bytes.size());
    // The count covers the samples alone: 6 sample bytes make a 10-byte file that stores 6.
    binio::PutUInt32(file, 0, static_cast<std::uint32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), file.begin() + 4);
    // A batch's recordings are not read before it commits, and it syncs them all at once.
    return sync == binio::Sync::Later ? binio::WriteNewFile(path, file, sync) : binio::WriteFileAtomic(path, file);
}

}  // namespace sound
