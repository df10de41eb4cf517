#pragma once
#include <cstdint>

// Constants of MPEG-1 audio, of the MPEG-2 lower sampling frequencies and of MPEG-2.5
// (the sampling frequencies halved once more, layer III only).
namespace wavforge::tables {

// [version bit][layer - 1][bit-rate index] in kbit/s (MPEG-2.5 uses the MPEG-2 row); index 0
// (free format, the rate follows from the frame length) and 15 (forbidden) are 0.
extern const int kBitrates[2][3][16];
// [0 MPEG-2, 1 MPEG-1, 2 MPEG-2.5][sampling-frequency index] in Hz.
extern const int kSampleRates[3][3];

// Layer I/II scale factors 2^(1 - i/3); index 63 is not allowed but stays harmless.
extern const float kScaleFactors[64];

// Layer II quantisation classes.
struct QuantClass {
    int levels;
    int bits;  // bits per sample, or per group of three when grouped
    bool grouped;
};
extern const QuantClass kQuantClasses[17];

// One Layer II allocation table: subbands used, allocation bits and the classes per subband.
struct AllocTable {
    int subbands;
    std::uint8_t allocBits[32];
    const std::uint8_t *classes[32];  // class index for allocation 1, 2, ...
};
// Chooses the allocation table: MPEG-2 has one; MPEG-1 chooses by the bit rate per channel
// and the sampling frequency.
const AllocTable &LayerIIAllocTable(bool lsf, int bitratePerChannel, int sampleRate);

// Layer III scale-factor bands, rows 0-2 for 22050, 24000, 16000 Hz, rows 3-5 for 44100, 48000,
// 32000 Hz, rows 6-8 for 11025, 12000, 8000 Hz: 3 * the kSampleRates row + the sampling index.
extern const std::uint16_t kLongBands[9][23];
extern const std::uint16_t kShortBands[9][14];
extern const std::uint8_t kPretab[22];
// MPEG-1 scalefac_compress to the two scale-factor lengths.
extern const std::uint8_t kSlen[2][16];
// MPEG-2 number of scale factors per group: [table][long, short, mixed][group].
extern const std::uint8_t kLsfBandCounts[6][3][4];

// First half (taps 0-256) of the synthesis window prototype in units of 2^-16.
extern const std::int32_t kSynthesisWindowHalf[257];

}  // namespace wavforge::tables
