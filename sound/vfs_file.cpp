#include "vfs_file.h"

#include <algorithm>
#include <fstream>

#include "byte_order.h"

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
    if (!s.in)
        return std::nullopt;
    s.in.seekg(0, std::ios::end);
    const auto size = static_cast<std::uint64_t>(s.in.tellg());
    s.in.seekg(0, std::ios::beg);
    std::uint8_t head[4];
    if (size < 4 || !s.in.read(reinterpret_cast<char *>(head), 4))
        return std::nullopt;
    // A truncated file delivers only what is there.
    const std::uint64_t present = size - 4;
    s.count = static_cast<std::uint32_t>(std::min<std::uint64_t>(ReadU32(head), present));
    return s;
}

}  // namespace

std::string SoundFilePath(const std::string &root, int wordId, bool example)
{
    return root + "snd/" + std::to_string(wordId) + (example ? "e.vfs" : ".vfs");
}

std::optional<std::uint32_t> ReadSoundFileCount(const std::string &path)
{
    auto s = OpenSound(path);
    if (!s)
        return std::nullopt;
    return s->count;
}

std::optional<SampleBytes> ReadSoundFile(const std::string &path)
{
    auto s = OpenSound(path);
    if (!s)
        return std::nullopt;
    SampleBytes bytes(s->count);
    if (s->count > 0 && !s->in.read(reinterpret_cast<char *>(bytes.data()), s->count))
        return std::nullopt;
    return bytes;
}

bool SaveSoundFile(const std::string &path, const SampleBytes &bytes)
{
    if (bytes.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::uint8_t head[4];
    WriteU32(head, static_cast<std::uint32_t>(bytes.size()));
    out.write(reinterpret_cast<const char *>(head), 4);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return true;
}

}  // namespace sound
