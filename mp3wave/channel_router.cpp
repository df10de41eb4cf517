#include "channel_router.h"

#include "synthesis_filter.h"

namespace wavforge {

void ChannelRouter::Step(const float *first, const float *second, WaveOutput &out) const
{
    float *in0 = filters[0]->Input();
    if (!second || selection == 1) {
        for (int i = 0; i < 32; ++i)
            in0[i] = first[i];
    } else if (selection == 2) {
        for (int i = 0; i < 32; ++i)
            in0[i] = second[i];
    } else if (selection == 3) {
        for (int i = 0; i < 32; ++i)
            in0[i] = 0.5f * (first[i] + second[i]);
    } else {
        float *in1 = filters[1]->Input();
        for (int i = 0; i < 32; ++i) {
            in0[i] = first[i];
            in1[i] = second[i];
        }
        filters[1]->Step(out);
    }
    filters[0]->Step(out);
}

}  // namespace wavforge
