/*
 * Picks which channel's subband samples reach which synthesis filter; only the case that keeps
 * both channels uses filters[1].
 */
#include "channel_router.h"

#include "synthesis_filter.h"

namespace wavforge {

void ChannelRouter::Step(const float *first, const float *second, WaveOutput &out) const
{
    using Row = const float(*)[32];
    // Each pointer is seen as one row of 32 samples, and a null second stays null.
    Steps(reinterpret_cast<Row>(first), reinterpret_cast<Row>(second), 1, out);
}

void ChannelRouter::Steps(const float (*first)[32], const float (*second)[32], int count, WaveOutput &out) const
{
    // A single-channel stream ignores the selection, so 2 and 3 never read a null second.
    if (!second || selection == 1) {
        filters[0]->Steps(first, count, out);
    } else if (selection == 2) {
        filters[0]->Steps(second, count, out);
    } else if (selection == 3) {
        float mixed[18][32];
        for (int t = 0; t < count; ++t)
            for (int i = 0; i < 32; ++i) mixed[t][i] = 0.5f * (first[t][i] + second[t][i]);
        filters[0]->Steps(mixed, count, out);
    } else {
        SynthesisFilter::Steps(filters[0], first, filters[1], second, count, out);
    }
}

}  // namespace wavforge
