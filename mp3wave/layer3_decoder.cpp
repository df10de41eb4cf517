#include "layer3_decoder.h"

#include "channel_router.h"
#include "huffman_decoder.h"
#include "huffman_tables.h"
#include "mpeg_bitstream.h"
#include "mpeg_header.h"
#include "mpeg_tables.h"
#include "float_lanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace wavforge {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kGainBias = 800;
constexpr int kGainSize = 1024;
constexpr float kInvSqrt2 = 0.70710678118654752f;

// The hybrid filter bank works on eight subbands at once, one in each lane; value n of a
// subband is row n, and the time steps go out the same way, as rows of the 32 subbands.
// Its constants are held once per lane, so products need no broadcasts.
constexpr int kLanes = 8;
using SubbandLanes = Vec8;

// Tables computed once: requantisation powers, alias butterflies, IMDCT kernels and windows,
// MPEG-1 intensity ratios and the short-block reordering per sampling-frequency row.
struct Constants {
    float pow43[8207];
    float signedPow43[31];  // sign(v) |v|^(4/3) for v = index - 15
    // The count1 values for each choice of values present (high four bits) and negative ones.
    alignas(16) float quadValues[256][4];
    float gain[kGainSize];  // 2^(q / 4), q = index - kGainBias
    alignas(16) float aliasCs[8];
    alignas(16) float aliasCa[8];
    // The 36-point IMDCT from an 18-point DCT-IV c. With t_k = pi (2k + 1) / 72, the DCT-II of
    // the inputs weighted by cos t_k gives (c_n + c_(n-1)) / 2, and the DCT-II of those weighted
    // by (-1)^k sin t_k gives (c_(17-n) - c_(18-n)) / 2 at n, with c_18 = -c_17. Each 18-point
    // DCT-II is two 9-point ones, of the folded sums and of the differences over
    // 2 cos(pi (2k + 1) / 36).
    alignas(32) float imdctSum[2][18][kLanes];     // [cos, sin][k]: the weights
    alignas(32) float imdctDiff[2][9][2][kLanes];  // [cos, sin][k]: those of k and 17 - k over the fold
    alignas(32) float dct9[9][4][kLanes];          // cos(pi i (2k + 1) / 18)
    // The long windows with the signs of the IMDCT's mirrored halves folded in.
    alignas(32) float longWindow[4][36][kLanes];
    alignas(16) float shortKernel[6][12];
    float shortWindow[12];
    float isLeft[7];
    float isRight[7];
    std::uint16_t reorder[9][2][576];  // [row][mixed][output line] = input line

    static void Spread(float value, float *lanes)
    {
        for (int lane = 0; lane < kLanes; ++lane) lanes[lane] = value;
    }

