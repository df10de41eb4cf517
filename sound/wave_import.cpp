#include "wave_import.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "binary_io.h"
#include "sound_format.h"
#include "wave_image.h"

namespace sound {

namespace {

// Offset just past the size field of the first "data" chunk found by a byte-wise search.
std::optional<std::uint64_t> FindDataStart(std::ifstream &in)
{
    in.clear();
    in.seekg(0, std::ios::beg);
    static const char kTag[] = "data";
    std::uint64_t offset = 0;
    std::size_t matched = 0;
    char c;
    while (in.get(c)) {
        if (c == kTag[matched]) {
            if (++matched == 4)
                return offset - 3 + 8;
        } else {
            matched = (c == kTag[0]) ? 1 : 0;
        }
        ++offset;
    }
    return std::nullopt;
}

}  // namespace

WaveImport ReadWaveFile(const std::string &path)
{
    WaveImport result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.status = WaveImportStatus::ReadError;
        return result;
    }
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0, std::ios::beg);

    std::uint8_t head[kWaveHeaderBytes];
    if (!in.read(reinterpret_cast<char *>(head), sizeof head) || std::memcmp(head + 8, "WAVE", 4) != 0) {
        result.status = WaveImportStatus::NotWave;
        return result;
    }
    if (binio::GetUInt32(head, 24) != kSampleRate || binio::GetUInt16(head, 22) != kChannels || binio::GetUInt16(head, 34) != kBitsPerSample) {
        result.status = WaveImportStatus::IncompatibleFormat;
        return result;
    }

    std::uint64_t start;
    std::uint64_t count;
    if (std::memcmp(head + 36, "data", 4) == 0) {
        start = kWaveHeaderBytes;
        count = binio::GetUInt32(head, 40);
    } else {
        const auto found = FindDataStart(in);
        if (!found || *found > fileSize) {
            result.status = WaveImportStatus::NoData;
            return result;
        }
        start = *found;
        count = fileSize - start;
    }
    // The chunk's own size is trusted only as far as the file reaches.
    count = std::min(count, fileSize - start);

    result.samples.resize(static_cast<std::size_t>(count));
    in.clear();
    in.seekg(static_cast<std::streamoff>(start), std::ios::beg);
    if (count > 0 && !in.read(reinterpret_cast<char *>(result.samples.data()), static_cast<std::streamsize>(count))) {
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
    case WaveImportStatus::Ok:
        return "";
    case WaveImportStatus::ReadError:
        return "File read error!.";
    case WaveImportStatus::NotWave:
        return "The selected file does not seem to be a WAVE file.";
    case WaveImportStatus::IncompatibleFormat:
        return "Incompatible WAVE file format.\n\nImported WAVE files must be: 22050MHz, 16 bit and Mono.";
    case WaveImportStatus::NoData:
        return "The selected WAVE file holds no sound data.";
    }
    return "";
}

}  // namespace sound
