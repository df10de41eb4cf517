#include "xfz_inflate.h"

#include "binary_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace exchange {
namespace {

constexpr std::size_t Slice = 1 << 20;

// A file that no other process can find, removed when its descriptor closes.
int UnnamedFile(const std::string &folder)
{
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    std::string name = folder + "/.inflating-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
    return fd;
}

}  // namespace

InflatedXfz DecompressXfz(const ByteSource &compressed, const std::string &folder)
{
    InflatedXfz result;
    const int fd = UnnamedFile(folder.empty() ? "." : folder);
    if (fd < 0) {
        result.writeError = std::strerror(errno);
        return result;
    }
    auto file = FileSource::Adopt(fd);

    const std::uint64_t size = compressed.Size();
    std::uint64_t limit = std::min<std::uint64_t>(XfzInflateBound * size, std::numeric_limits<std::uint32_t>::max());
    z_stream z {};
    if (inflateInit(&z) != Z_OK) return result;
    std::vector<std::uint8_t> in(static_cast<std::size_t>(std::min<std::uint64_t>(size, Slice)));
    std::vector<std::uint8_t> out(Slice);
    std::uint64_t produced = 0;  // written to the file
    std::uint64_t fed = 0;
    bool lengthKnown = false;
    int status = Z_OK;
    while (status != Z_STREAM_END && produced <= limit) {
        if (z.avail_in == 0 && fed < size) {
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(size - fed, in.size()));
            if (!compressed.Read(fed, std::span(in).first(n))) break;
            z.next_in = in.data();
            z.avail_in = static_cast<uInt>(n);
            fed += n;
        }
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        const std::size_t made = out.size() - z.avail_out;
        if (!lengthKnown && produced == 0 && made >= 4) {
            // The XFL's own length: any byte past it would make the file corrupted anyway.
            limit = std::min<std::uint64_t>(limit, binio::GetUInt32(out, 0));
            lengthKnown = true;
        }
        // Nothing past the limit reaches the disk; the count alone tells the stream is too long.
        const auto keep = static_cast<std::size_t>(std::min<std::uint64_t>(made, limit - std::min(limit, produced)));
        if (!binio::WriteAllAt(fd, std::span(out).first(keep), static_cast<std::int64_t>(produced))) {
            result.writeError = std::strerror(errno);
            break;
        }
        produced += made;
        // Z_BUF_ERROR: no input left and nothing more to give, so the stream is cut short.
        if (status != Z_OK && status != Z_STREAM_END) break;
    }
    inflateEnd(&z);
    if (status == Z_STREAM_END && produced <= limit && result.writeError.empty() && file->Refresh())
        result.xfl = std::move(file);
    return result;
}

}  // namespace exchange
