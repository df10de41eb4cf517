#include "wave_import.h"

#include <cstring>
#include <fstream>
#include <optional>

#include "binary_io.h"
#include "sound_format.h"
#include "wave_image.h"

namespace sound {

namespace {

constexpr std::uint64_t kRiffHeaderBytes = 12;
constexpr std::uint64_t kChunkHeaderBytes = 8;
constexpr std::uint64_t kFmtBytes = 16;

// Where the samples are, and the format fields that decide whether they fit.
struct WaveLayout {
    std::uint32_t rate = 0;
    std::uint16_t channels = 0;
    std::uint16_t bits = 0;
    std::uint64_t dataStart = 0;
    std::uint64_t dataBytes = 0;  // as the file claims
};

class WaveReader {
public:
    explicit WaveReader(const std::string &path) : in_(path, std::ios::binary)
    {
        if (in_) {
            in_.seekg(0, std::ios::end);
            size_ = static_cast<std::uint64_t>(in_.tellg());
        }
    }

    bool open() const { return static_cast<bool>(in_); }
    std::uint64_t size() const { return size_; }

    bool Read(std::uint64_t offset, void *into, std::uint64_t bytes)
    {
        if (offset > size_ || bytes > size_ - offset) return false;
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
        return static_cast<bool>(in_.read(static_cast<char *>(into), static_cast<std::streamsize>(bytes)));
    }

    // Offset of the first "data" in the file, by looking at every byte.
    std::optional<std::uint64_t> Search()
    {
        in_.clear();
        in_.seekg(0, std::ios::beg);
        static const char kTag[] = "data";
        std::uint64_t offset = 0;
        std::size_t matched = 0;
        char c;
        while (in_.get(c)) {
            if (c == kTag[matched]) {
                if (++matched == 4) return offset - 3;
            } else {
                matched = (c == kTag[0]) ? 1 : 0;
            }
            ++offset;
        }
        return std::nullopt;
    }

private:
    std::ifstream in_;
    std::uint64_t size_ = 0;
};

enum class Walk { Found, NoData, Broken };

// Walks the chunk list after the RIFF header: chunks follow each other at their stated
// sizes, padded to even lengths. Broken when a chunk other than "data" runs past the end
// of the file or "fmt " is missing or comes after "data"; NoData when the whole list holds
// a format but no "data".
Walk WalkChunks(WaveReader &file, WaveLayout &layout)
{
    bool haveFmt = false;
    std::uint64_t at = kRiffHeaderBytes;
    // The pad byte of a last, odd chunk may be missing: at may pass the end by one.
    while (at <= file.size() && file.size() - at >= kChunkHeaderBytes) {
        std::uint8_t head[kChunkHeaderBytes];
        if (!file.Read(at, head, sizeof head)) return Walk::Broken;
        const std::uint64_t bytes = binio::GetUInt32(head, 4);
        const std::uint64_t body = at + kChunkHeaderBytes;
        if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFmt) return Walk::Broken;
            // Its own size decides; a size beyond the file's end is a cut-off file.
            layout.dataStart = body;
            layout.dataBytes = bytes;
            return Walk::Found;
        }
        if (bytes > file.size() - body) return Walk::Broken;
        if (std::memcmp(head, "fmt ", 4) == 0 && !haveFmt) {
            std::uint8_t fmt[kFmtBytes];
            if (bytes < kFmtBytes || !file.Read(body, fmt, sizeof fmt)) return Walk::Broken;
            layout.channels = binio::GetUInt16(fmt, 2);
            layout.rate = binio::GetUInt32(fmt, 4);
            layout.bits = binio::GetUInt16(fmt, 14);
            haveFmt = true;
        }
        at = body + bytes + (bytes & 1);
    }
    return haveFmt ? Walk::NoData : Walk::Broken;
}

// Files whose chunk list is broken are read as they always were: the format at the offsets
// of the canonical 44-byte header ...
WaveLayout FixedFormat(const std::uint8_t (&head)[kWaveHeaderBytes])
{
    WaveLayout layout;
    layout.channels = binio::GetUInt16(head, 22);
    layout.rate = binio::GetUInt32(head, 24);
    layout.bits = binio::GetUInt16(head, 34);
    return layout;
}

// ... and the samples after the first "data" anywhere in the file, to the end of the file.
bool SearchData(WaveReader &file, const std::uint8_t (&head)[kWaveHeaderBytes], WaveLayout &layout)
{
    if (std::memcmp(head + 36, "data", 4) == 0) {
        layout.dataStart = kWaveHeaderBytes;
        layout.dataBytes = binio::GetUInt32(head, 40);
        return true;
    }
    const auto found = file.Search();
    if (!found || file.size() - *found < kChunkHeaderBytes) return false;
    layout.dataStart = *found + kChunkHeaderBytes;
    layout.dataBytes = file.size() - layout.dataStart;
    return true;
}

bool InSoundFormat(const WaveLayout &layout)
{
    return layout.rate == kSampleRate && layout.channels == kChannels && layout.bits == kBitsPerSample;
}

}  // namespace

WaveImport ReadWaveFile(const std::string &path)
{
    WaveImport result;
    WaveReader file(path);
    if (!file.open()) {
        result.status = WaveImportStatus::ReadError;
        return result;
    }
    std::uint8_t head[kWaveHeaderBytes];
    if (!file.Read(0, head, sizeof head) || std::memcmp(head + 8, "WAVE", 4) != 0) {
        result.status = WaveImportStatus::NotWave;
        return result;
    }

    WaveLayout layout;
    const Walk walk = WalkChunks(file, layout);
    if (walk == Walk::Broken) layout = FixedFormat(head);
    if (!InSoundFormat(layout)) {
        result.status = WaveImportStatus::IncompatibleFormat;
        return result;
    }
    if (walk == Walk::NoData || (walk == Walk::Broken && !SearchData(file, head, layout))) {
        result.status = WaveImportStatus::NoData;
        return result;
    }
    if (layout.dataBytes == 0) {
        result.status = WaveImportStatus::NoData;
        return result;
    }
    if (layout.dataBytes > file.size() - layout.dataStart) {
        result.status = WaveImportStatus::Incomplete;
        return result;
    }

    result.samples.resize(static_cast<std::size_t>(layout.dataBytes));
    if (!file.Read(layout.dataStart, result.samples.data(), layout.dataBytes)) {
        result.samples.clear();
        result.status = WaveImportStatus::ReadError;
        return result;
    }
    result.status = WaveImportStatus::Ok;
    return result;
}

const char *WaveImportMessage(WaveImportStatus status)
{
    switch (status) {
    case WaveImportStatus::Ok: return "";
    case WaveImportStatus::ReadError: return "File read error!.";
    case WaveImportStatus::NotWave: return "The selected file does not seem to be a WAVE file.";
    case WaveImportStatus::IncompatibleFormat:
        return "Incompatible WAVE file format.\n\nImported WAVE files must be: 22050MHz, 16 bit and Mono.";
    case WaveImportStatus::NoData: return "The selected WAVE file holds no sound data.";
    case WaveImportStatus::Incomplete: return "The selected WAVE file is incomplete.";
    }
    return "";
}

}  // namespace sound