    Constants()
    {
        for (int i = 0; i < 8207; ++i) pow43[i] = static_cast<float>(std::pow(static_cast<double>(i), 4.0 / 3.0));
        for (int v = -15; v <= 15; ++v) signedPow43[v + 15] = v < 0 ? -pow43[-v] : pow43[v];
        for (int pattern = 0; pattern < 256; ++pattern)
            for (int n = 0; n < 4; ++n) {
                const int bit = 1 << (3 - n);
                quadValues[pattern][n] = !((pattern >> 4) & bit) ? 0.0f : (pattern & bit) ? -1.0f : 1.0f;
            }
        for (int i = 0; i < kGainSize; ++i) gain[i] = static_cast<float>(std::pow(2.0, (i - kGainBias) / 4.0));
        const double c[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
        for (int i = 0; i < 8; ++i) {
            const double s = std::sqrt(1.0 + c[i] * c[i]);
            aliasCs[i] = static_cast<float>(1.0 / s);
            aliasCa[i] = static_cast<float>(c[i] / s);
        }
        double weight[2][18];
        for (int k = 0; k < 18; ++k) {
            weight[0][k] = std::cos(kPi * (2 * k + 1) / 72.0);
            weight[1][k] = (k & 1 ? -1.0 : 1.0) * std::sin(kPi * (2 * k + 1) / 72.0);
        }
        for (int half = 0; half < 2; ++half) {
            for (int k = 0; k < 18; ++k) Spread(static_cast<float>(weight[half][k]), imdctSum[half][k]);
            for (int k = 0; k < 9; ++k) {
                const double fold = 2.0 * std::cos(kPi * (2 * k + 1) / 36.0);
                Spread(static_cast<float>(weight[half][k] / fold), imdctDiff[half][k][0]);
                Spread(static_cast<float>(weight[half][17 - k] / fold), imdctDiff[half][k][1]);
            }
        }
        for (int i = 0; i < 9; ++i)
            for (int k = 0; k < 4; ++k) Spread(static_cast<float>(std::cos(kPi * i * (2 * k + 1) / 18.0)), dct9[i][k]);
        float window[4][36];
        for (int i = 0; i < 36; ++i) {
            const float normal = static_cast<float>(std::sin(kPi / 36.0 * (i + 0.5)));
            window[0][i] = normal;
            window[2][i] = 0.0f;
            // Start window: normal rise, flat, short fall, zero.
            if (i < 18)
                window[1][i] = normal;
            else if (i < 24)
                window[1][i] = 1.0f;
            else if (i < 30)
                window[1][i] = static_cast<float>(std::sin(kPi / 12.0 * (i - 18 + 0.5)));
            else
                window[1][i] = 0.0f;
            // Stop window: the start window mirrored.
            if (i < 6)
                window[3][i] = 0.0f;
            else if (i < 12)
                window[3][i] = static_cast<float>(std::sin(kPi / 12.0 * (i - 6 + 0.5)));
            else if (i < 18)
                window[3][i] = 1.0f;
            else
                window[3][i] = normal;
        }
        for (int type = 0; type < 4; ++type)
            for (int i = 0; i < 36; ++i) Spread(i < 9 ? window[type][i] : -window[type][i], longWindow[type][i]);
        for (int k = 0; k < 6; ++k)
            for (int i = 0; i < 12; ++i)
                shortKernel[k][i] = static_cast<float>(std::cos(kPi / 24.0 * (2 * i + 7) * (2 * k + 1)));
        for (int i = 0; i < 12; ++i) shortWindow[i] = static_cast<float>(std::sin(kPi / 12.0 * (i + 0.5)));
        for (int p = 0; p < 7; ++p) {
            const double angle = p * kPi / 12.0;
            const double sum = std::sin(angle) + std::cos(angle);
            isLeft[p] = static_cast<float>(std::sin(angle) / sum);
            isRight[p] = static_cast<float>(std::cos(angle) / sum);
        }
        for (int row = 0; row < 9; ++row)
            for (int mixed = 0; mixed < 2; ++mixed) {
                std::uint16_t *map = reorder[row][mixed];
                for (int i = 0; i < 576; ++i) map[i] = static_cast<std::uint16_t>(i);
                const std::uint16_t *s = tables::kShortBands[row];
                for (int sfb = mixed ? 3 : 0; sfb < 13; ++sfb) {
                    const int start = s[sfb];
                    const int width = s[sfb + 1] - start;
                    for (int w = 0; w < 3; ++w)
                        for (int j = 0; j < width; ++j) {
                            const int f = start + j;
                            map[(f / 6) * 18 + w * 6 + f % 6] = static_cast<std::uint16_t>(3 * start + w * width + j);
                        }
                }
            }
    }
};

const Constants &K()
{
    static const Constants constants;
    return constants;
}

// The callers in loops fetch the constants once: each K() checks that they are built.
float Gain(const Constants &k, int quarterSteps)
{
    const int index = std::clamp(quarterSteps + kGainBias, 0, kGainSize - 1);
    return k.gain[index];
}

void MidSide(float *l, float *r, int from, int to)
{
    for (int i = from; i < to; ++i) {
        const float m = l[i];
        const float s = r[i];
        l[i] = (m + s) * kInvSqrt2;
        r[i] = (m - s) * kInvSqrt2;
    }
}

void ApplyIntensity(float *l, float *r, int from, int to, int pos, bool lsf, int intensityScale)
{
    float kl;
    float kr;
    if (!lsf) {
        kl = K().isLeft[pos];
        kr = K().isRight[pos];
    } else {
        const double io = intensityScale ? 0.70710678118654752 : 0.84089641525371454;
        kl = kr = 1.0f;
        if (pos & 1)
            kl = static_cast<float>(std::pow(io, (pos + 1) / 2));
        else if (pos > 0)
            kr = static_cast<float>(std::pow(io, pos / 2));
    }
    for (int i = from; i < to; ++i) {
        const float v = l[i];
        l[i] = v * kl;
        r[i] = v * kr;
    }
}

// X_i = sum of x_k cos(pi i (2k + 1) / 18) for i, k < 9: the mirrored inputs pair up, their
// sums giving the even outputs and their differences the odd ones.
__attribute__((always_inline)) inline void Dct9(const SubbandLanes *x, SubbandLanes *out)
{
    const Constants &k = K();
    SubbandLanes s[4], d[4];
    for (int j = 0; j < 4; ++j) {
        s[j] = x[j] + x[8 - j];
        d[j] = x[j] - x[8 - j];
    }
    out[0] = s[0] + s[1] + s[2] + s[3] + x[4];
    for (int i = 1; i < 9; ++i) {
        const float(*c)[kLanes] = k.dct9[i];
        const SubbandLanes *v = (i & 1) ? d : s;
        const SubbandLanes sum = Load<SubbandLanes>(c[0]) * v[0] + Load<SubbandLanes>(c[1]) * v[1] +
                                 Load<SubbandLanes>(c[2]) * v[2] + Load<SubbandLanes>(c[3]) * v[3];
        // The middle input has cos(pi i / 2): nothing for odd i, -1 and +1 by turns for even i.
        out[i] = (i & 1) ? sum : (i & 2) ? sum - x[4] : sum + x[4];
    }
}

// The 18-point DCT-II of each lane's values weighted by the cosines (half 0) or the signed
// sines (half 1): Lee's split into the transforms of the folded sums (even outputs) and of the
// weighted differences (odd outputs, from neighbouring pairs).
__attribute__((always_inline)) inline void Dct18(const SubbandLanes *in, int half, SubbandLanes *out)
{
    const Constants &k = K();
    const float(*sum)[kLanes] = k.imdctSum[half];
    const float(*diff)[2][kLanes] = k.imdctDiff[half];
    SubbandLanes a[9], e[9];
    for (int j = 0; j < 9; ++j) {
        a[j] = Load<SubbandLanes>(sum[j]) * in[j] + Load<SubbandLanes>(sum[17 - j]) * in[17 - j];
        e[j] = Load<SubbandLanes>(diff[j][0]) * in[j] - Load<SubbandLanes>(diff[j][1]) * in[17 - j];
    }
    SubbandLanes evens[9], odds[9];
    Dct9(a, evens);
    Dct9(e, odds);
    for (int i = 0; i < 9; ++i) {
        out[2 * i] = evens[i];
        out[2 * i + 1] = i < 8 ? odds[i] + odds[i + 1] : odds[8];
    }
}

// The long-block IMDCT of each lane, windowed and overlapped with the previous block.
// Rows of `overlap` and `out` are `stride` floats apart.
__attribute__((always_inline)) inline void ImdctLong(const SubbandLanes *in, const float (*window)[kLanes],
                                                     float *overlap, float *out, int stride, SubbandLanes oddSign)
{
    SubbandLanes sums[18], differences[18];
    Dct18(in, 0, sums);
    Dct18(in, 1, differences);
    // Each output from both transforms: a running sum over the first would gather rounding errors.
    SubbandLanes c[18];
    c[0] = sums[0];
    for (int n = 1; n < 18; ++n) c[n] = sums[n] - differences[18 - n];
        // The 36 outputs are c_9..c_17, then c_17..c_0 and c_0..c_8 negated (the window holds the signs).
#pragma GCC unroll 18
    for (int i = 0; i < 18; ++i) {
        const SubbandLanes previous = Load<SubbandLanes>(overlap + i * stride);
        SubbandLanes v = Load<SubbandLanes>(window[i]) * c[i < 9 ? i + 9 : 26 - i] + previous;
        if (i & 1) v = v * oddSign;
        Store(out + i * stride, v);
    }
#pragma GCC unroll 18
    for (int i = 18; i < 36; ++i)
        Store(overlap + (i - 18) * stride, Load<SubbandLanes>(window[i]) * c[i < 27 ? 26 - i : i - 27]);
}

// The three short IMDCTs of each lane, windowed, overlapped in the middle of the block and
// with the previous block.
__attribute__((always_inline)) inline void ImdctShort(const SubbandLanes *in, float *overlap, float *out, int stride,
                                                      SubbandLanes oddSign)
{
    const Constants &k = K();
    SubbandLanes z[24];  // block values 6-29; the rest are zero
    for (int w = 0; w < 3; ++w) {
        for (int i = 0; i < 12; ++i) {
            SubbandLanes y = k.shortKernel[0][i] * in[w * 6];
            for (int n = 1; n < 6; ++n) y += k.shortKernel[n][i] * in[w * 6 + n];
            y = k.shortWindow[i] * y;
            const int at = 6 * w + i;
            z[at] = (w > 0 && i < 6) ? z[at] + y : y;
        }
    }
    for (int i = 0; i < 18; ++i) {
        const SubbandLanes previous = Load<SubbandLanes>(overlap + i * stride);
        SubbandLanes v = i < 6 ? previous : z[i - 6] + previous;
        if (i & 1) v = v * oddSign;
        Store(out + i * stride, v);
    }
    for (int i = 0; i < 18; ++i) Store(overlap + i * stride, i < 12 ? z[i + 12] : SubbandLanes {});
}

// Value n of eight subbands of 18 values each into in[n], four subbands at a time; the last
// two values come from the block of values 14-17.
__attribute__((always_inline)) inline void Gather(const float *xr, SubbandLanes *in)
{
#pragma GCC unroll 5
    for (int n = 0; n <= 16; n += 4) {
        const int from = n < 16 ? n : 14;
        Vec4 low[4], high[4];
        for (int lane = 0; lane < 4; ++lane) {
            low[lane] = Load(xr + 18 * lane + from);
            high[lane] = Load(xr + 18 * (lane + 4) + from);
        }
        Transpose4(low[0], low[1], low[2], low[3]);
        Transpose4(high[0], high[1], high[2], high[3]);
#pragma GCC unroll 4
        for (int j = n - from; j < 4; ++j) in[from + j] = Join(low[j], high[j]);
    }
}

// The IMDCT, windowing and overlap of the subbands below `upTo` (long below `longBelow`, with the
// normal window below `normalBelow` and `window` above it), stored as time steps with the odd
// subbands' odd steps negated; the subbands above are silent.
WAVFORGE_ALSO_AVX void Transform(const float *xr, float (*overlap)[32], float (*hybrid)[32], int upTo, int longBelow,
                                 int normalBelow, const float (*window)[kLanes])
{
    const float(*normal)[kLanes] = K().longWindow[0];
    SubbandLanes oddSign;
    for (int lane = 0; lane < kLanes; ++lane) oddSign[lane] = (lane & 1) ? -1.0f : 1.0f;
    const int end = (upTo + kLanes - 1) / kLanes * kLanes;
    for (int sb = 0; sb < end; sb += kLanes) {
        SubbandLanes in[18];
        Gather(xr + 18 * sb, in);
        // Mixed blocks: the lowest two subbands differ from the rest of their group; they are
        // computed aside from copies and put back over the group's results.
        const bool split = sb < normalBelow && normalBelow < sb + kLanes;
        alignas(32) float asideOverlap[18][kLanes];
        alignas(32) float asideOut[18][kLanes];
        if (split) {
            for (int t = 0; t < 18; ++t) std::memcpy(asideOverlap[t], overlap[t] + sb, sizeof asideOverlap[t]);
            ImdctLong(in, normal, asideOverlap[0], asideOut[0], kLanes, oddSign);
        }
        const int first = split ? normalBelow : sb;  // the first subband computed in place
        if (first < longBelow)
            ImdctLong(in, first < normalBelow ? normal : window, overlap[0] + sb, hybrid[0] + sb, 32, oddSign);
        else
            ImdctShort(in, overlap[0] + sb, hybrid[0] + sb, 32, oddSign);
        if (split)
            for (int t = 0; t < 18; ++t)
                for (int lane = 0; lane < normalBelow - sb; ++lane) {
                    overlap[t][sb + lane] = asideOverlap[t][lane];
                    hybrid[t][sb + lane] = asideOut[t][lane];
                }
    }
    for (int t = 0; t < 18; ++t)
        for (int sb = end; sb < 32; ++sb) hybrid[t][sb] = 0.0f;
}

// The alias-reduction butterflies across the boundary at `at`: the 8 values below it,
// nearest first, against the 8 above it.
inline void AliasButterflies(const Constants &k, float *at)
{
    for (int q = 0; q < 8; q += 4) {
        const Vec4 a = Reverse4(Load(at - 4 - q));
        const Vec4 b = Load(at + q);
        const Vec4 cs = Load(k.aliasCs + q);
        const Vec4 ca = Load(k.aliasCa + q);
        Store(at - 4 - q, Reverse4(a * cs - b * ca));
        Store(at + q, b * cs + a * ca);
    }
}

// The intensity position a scale factor gives, or -1 where it is illegal (left and right
// coded apart). In MPEG-2 the largest value the band's scale-factor length can hold is illegal.
int Position(int value, int max, bool lsf)
{
    return (lsf ? value >= max : value >= 7) ? -1 : value;
}

// The highest band has no scale factor of its own and repeats the position of the band below.
// In MPEG-2, when the intensity region holds the highest band alone, the band below is coded
// apart and its scale factor is no position: the highest band takes position 0 (both channels
// at the level of the first).
int TopBandPosition(bool alone, int below, int belowMax, bool lsf)
{
    return lsf && alone ? 0 : Position(below, belowMax, lsf);
}

}  // namespace

