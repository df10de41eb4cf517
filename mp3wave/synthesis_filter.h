#pragma once
#include <cstdint>

namespace wavforge {

class WaveOutput;

// Polyphase synthesis of one output channel: 32 subband samples in, 32 PCM samples out per step.
// The history lives in two banks of 16 steps x 32 values, written in a ring (each row twice,
// so the 16 newest rows always lie together), so no samples move between steps.
class SynthesisFilter {
public:
    explicit SynthesisFilter(int channel, float scale = 32768.0f);

    // Computes one step from 32 new subband samples and appends 32 samples to the output channel.
    void Step(const float *subbands, WaveOutput &out);
    // The same for `count` steps in a row.
    void Steps(const float (*subbands)[32], int count, WaveOutput &out);
    // `count` steps of two filters (the second may be null), their transforms shared.
    static void Steps(SynthesisFilter *first, const float (*firstSteps)[32], SynthesisFilter *second,
                      const float (*secondSteps)[32], int count, WaveOutput &out);

private:
    void WindowStep(const float *transformed, WaveOutput &out);

    int channel_;
    int pos_ = 0;
    alignas(32) float bankA_[32][32] = {};
    alignas(32) float bankB_[32][32] = {};
    alignas(16) float window_[16][32];
};

}  // namespace wavforge
