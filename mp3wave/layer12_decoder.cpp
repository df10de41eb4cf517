#include "layer12_decoder.h"

#include "channel_router.h"
#include "layer12_subband.h"
#include "mpeg_bitstream.h"
#include "mpeg_header.h"
#include "mpeg_tables.h"

#include <algorithm>

namespace wavforge {

namespace {

// The requantised fraction of code c out of n levels: (2c - (n - 1)) / n.
inline float Dequantise(unsigned code, int levels)
{
    // The code becomes signed before the subtraction, which would otherwise wrap below the
    // midpoint. With 3 levels, codes 0, 1 and 2 give -2/3, 0 and 2/3.
    return static_cast<float>(2 * static_cast<int>(code) - (levels - 1)) / static_cast<float>(levels);
}

// The first subband whose two channels share their samples. Without joint stereo (mode 1) it
// equals the subband count, so no subband below that count is shared.
int BoundOf(const MpegHeader &header)
{
    if (header.Channels() == 1) return 0;
    return header.mode == 1 ? std::min(header.bound, header.subbands) : header.subbands;
}

// Reads an allocation field into the checksum as it goes.
unsigned ReadChecked(MpegBitstream &stream, MpegHeader &header, int bits)
{
    const unsigned v = stream.GetBits(bits);
    header.crc.Add(v, bits);
    return v;
}

bool ChecksumMatches(const MpegHeader &header)
{
    // A set protection bit means the frame carries no checksum, so there is nothing to compare.
    return header.protectionBit != 0 || header.crc.Value() == header.storedCrc;
}

// Feeds one sample position of every subband into the router.
void Emit(LayerSubband *subbands, int count, int channels, int index, const ChannelRouter &router, WaveOutput &out)
{
    // Zeroed so that subbands from count up to 31 are silent.
    float first[32] = {};
    float second[32] = {};
    for (int sb = 0; sb < count; ++sb) {
        const LayerSubband &s = subbands[sb];
        first[sb] = s.sample[0][index];
        second[sb] = s.sample[1][index];
    }
    router.Step(first, channels == 2 ? second : nullptr, out);
}

}  // namespace

bool DecodeLayerI(MpegHeader &header, MpegBitstream &stream, const ChannelRouter &router, WaveOutput &out)
{
    const int channels = header.Channels();
    const int bound = BoundOf(header);
    LayerSubband subbands[32];
    for (int sb = 0; sb < 32; ++sb) {
        LayerSubband &s = subbands[sb];
        s.kind = LayerSubband::KindFor(channels, sb, bound);
        for (int ch = 0; ch < s.CodedChannels(); ++ch) {
            const unsigned a = ReadChecked(stream, header, 4);
            // The field holds one less than the sample width: 1 means 2 bits and 14 means 15 bits.
            s.allocation[ch] = a == 0 || a == 15 ? 0 : static_cast<int>(a) + 1;  // 15 is forbidden
        }
        // The shared allocation is copied because the scale-factor and scaling loops look it up
        // per output channel.
        if (s.kind == LayerSubband::Kind::Intensity) s.allocation[1] = s.allocation[0];
    }
    if (!ChecksumMatches(header)) return false;
    for (LayerSubband &s : subbands)
        for (int ch = 0; ch < s.OutputChannels(); ++ch)
            if (s.allocation[ch]) s.scale[ch][0] = tables::kScaleFactors[stream.GetBits(6)];
    // Twelve steps of 32 subbands make 384 samples per channel.
    for (int step = 0; step < 12; ++step) {
        for (LayerSubband &s : subbands) {
            for (int ch = 0; ch < s.CodedChannels(); ++ch) {
                const int bits = s.allocation[ch];
                s.sample[ch][0] = bits ? Dequantise(stream.GetBits(bits), (1 << bits) - 1) : 0.0f;
            }
            // Copied before scaling, so that each channel gets only its own scale factor.
            if (s.kind == LayerSubband::Kind::Intensity) s.sample[1][0] = s.sample[0][0];
            for (int ch = 0; ch < s.OutputChannels(); ++ch) s.sample[ch][0] *= s.allocation[ch] ? s.scale[ch][0] : 0.0f;
        }
        Emit(subbands, 32, channels, 0, router, out);
    }
    return true;
}

bool DecodeLayerII(MpegHeader &header, MpegBitstream &stream, const ChannelRouter &router, WaveOutput &out)
{
    const int channels = header.Channels();
    // The table depends on the bit rate per channel, so a stereo frame at 128 kbit/s is looked up
    // as 64.
    const tables::AllocTable &table =
        tables::LayerIIAllocTable(header.versionBit == 0, header.Bitrate() / channels, header.SampleRate());
    const int count = table.subbands;
    const int bound = BoundOf(header);
    LayerSubband subbands[32];
    for (int sb = 0; sb < count; ++sb) {
        LayerSubband &s = subbands[sb];
        s.kind = LayerSubband::KindFor(channels, sb, bound);
        for (int ch = 0; ch < s.CodedChannels(); ++ch)
            s.allocation[ch] = static_cast<int>(ReadChecked(stream, header, table.allocBits[sb]));
        if (s.kind == LayerSubband::Kind::Intensity) s.allocation[1] = s.allocation[0];
    }
    // A separate pass, because the selectors follow the allocations of all subbands in the stream.
    // They count towards the checksum; the scale factors after them do not.
    for (int sb = 0; sb < count; ++sb)
        for (int ch = 0; ch < subbands[sb].OutputChannels(); ++ch)
            if (subbands[sb].allocation[ch]) subbands[sb].scfsi[ch] = static_cast<int>(ReadChecked(stream, header, 2));
    if (!ChecksumMatches(header)) return false;
    for (int sb = 0; sb < count; ++sb) {
        LayerSubband &s = subbands[sb];
        for (int ch = 0; ch < s.OutputChannels(); ++ch) {
            if (!s.allocation[ch]) continue;
            float *scale = s.scale[ch];
            // The selector says how the three parts of the frame share scale factors: 0 reads
            // three, 1 and 3 read two, and 2 reads one for all parts.
            switch (s.scfsi[ch]) {
            case 0:
                for (int part = 0; part < 3; ++part) scale[part] = tables::kScaleFactors[stream.GetBits(6)];
                break;
            case 1:
                scale[0] = scale[1] = tables::kScaleFactors[stream.GetBits(6)];
                scale[2] = tables::kScaleFactors[stream.GetBits(6)];
                break;
            case 2: scale[0] = scale[1] = scale[2] = tables::kScaleFactors[stream.GetBits(6)]; break;
            default:
                scale[0] = tables::kScaleFactors[stream.GetBits(6)];
                scale[1] = scale[2] = tables::kScaleFactors[stream.GetBits(6)];
                break;
            }
        }
    }
    for (int group = 0; group < 12; ++group) {
        // Groups 0-3, 4-7 and 8-11 use scale factors 0, 1 and 2.
        const int part = group / 4;
        for (int sb = 0; sb < count; ++sb) {
            LayerSubband &s = subbands[sb];
            for (int ch = 0; ch < s.CodedChannels(); ++ch) {
                float *samples = s.sample[ch];
                if (!s.allocation[ch]) {
                    samples[0] = samples[1] = samples[2] = 0.0f;
                    continue;
                }
                // Allocation 0 means no samples and was handled above, so the class list starts at
                // allocation 1.
                const tables::QuantClass &q = tables::kQuantClasses[table.classes[sb][s.allocation[ch] - 1]];
                if (q.grouped) {
                    // One code packs three samples as base-levels digits, the first lowest. With 3
                    // levels, code 14 splits into 2, 1, 1, giving 2/3, 0, 0.
                    unsigned code = stream.GetBits(q.bits);
                    const unsigned levels = static_cast<unsigned>(q.levels);
                    for (int i = 0; i < 3; ++i) {
                        samples[i] = Dequantise(code % levels, q.levels);
                        code /= levels;
                    }
                } else {
                    for (int i = 0; i < 3; ++i) samples[i] = Dequantise(stream.GetBits(q.bits), q.levels);
                }
            }
            if (s.kind == LayerSubband::Kind::Intensity)
                for (int i = 0; i < 3; ++i) s.sample[1][i] = s.sample[0][i];
            for (int ch = 0; ch < s.OutputChannels(); ++ch)
                for (int i = 0; i < 3; ++i) s.sample[ch][i] *= s.allocation[ch] ? s.scale[ch][part] : 0.0f;
        }
        // The stream holds three samples per subband in turn, while the router needs all subbands
        // of one instant, so output waits until the whole group is read.
        for (int i = 0; i < 3; ++i) Emit(subbands, count, channels, i, router, out);
    }
    return true;
}

}  // namespace wavforge