LayerIIIDecoder::LayerIIIDecoder(const MpegHeader &header, int channelSelection)
    : channels_(header.Channels()), granules_(header.versionBit ? 2 : 1),
      row_(3 * header.RateRow() + header.samplingIndex), selection_(channelSelection)
{
    K();
}

void LayerIIIDecoder::ReadGranuleInfo(Granule &g, MpegBitstream &stream, bool lsf)
{
    g.part23Length = static_cast<int>(stream.GetBits(12));
    g.bigValues = std::min(static_cast<int>(stream.GetBits(9)), 288);
    g.globalGain = static_cast<int>(stream.GetBits(8));
    g.scalefacCompress = static_cast<int>(stream.GetBits(lsf ? 9 : 4));
    g.windowSwitching = static_cast<int>(stream.GetBits(1));
    if (g.windowSwitching) {
        g.blockType = static_cast<int>(stream.GetBits(2));
        g.mixed = static_cast<int>(stream.GetBits(1));
        g.tableSelect[0] = static_cast<int>(stream.GetBits(5));
        g.tableSelect[1] = static_cast<int>(stream.GetBits(5));
        g.tableSelect[2] = 0;
        for (int &gain : g.subblockGain) gain = static_cast<int>(stream.GetBits(3));
        g.region0Count = (g.blockType == 2 && !g.mixed) ? 8 : 7;
        g.region1Count = 20 - g.region0Count;
    } else {
        g.blockType = 0;
        g.mixed = 0;
        for (int &table : g.tableSelect) table = static_cast<int>(stream.GetBits(5));
        for (int &gain : g.subblockGain) gain = 0;
        g.region0Count = static_cast<int>(stream.GetBits(4));
        g.region1Count = static_cast<int>(stream.GetBits(3));
    }
    g.preflag = lsf ? 0 : static_cast<int>(stream.GetBits(1));
    g.scalefacScale = static_cast<int>(stream.GetBits(1));
    g.count1Table = static_cast<int>(stream.GetBits(1));
}

