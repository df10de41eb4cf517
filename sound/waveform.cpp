/*
 * Turns recorded samples into the points of a waveform line. MapFullWaveform fits a finished
 * recording to the width in one call and keeps nothing. IncrementalWaveform holds its scale, last
 * point and next sample between Advance calls, so each pass continues the line of the one before.
 */
#include "waveform.h"

#include <algorithm>

namespace sound {

FullWaveform MapFullWaveform(const SampleBytes &bytes, int width)
{
    FullWaveform wave;
    const std::size_t count = SampleCount(bytes);
    // Rounded up, so the last sample still lands inside the width.
    if (width > 0)
        wave.samplesPerPixel = std::max(
            1, static_cast<int>((count + static_cast<std::size_t>(width) - 1) / static_cast<std::size_t>(width)));
    else
        wave.samplesPerPixel = std::max<int>(1, static_cast<int>(std::min<std::size_t>(count, 0x7fffffff)));
    // 1000 samples on a width of 300 give 1299 / 300 = 4, so sample 996 lands at x = 249.
    const auto spp = static_cast<std::size_t>(wave.samplesPerPixel);
    wave.points.reserve(count / 4 + 2);
    wave.points.push_back({0, kWaveformBaseline});
    for (std::size_t i = 0; i < count; i += 4)
        wave.points.push_back({static_cast<int>(i / spp), WaveY(SampleAt(bytes, i))});
    return wave;
}

void IncrementalWaveform::Reset()
{
    samplesPerPixel_ = kStartSamplesPerPixel;
    RestartLine();
}

void IncrementalWaveform::RestartLine()
{
    last_ = {1, 12};
    next_ = 0;
}

IncrementalWaveform::Pass IncrementalWaveform::Advance(const SampleBytes &bytes, int width)
{
    Pass pass;
    pass.from = last_;
    const std::size_t count = SampleCount(bytes);
    const auto spp = static_cast<std::size_t>(samplesPerPixel_);
    for (std::size_t i = next_; i < count; i += 16) {
        // Tested before the next point is added, so one point may lie past the edge. The following
        // Advance starts again from sample 0 at the doubled scale, 10 after 5.
        if (last_.x > width) {
            RestartLine();
            samplesPerPixel_ *= 2;
            pass.cleared = true;
            pass.points.clear();
            return pass;
        }
        last_ = {static_cast<int>(i / spp), WaveY(SampleAt(bytes, i))};
        pass.points.push_back(last_);
    }
    next_ = count;
    return pass;
}

}  // namespace sound
