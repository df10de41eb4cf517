#include "channel_router.h"

#include "synthesis_filter.h"

namespace wavforge {

void ChannelRouter::Step(const float *first, const float *second, WaveOutput &out) const
{
    if (!second || selection == 1) {
        filters[0]->Step(first, out);
    } else if (selection == 2) {
        filters[0]->Step(second, out);
    } else if (selection == 3) {
        float mixed[32];
        for (int i = 0; i < 32; ++i)
            mixed[i] = 0.5f * (first[i] + second[i]);
        filters[0]->Step(mixed, out);
    } else {
        filters[0]->Step(first, out);
        filters[1]->Step(second, out);
    }
}

}  // namespace wavforge