void LayerIIIDecoder::ReadSideInfo(const MpegHeader &header, MpegBitstream &stream)
{
    const bool lsf = header.versionBit == 0;
    mainDataBegin_ = static_cast<int>(stream.GetBits(lsf ? 8 : 9));
    if (lsf)
        stream.GetBits(channels_ == 1 ? 1 : 2);
    else
        stream.GetBits(channels_ == 1 ? 5 : 3);
    if (!lsf)
        for (int ch = 0; ch < channels_; ++ch)
            for (int &flag : scfsi_[ch]) flag = static_cast<int>(stream.GetBits(1));
    for (int gr = 0; gr < granules_; ++gr)
        for (int ch = 0; ch < channels_; ++ch) ReadGranuleInfo(granule_[gr][ch], stream, lsf);
}

void LayerIIIDecoder::ReadScaleFactors(int gr, int ch, const MpegHeader &header, BitReader &br)
{
    if (header.versionBit == 0) {
        ReadScaleFactorsLsf(ch, header, br);
        return;
    }
    const Granule &g = granule_[gr][ch];
    const int slen1 = tables::kSlen[0][g.scalefacCompress];
    const int slen2 = tables::kSlen[1][g.scalefacCompress];
    if (g.ShortBlocks()) {
        int sfb = 0;
        if (g.mixed) {
            for (; sfb < 8; ++sfb) sfLong_[ch][sfb] = br.GetInt(slen1);
            sfb = 3;
        }
        for (; sfb < 12; ++sfb)
            for (int &sf : sfShort_[ch][sfb]) sf = br.GetInt(sfb < 6 ? slen1 : slen2);
        for (int &sf : sfShort_[ch][12]) sf = 0;
        return;
    }
    static const int kGroupStart[5] = {0, 6, 11, 16, 21};
    for (int group = 0; group < 4; ++group) {
        if (gr == 1 && scfsi_[ch][group]) continue;  // shared with the first granule
        for (int sfb = kGroupStart[group]; sfb < kGroupStart[group + 1]; ++sfb)
            sfLong_[ch][sfb] = br.GetInt(group < 2 ? slen1 : slen2);
    }
    sfLong_[ch][21] = 0;
}

