#pragma once
#include <vector>

#include "sample_buffer.h"

namespace sound {

// Waveform surface geometry: 23 pixels high, zero line at y = 11.
inline constexpr int kWaveformHeight = 23;
inline constexpr int kWaveformBaseline = 11;

struct WavePoint {
    int x = 0;
    int y = 0;
    bool operator==(const WavePoint &) const = default;
};

// The y of a sample, 1 pixel per 2400 of amplitude, truncated toward zero.
inline int WaveY(std::int16_t sample)
{
    return kWaveformBaseline + sample / 2400;
}

// The whole recording over the waveform width: one point every fourth sample,
// starting from (0, 11). samplesPerPixel is at least 1 and rounded up so that every
// point lies inside the width.
struct FullWaveform {
    int samplesPerPixel = 1;
    std::vector<WavePoint> points;
};
FullWaveform MapFullWaveform(const SampleBytes &bytes, int width);

// The waveform of a recording that is still growing: each pass draws only the samples
// that came in since the last one, one point every sixteenth sample. When the line runs
// past the right edge the display is cleared and the scale doubles.
class IncrementalWaveform {
public:
    static constexpr int kStartSamplesPerPixel = 5;

    struct Pass {
        bool cleared = false;           // the surface must be cleared; nothing to draw
        WavePoint from;                 // the line starts here ...
        std::vector<WavePoint> points;  // ... and runs through these
    };

    void Reset();
    Pass Advance(const SampleBytes &bytes, int width);

    int samplesPerPixel() const { return samplesPerPixel_; }
    WavePoint lastPoint() const { return last_; }
    std::size_t nextSample() const { return next_; }

private:
    void RestartLine();

    int samplesPerPixel_ = kStartSamplesPerPixel;
    WavePoint last_ {1, 12};
    std::size_t next_ = 0;
};

}  // namespace sound
