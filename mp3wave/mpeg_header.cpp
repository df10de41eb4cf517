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

}  // namespace

int MpegHeader::SampleRate() const
{
    return tables::kSampleRates[versionBit][samplingIndex];
}

int MpegHeader::Bitrate() const
{
    return tables::kBitrates[versionBit][layer - 1][bitrateIndex];
}

int MpegHeader::SideInfoSize() const
{
    if (versionBit)
        return mode == 3 ? 17 : 32;
    return mode == 3 ? 9 : 17;
}

int MpegHeader::FrameLength(std::uint32_t header)
{
    const int layer = 4 - Field(header, 17, 2);
    const int version = Field(header, 19, 1);
    const int rateIndex = Field(header, 12, 4);
    const int sampling = Field(header, 10, 2);
    if (layer == 4 || sampling == 3)
        return 0;
    const int bitrate = tables::kBitrates[version][layer - 1][rateIndex];
    if (bitrate == 0)
        return 0;
    const int rate = tables::kSampleRates[version][sampling];
    const int padding = Field(header, 9, 1);
    if (layer == 1)
        return (12 * bitrate * 1000 / rate + padding) * 4;
    const int factor = (layer == 3 && version == 0) ? 72 : 144;
    return factor * bitrate * 1000 / rate + padding;
}

void MpegHeader::Parse(std::uint32_t header)
{
    versionBit = Field(header, 19, 1);
    layer = 4 - Field(header, 17, 2);
    protectionBit = Field(header, 16, 1);
    bitrateIndex = Field(header, 12, 4);
    samplingIndex = Field(header, 10, 2);
    paddingBit = Field(header, 9, 1);
    mode = Field(header, 6, 2);
    modeExtension = Field(header, 4, 2);
    flags = Field(header, 2, 2);
    bound = mode == 1 ? modeExtension * 4 + 4 : 0;
    subbands = 32;
    if (layer == 2) {
        const int perChannel = Bitrate() / Channels();
        subbands = tables::LayerIIAllocTable(perChannel, SampleRate()).subbands;
        bound = std::min(bound, subbands);
    }
    bodySize = FrameLength(header) - 4;
    mainDataSize = 0;
    if (layer == 3)
        mainDataSize = std::max(0, bodySize - SideInfoSize() - (protectionBit ? 0 : 2));
}

bool MpegHeader::Read(MpegBitstream &stream)
{
    std::uint32_t header = 0;
    if (!stream.FindNextHeader(header))
        return false;
    if (first) {
        if (Field(header, 10, 2) == 3) {
            std::fputs("Unknown sample frequency!\n", stderr);
            reservedRate = true;
            return false;
        }
        stream.SetPattern(header);
        first = false;
    }
    Parse(header);
    if (!stream.ReadFrameBody(bodySize))
        return false;
    if (protectionBit == 0) {
        storedCrc = static_cast<std::uint16_t>(stream.GetBits(16));
        crc.Reset();
        crc.Add(header & 0xFFFF, 16);
    }
    return true;
}

}  // namespace wavforge
