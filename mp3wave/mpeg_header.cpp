#include "mpeg_header.h"

#include "mpeg_bitstream.h"
#include "mpeg_tables.h"

#include <algorithm>
#include <cstdio>

namespace wavforge {

namespace {

int Field(std::uint32_t header, int shift, int bits)
{
    return static_cast<int>((header >> shift) & ((1u << bits) - 1));
}

// 0 MPEG-2, 1 MPEG-1, 2 MPEG-2.5, -1 reserved.
int RateRowOf(std::uint32_t header)
{
    switch (Field(header, 19, 2)) {
    case 3: return 1;
    case 2: return 0;
    case 0: return 2;
    default: return -1;
    }
}

}  // namespace

int MpegHeader::PaddingSize(std::uint32_t header)
{
    return Field(header, 9, 1) * (Field(header, 17, 2) == 3 ? 4 : 1);
}

int MpegHeader::SampleRate() const
{
    return tables::kSampleRates[RateRow()][samplingIndex];
}

int MpegHeader::Bitrate() const
{
    return bitrateIndex ? tables::kBitrates[versionBit][layer - 1][bitrateIndex] : freeBitrate;
}

int MpegHeader::SideInfoSize() const
{
    if (versionBit) return mode == 3 ? 17 : 32;
    return mode == 3 ? 9 : 17;
}

int MpegHeader::SamplesPerFrame() const
{
    if (layer == 1) return 384;
    return layer == 3 && !versionBit ? 576 : 1152;
}

int MpegHeader::FrameLength(std::uint32_t header, int freeSize)
{
    const int layer = 4 - Field(header, 17, 2);
    const int row = RateRowOf(header);
    const int rateIndex = Field(header, 12, 4);
    const int sampling = Field(header, 10, 2);
    if ((header >> 21) != 0x7FF || layer == 4 || row < 0 || sampling == 3 || rateIndex == 15) return 0;
    const int padding = PaddingSize(header);
    if (rateIndex == 0) return freeSize > 0 ? freeSize + padding : 0;
    const int bitrate = tables::kBitrates[row == 1 ? 1 : 0][layer - 1][rateIndex];
    const int rate = tables::kSampleRates[row][sampling];
    if (layer == 1) return 12 * bitrate * 1000 / rate * 4 + padding;
    const int factor = (layer == 3 && row != 1) ? 72 : 144;
    return factor * bitrate * 1000 / rate + padding;
}

void MpegHeader::Parse(std::uint32_t header, int freeSize)
{
    raw = header;
    versionBit = Field(header, 19, 1);
    mpeg25 = Field(header, 20, 1) == 0;
    layer = 4 - Field(header, 17, 2);
    protectionBit = Field(header, 16, 1);
    bitrateIndex = Field(header, 12, 4);
    samplingIndex = Field(header, 10, 2);
    paddingBit = Field(header, 9, 1);
    mode = Field(header, 6, 2);
    modeExtension = Field(header, 4, 2);
    flags = Field(header, 2, 2);
    // The bit rate a free-format frame's length stands for: length = rate * samples / 8 / sample rate.
    freeBitrate = static_cast<int>(static_cast<long long>(freeSize) * 8 * SampleRate() / SamplesPerFrame() / 1000);
    bound = mode == 1 ? modeExtension * 4 + 4 : 0;
    subbands = 32;
    if (layer == 2) {
        const int perChannel = Bitrate() / Channels();
        subbands = tables::LayerIIAllocTable(versionBit == 0, perChannel, SampleRate()).subbands;
        bound = std::min(bound, subbands);
    }
    bodySize = FrameLength(header, freeSize) - 4;
    mainDataSize = 0;
    if (layer == 3) mainDataSize = std::max(0, bodySize - SideInfoSize() - (protectionBit ? 0 : 2));
}

bool MpegHeader::Read(MpegBitstream &stream)
{
    std::uint32_t header = 0;
    if (!stream.FindNextHeader(header)) return false;
    if (first) {
        if (Field(header, 10, 2) == 3) {
            std::fputs("Unknown sample frequency!\n", stderr);
            reservedRate = true;
            return false;
        }
        stream.SetPattern(header);
        first = false;
    }
    Parse(header, stream.FreeSize());
    if (!stream.ReadFrameBody(bodySize)) return false;
    if (protectionBit == 0) {
        storedCrc = static_cast<std::uint16_t>(stream.GetBits(16));
        crc.Reset();
        crc.Add(header & 0xFFFF, 16);
    }
    return true;
}

}  // namespace wavforge