void LayerIIIDecoder::ReadScaleFactorsLsf(int ch, const MpegHeader &header, BitReader &br)
{
    Granule &g = granule_[0][ch];
    int sfc = g.scalefacCompress;
    int slen[4] = {};
    int table;
    g.preflag = 0;
    const bool intensityChannel = ch == 1 && header.mode == 1 && (header.modeExtension & 1);
    if (!intensityChannel) {
        if (sfc < 400) {
            slen[0] = (sfc >> 4) / 5;
            slen[1] = (sfc >> 4) % 5;
            slen[2] = (sfc & 15) >> 2;
            slen[3] = sfc & 3;
            table = 0;
        } else if (sfc < 500) {
            sfc -= 400;
            slen[0] = (sfc >> 2) / 5;
            slen[1] = (sfc >> 2) % 5;
            slen[2] = sfc & 3;
            table = 1;
        } else {
            sfc -= 500;
            slen[0] = sfc / 3;
            slen[1] = sfc % 3;
            g.preflag = 1;
            table = 2;
        }
    } else {
        int isc = sfc >> 1;
        if (isc < 180) {
            slen[0] = isc / 36;
            slen[1] = (isc % 36) / 6;
            slen[2] = (isc % 36) % 6;
            table = 3;
        } else if (isc < 244) {
            isc -= 180;
            slen[0] = (isc % 64) >> 4;
            slen[1] = (isc % 16) >> 2;
            slen[2] = isc % 4;
            table = 4;
        } else {
            isc -= 244;
            slen[0] = isc / 3;
            slen[1] = isc % 3;
            table = 5;
        }
    }
    const int kind = g.ShortBlocks() ? (g.mixed ? 2 : 1) : 0;
    const std::uint8_t *counts = tables::kLsfBandCounts[table][kind];
    std::memset(sfLong_[ch], 0, sizeof sfLong_[ch]);
    std::memset(sfShort_[ch], 0, sizeof sfShort_[ch]);
    int slot = 0;
    for (int group = 0; group < 4; ++group) {
        const int max = (1 << slen[group]) - 1;
        for (int j = 0; j < counts[group]; ++j, ++slot) {
            const int value = br.GetInt(slen[group]);
            const bool longSlot = kind == 0 || (kind == 2 && slot < 6);
            if (longSlot && slot < 21) {
                sfLong_[ch][slot] = value;
                isMaxLong_[slot] = max;
            } else if (!longSlot) {
                const int s = kind == 2 ? slot - 6 + 9 : slot;  // mixed: short bands start at 3
                if (s / 3 < 12) {
                    sfShort_[ch][s / 3][s % 3] = value;
                    isMaxShort_[s / 3] = max;
                }
            }
        }
    }
}

