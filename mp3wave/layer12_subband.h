#pragma once

namespace wavforge {

// One coded subband of a Layer I or II frame: its allocations, scale factors and the
// current three (Layer II) or one (Layer I) samples per channel.
struct LayerSubband {
    enum class Kind {
        Single,     // single-channel stream
        Pair,       // two channels coded separately
        Intensity,  // two channels sharing allocation and samples, each with its own scale factors
    };

    Kind kind = Kind::Single;
    int allocation[2] = {};  // Layer I: bits per sample; Layer II: allocation index
    int scfsi[2] = {};
    float scale[2][3] = {};
    float sample[2][3] = {};

    int CodedChannels() const { return kind == Kind::Pair ? 2 : 1; }
    int OutputChannels() const { return kind == Kind::Single ? 1 : 2; }
    static Kind KindFor(int channels, int subband, int bound)
    {
        if (channels == 1) return Kind::Single;
        return subband < bound ? Kind::Pair : Kind::Intensity;
    }
};

}  // namespace wavforge
