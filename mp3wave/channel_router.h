#pragma once

namespace wavforge {

class SynthesisFilter;
class WaveOutput;

// Channel selection: 0 both channels, 1 the first, 2 the second, 3 the average of both.
// Routes one step of 32 subband samples per stream channel into the synthesis filters
// (one filter, or two when both channels are kept) and runs them.
struct ChannelRouter {
    int selection = 0;
    SynthesisFilter *filters[2] = {nullptr, nullptr};

    // second is null for single-channel streams.
    void Step(const float *first, const float *second, WaveOutput &out) const;
    // `count` steps in a row (at most 18, a granule).
    void Steps(const float (*first)[32], const float (*second)[32], int count, WaveOutput &out) const;
};

}  // namespace wavforge