LayerIIIDecoder::BandGains LayerIIIDecoder::ComputeGains(const Granule &g, int ch) const
{
    const Constants &k = K();
    BandGains gains;
    const int base = g.globalGain - 210;
    const int shift = g.scalefacScale ? 4 : 2;
    const std::uint16_t *longBands = tables::kLongBands[row_];
    const std::uint16_t *shortBands = tables::kShortBands[row_];
    int longCount = 22;
    int firstShort = 13;
    if (g.ShortBlocks()) {
        longCount = g.mixed ? (granules_ == 2 ? 8 : 6) : 0;
        firstShort = g.mixed ? 3 : 0;
    }
    for (int sfb = 0; sfb < longCount; ++sfb) {
        const int pre = g.preflag ? tables::kPretab[sfb] : 0;
        gains.end[gains.count] = longBands[sfb + 1];
        gains.gain[gains.count++] = Gain(k, base - shift * (sfLong_[ch][sfb] + pre));
    }
    for (int sfb = firstShort; sfb < 13; ++sfb) {
        const int width = shortBands[sfb + 1] - shortBands[sfb];
        for (int w = 0; w < 3; ++w) {
            gains.end[gains.count] = 3 * shortBands[sfb] + (w + 1) * width;
            gains.gain[gains.count++] = Gain(k, base - 8 * g.subblockGain[w] - shift * sfShort_[ch][sfb][w]);
        }
    }
    gains.end[gains.count] = 576;  // sentinel
    gains.gain[gains.count] = 0.0f;
    return gains;
}

// Huffman decoding and requantisation in one pass: each value becomes
// sign * |value|^(4/3) * the gain of its scale-factor band.
int LayerIIIDecoder::DecodeSpectrum(const Granule &g, int ch, BitReader &stream, std::size_t end)
{
    BitCache br(stream);
    const BandGains gains = ComputeGains(g, ch);
    const float *pow43 = K().pow43;
    const float *signedPow43 = K().signedPow43;
    float *xr = xr_[ch];
    const std::uint16_t *longBands = tables::kLongBands[row_];
    int region1;
    int region2;
    if (g.windowSwitching) {
        region1 = (g.blockType == 2 && !g.mixed) ? tables::kShortBands[row_][3] * 3 : longBands[8];
        region2 = 576;
    } else {
        region1 = longBands[std::min(g.region0Count + 1, 22)];
        region2 = longBands[std::min(g.region0Count + g.region1Count + 2, 22)];
    }
    const int bigEnd = g.bigValues * 2;
    region1 = std::min(region1, bigEnd);
    region2 = std::clamp(region2, region1, bigEnd);
    const int limits[3] = {region1, region2, bigEnd};

    int band = 0;
    float gain = gains.gain[0];
    int i = 0;
    for (int region = 0; region < 3; ++region) {
        const int table = g.tableSelect[region];
        const HuffmanDecoder &decoder = HuffmanDecoder::Pair(table);
        const int linbits = tables::kPairLinbits[table];
        if (decoder.Empty()) {
            for (; i < limits[region]; ++i) xr[i] = 0.0f;
            continue;
        }
        // Band by band, so the gain is looked up once per band.
        while (i < limits[region]) {
            while (i >= gains.end[band]) gain = gains.gain[++band];
            const int stop = std::min(limits[region], static_cast<int>(gains.end[band]));
            for (; i < stop; i += 2) {
                // One 32-bit window holds the code (at most 19 bits) and both sign bits.
                const std::uint32_t window = br.Peek32();
                const std::uint32_t whole = decoder.DecodeWhole(window);
                if (whole) [[likely]] {
                    br.Skip(static_cast<int>(whole & 15));
                    xr[i] = signedPow43[(whole >> 4) & 31] * gain;
                    xr[i + 1] = signedPow43[whole >> 9] * gain;
                    continue;
                }
                int length;
                const int pair = decoder.DecodeWord(window, length);
                int x = pair >> 4;
                int y = pair & 15;
                br.Skip(length);
                if (linbits && x == 15) x += br.GetInt(linbits);
                const bool negX = x && br.GetBit();
                if (linbits && y == 15) y += br.GetInt(linbits);
                const bool negY = y && br.GetBit();
                xr[i] = negX ? -pow43[x] * gain : pow43[x] * gain;
                xr[i + 1] = negY ? -pow43[y] * gain : pow43[y] * gain;
            }
        }
    }
    const HuffmanDecoder &quad = HuffmanDecoder::Quad(g.count1Table);
    const float(*quadValues)[4] = K().quadValues;
    // Bits left of this granule's data; negative when the last quadruple ran past it.
    auto left = static_cast<std::ptrdiff_t>(end) - static_cast<std::ptrdiff_t>(br.Position());
    while (i + 4 <= 576 && left > 0) {
        // The code (at most 6 bits) and up to four sign bits: always taken whole.
        const std::uint32_t whole = quad.DecodeWhole(br.Peek32());
        // Written in place: a quadruple that runs past the data is cleared below with the rest.
        Vec4 gains4 = {gain, gain, gain, gain};
        if (i + 4 > gains.end[band])  // a band ends inside this quadruple
            for (int n = 0; n < 4; ++n) {
                while (i + n >= gains.end[band]) gain = gains.gain[++band];
                gains4[n] = gain;
            }
        Store(xr + i, Load(quadValues[whole >> 4]) * gains4);
        const int length = static_cast<int>(whole & 15);
        br.Skip(length);
        left -= length;
        if (left < 0) break;  // the last quadruple ran past this granule's data
        i += 4;
    }
    // Earlier granules and the hybrid stage leave values anywhere above the coded range.
    std::fill(xr + i, xr + 576, 0.0f);
    nonzero_[ch] = i;
    stream.Seek(br.Position());
    return i;
}

