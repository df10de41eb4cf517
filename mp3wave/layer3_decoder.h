#pragma once
#include "bit_reservoir.h"

#include <cstdint>

namespace wavforge {

struct ChannelRouter;
class MpegBitstream;
struct MpegHeader;
class WaveOutput;

// Layer III decoding of MPEG-1, MPEG-2 lower sampling frequencies and MPEG-2.5, from the side
// information to the hybrid filter bank; the polyphase synthesis is left to the router.
class LayerIIIDecoder {
public:
    LayerIIIDecoder(const MpegHeader &header, int channelSelection);

    // Decodes the frame whose body the stream holds. Returns false when the frame gave
    // no output because its main data begins before the data received so far.
    bool DecodeFrame(const MpegHeader &header, MpegBitstream &stream, const ChannelRouter &router, WaveOutput &out);

    struct Granule {
        int part23Length = 0;
        int bigValues = 0;
        int globalGain = 0;
        int scalefacCompress = 0;
        int windowSwitching = 0;
        int blockType = 0;
        int mixed = 0;
        int tableSelect[3] = {};
        int subblockGain[3] = {};
        int region0Count = 0;
        int region1Count = 0;
        int preflag = 0;
        int scalefacScale = 0;
        int count1Table = 0;
        bool ShortBlocks() const { return windowSwitching && blockType == 2; }
    };

private:
    void ReadSideInfo(const MpegHeader &header, MpegBitstream &stream);
    void ReadGranuleInfo(Granule &g, MpegBitstream &stream, bool lsf);
    void ReadScaleFactors(int gr, int ch, const MpegHeader &header, BitReader &br);
    void ReadScaleFactorsLsf(int ch, const MpegHeader &header, BitReader &br);
    // Gains of the scale-factor bands (windows of short bands) in the order of the decoded values.
    struct BandGains {
        int end[42] = {};
        float gain[42] = {};
        int count = 0;
    };
    BandGains ComputeGains(const Granule &g, int ch) const;
    int DecodeSpectrum(const Granule &g, int ch, BitReader &br, std::size_t end);
    void Stereo(const MpegHeader &header, int gr);
    void IntensityLong(bool ms, bool lsf, int intensityScale);
    void IntensityShort(int gr, bool ms, bool lsf, int intensityScale);
    void Hybrid(const Granule &g, int ch);

    int channels_;
    int granules_;
    int row_;  // scale-factor band table row
    int selection_;
    BitReservoir reservoir_;

    int mainDataBegin_ = 0;
    int scfsi_[2][4] = {};
    Granule granule_[2][2];

    int sfLong_[2][22] = {};
    int sfShort_[2][13][3] = {};
    // Largest scale factor value per band of the second channel; in MPEG-2 it marks
    // intensity positions that are not to be used.
    int isMaxLong_[22] = {};
    int isMaxShort_[13] = {};

    int nonzero_[2] = {};
    alignas(16) float xr_[2][576] = {};
    alignas(32) float overlap_[2][18][32] = {};  // [step][subband]
    alignas(16) float hybrid_[2][18][32] = {};
    int activeSubbands_[2] = {32, 32};
};

}  // namespace wavforge