void LayerIIIDecoder::IntensityLong(bool ms, bool lsf, int intensityScale)
{
    float *l = xr_[0];
    float *r = xr_[1];
    const std::uint16_t *bands = tables::kLongBands[row_];
    int last = nonzero_[1] - 1;
    while (last >= 0 && r[last] == 0.0f) --last;
    int start = 0;
    if (last >= 0) {
        while (start < 21 && bands[start + 1] <= last) ++start;
        ++start;
    }
    if (ms) MidSide(l, r, 0, bands[start]);
    for (int sfb = start; sfb < 22; ++sfb) {
        const int pos = sfb < 21 ? Position(sfLong_[1][sfb], isMaxLong_[sfb], lsf)
                                 : TopBandPosition(start == 21, sfLong_[1][20], isMaxLong_[20], lsf);
        if (pos < 0) {
            if (ms) MidSide(l, r, bands[sfb], bands[sfb + 1]);
            continue;
        }
        ApplyIntensity(l, r, bands[sfb], bands[sfb + 1], pos, lsf, intensityScale);
    }
}

void LayerIIIDecoder::IntensityShort(int gr, bool ms, bool lsf, int intensityScale)
{
    float *l = xr_[0];
    float *r = xr_[1];
    const Granule &g = granule_[gr][1];
    const std::uint16_t *bands = tables::kShortBands[row_];
    const int firstShort = g.mixed ? 3 : 0;
    bool shortDataPresent = false;
    for (int w = 0; w < 3; ++w) {
        int lastSfb = -1;
        for (int sfb = 12; sfb >= firstShort && lastSfb < 0; --sfb) {
            const int width = bands[sfb + 1] - bands[sfb];
            const int from = 3 * bands[sfb] + w * width;
            for (int i = from; i < from + width; ++i)
                if (r[i] != 0.0f) {
                    lastSfb = sfb;
                    break;
                }
        }
        if (lastSfb >= 0) shortDataPresent = true;
        const int start = lastSfb < 0 ? firstShort : lastSfb + 1;
        for (int sfb = firstShort; sfb < 13; ++sfb) {
            const int width = bands[sfb + 1] - bands[sfb];
            const int from = 3 * bands[sfb] + w * width;
            const int pos = sfb < 12 ? Position(sfShort_[1][sfb][w], isMaxShort_[sfb], lsf)
                                     : TopBandPosition(start == 12, sfShort_[1][11][w], isMaxShort_[11], lsf);
            if (sfb < start || pos < 0) {
                if (ms) MidSide(l, r, from, from + width);
                continue;
            }
            ApplyIntensity(l, r, from, from + width, pos, lsf, intensityScale);
        }
    }
    if (!g.mixed) return;
    // The long bands below the short part of a mixed block.
    const std::uint16_t *longBands = tables::kLongBands[row_];
    const int longCount = granules_ == 2 ? 8 : 6;
    int start = longCount;
    if (!shortDataPresent) {
        int last = longBands[longCount] - 1;
        while (last >= 0 && r[last] == 0.0f) --last;
        start = 0;
        if (last >= 0) {
            while (start < longCount && longBands[start + 1] <= last) ++start;
            ++start;
        }
    }
    for (int sfb = 0; sfb < longCount; ++sfb) {
        const int pos = Position(sfLong_[1][sfb], isMaxLong_[sfb], lsf);
        if (sfb < start || pos < 0) {
            if (ms) MidSide(l, r, longBands[sfb], longBands[sfb + 1]);
            continue;
        }
        ApplyIntensity(l, r, longBands[sfb], longBands[sfb + 1], pos, lsf, intensityScale);
    }
}

void LayerIIIDecoder::Stereo(const MpegHeader &header, int gr)
{
    if (channels_ != 2 || header.mode != 1) return;
    const bool ms = (header.modeExtension & 2) != 0;
    const bool intensity = (header.modeExtension & 1) != 0;
    const bool lsf = header.versionBit == 0;
    const int count = std::max(nonzero_[0], nonzero_[1]);
    // Both channels are processed over the longer of the two coded ranges.
    if (nonzero_[0] < count) std::fill(xr_[0] + nonzero_[0], xr_[0] + count, 0.0f);
    if (nonzero_[1] < count) std::fill(xr_[1] + nonzero_[1], xr_[1] + count, 0.0f);
    if (!intensity) {
        if (ms) MidSide(xr_[0], xr_[1], 0, count);
    } else {
        const Granule &g = granule_[gr][1];
        const int scale = granule_[gr][1].scalefacCompress & 1;
        if (g.ShortBlocks())
            IntensityShort(gr, ms, lsf, scale);
        else
            IntensityLong(ms, lsf, scale);
    }
    nonzero_[0] = nonzero_[1] = count;
}

void LayerIIIDecoder::Hybrid(const Granule &g, int ch)
{
    const Constants &k = K();
    float *xr = xr_[ch];
    const bool shortBlocks = g.ShortBlocks();
    int active = 32;
    if (shortBlocks) {
        alignas(16) float ordered[576];
        const std::uint16_t *map = k.reorder[row_][g.mixed];
        for (int i = 0; i < 576; ++i) ordered[i] = xr[map[i]];
        std::memcpy(xr, ordered, sizeof ordered);
        if (g.mixed) AliasButterflies(k, xr + 18);
    } else {
        const int coded = (nonzero_[ch] + 17) / 18;
        const int boundaries = std::min(31, coded);
        for (int sb = 1; sb <= boundaries; ++sb) AliasButterflies(k, xr + 18 * sb);
        active = std::min(32, coded + 1);
    }
    const int upTo = std::max(active, activeSubbands_[ch]);
    activeSubbands_[ch] = active;

    // The two lowest subbands of a block with the mixed flag are long and use the normal
    // window, whatever the block type.
    const int longBelow = !shortBlocks ? 32 : (g.mixed ? 2 : 0);
    const int normalBelow = !g.windowSwitching ? 32 : (g.mixed ? 2 : 0);
    Transform(xr, overlap_[ch], hybrid_[ch], upTo, longBelow, normalBelow, k.longWindow[g.blockType & 3]);
}

bool LayerIIIDecoder::DecodeFrame(const MpegHeader &header, MpegBitstream &stream, const ChannelRouter &router,
                                  WaveOutput &out)
{
    ReadSideInfo(header, stream);
    const int offset = (header.protectionBit ? 0 : 2) + header.SideInfoSize();
    const int size = std::min(header.mainDataSize, stream.BodySize() - offset);
    if (!reservoir_.PutFrame(stream.BodyData() + offset, std::max(size, 0), mainDataBegin_)) return false;

    BitReader &br = reservoir_.Reader();
    std::size_t pos = 0;
    for (int gr = 0; gr < granules_; ++gr) {
        for (int ch = 0; ch < channels_; ++ch) {
            const Granule &g = granule_[gr][ch];
            const std::size_t end = pos + static_cast<std::size_t>(g.part23Length);
            br.Seek(pos);
            ReadScaleFactors(gr, ch, header, br);
            DecodeSpectrum(g, ch, br, end);
            pos = end;
        }
        Stereo(header, gr);
        for (int ch = 0; ch < channels_; ++ch) {
            const bool needed = channels_ == 1 || selection_ == 0 || selection_ == 3 || selection_ == ch + 1;
            if (needed) Hybrid(granule_[gr][ch], ch);
        }
        router.Steps(hybrid_[0], channels_ == 2 ? hybrid_[1] : nullptr, 18, out);
    }
    return true;
}

}  // namespace wavforge
