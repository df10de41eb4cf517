#include <gtest/gtest.h>

#include "sample_buffer.h"
#include "waveform.h"
#include "wave_fixtures.h"

using namespace sound;

namespace {
std::vector<int> Values(const SampleBytes &bytes)
{
    std::vector<int> v;
    for (std::size_t i = 0; i < SampleCount(bytes); ++i) v.push_back(SampleAt(bytes, i));
    return v;
}
}  // namespace

TEST(NormaliseVolume, PeakOf16384DoublesAndPeakClampsTo32767)
{
    auto bytes = testfix::Samples({16384, 1, -3, 5, -16384, 100, -100, 7, 8191});
    EXPECT_TRUE(NormaliseVolume(bytes));
    EXPECT_EQ(Values(bytes), (std::vector<int> {32767, 2, -6, 10, -32768, 200, -200, 14, 16382}));
}

TEST(NormaliseVolume, PeakComesFromEveryFourthSampleAndOthersClamp)
{
    // Samples 1..3 are louder than the peak found at 0 and 4; they are limited, not wrapped.
    auto bytes = testfix::Samples({1000, 30000, -30000, 3, -2000, 7});
    EXPECT_TRUE(NormaliseVolume(bytes));
    EXPECT_EQ(Values(bytes), (std::vector<int> {16384, 32767, -32768, 49, -32768, 114}));
}

TEST(NormaliseVolume, TruncatesTowardZero)
{
    auto bytes = testfix::Samples({3000, -1, 1, -5});
    NormaliseVolume(bytes);  // factor 32768/3000 = 10.92...
    EXPECT_EQ(Values(bytes), (std::vector<int> {32767, -10, 10, -54}));
}

TEST(NormaliseVolume, SilentAndEmptyAreUnchanged)
{
    auto silent = testfix::Samples({0, 500, 0, 0, 0});  // the only loud sample is not examined
    const auto before = silent;
    EXPECT_FALSE(NormaliseVolume(silent));
    EXPECT_EQ(silent, before);
    SampleBytes empty;
    EXPECT_FALSE(NormaliseVolume(empty));
    SampleBytes oneByte {7};
    EXPECT_FALSE(NormaliseVolume(oneByte));
}

TEST(FullWaveform, ScaleAndPoints)
{
    // 2900 samples over 290 pixels: 10 samples a pixel, a point every fourth sample.
    auto bytes = testfix::Samples(std::vector<int>(2900, 0));
    SetSampleAt(bytes, 8, 24000);
    SetSampleAt(bytes, 12, -4799);
    const auto wave = MapFullWaveform(bytes, 290);
    EXPECT_EQ(wave.samplesPerPixel, 10);
    ASSERT_EQ(wave.points.size(), 1u + 725u);
    EXPECT_EQ(wave.points[0], (WavePoint {0, 11}));
    EXPECT_EQ(wave.points[1], (WavePoint {0, 11}));
    EXPECT_EQ(wave.points[3], (WavePoint {0, 21}));  // sample 8
    EXPECT_EQ(wave.points[4], (WavePoint {1, 10}));  // sample 12, -1.99 truncates to -1
    EXPECT_EQ(wave.points.back(), (WavePoint {289, 11}));
}

TEST(FullWaveform, EveryLengthFitsTheWidth)
{
    // 0.3 s truncated to 22 samples a pixel would put the last point at x = 300.
    const std::pair<std::size_t, int> cases[] = {{6615, 23}, {22050, 77}, {2901, 11}, {291, 2}, {290, 1}};
    for (const auto &[samples, spp] : cases) {
        const auto wave = MapFullWaveform(testfix::Ramp(samples), 290);
        EXPECT_EQ(wave.samplesPerPixel, spp) << samples;
        EXPECT_LE(wave.points.back().x, 289) << samples;
    }
}

TEST(FullWaveform, ShortRecordingUsesOneSamplePerPixel)
{
    const auto wave = MapFullWaveform(testfix::Ramp(100), 290);
    EXPECT_EQ(wave.samplesPerPixel, 1);
    EXPECT_EQ(wave.points.back().x, 96);
    EXPECT_EQ(MapFullWaveform({}, 290).points.size(), 1u);
    EXPECT_EQ(MapFullWaveform(testfix::Ramp(100), 0).samplesPerPixel, 100);
}

TEST(IncrementalWaveform, FillsTheWidthThenClearsAndDoublesTheScale)
{
    IncrementalWaveform wave;
    wave.Reset();
    const SampleBytes all = testfix::Ramp(1450 + 512 + 512);
    auto upTo = [&](std::size_t samples) { return SampleBytes(all.begin(), all.begin() + 2 * samples); };

    // 1450 samples on a 290-pixel waveform fill the width at 5 samples a pixel.
    std::size_t fed = 0;
    int lastX = 0;
    for (std::size_t block : {512u, 512u, 426u}) {
        fed += block;
        const auto pass = wave.Advance(upTo(fed), 290);
        ASSERT_FALSE(pass.cleared);
        ASSERT_FALSE(pass.points.empty());
        lastX = pass.points.back().x;
    }
    EXPECT_EQ(wave.samplesPerPixel(), 5);
    EXPECT_EQ(lastX, 1440 / 5);
    EXPECT_EQ(wave.nextSample(), 1450u);

    // The next block runs past the edge: the display clears and the scale doubles.
    fed += 512;
    const auto clearPass = wave.Advance(upTo(fed), 290);
    EXPECT_TRUE(clearPass.cleared);
    EXPECT_EQ(wave.samplesPerPixel(), 10);
    EXPECT_EQ(wave.lastPoint(), (WavePoint {1, 12}));
    EXPECT_EQ(wave.nextSample(), 0u);

    // The block after that redraws from sample 0 at the new scale.
    fed += 512;
    const auto redraw = wave.Advance(upTo(fed), 290);
    EXPECT_FALSE(redraw.cleared);
    EXPECT_EQ(redraw.from, (WavePoint {1, 12}));
    EXPECT_EQ(redraw.points.front(), (WavePoint {0, WaveY(SampleAt(all, 0))}));
    EXPECT_EQ(redraw.points[1].x, 1);  // sample 16 at 10 a pixel
    EXPECT_EQ(redraw.points.back().x, static_cast<int>((fed - 1) / 16 * 16 / 10));
    EXPECT_EQ(wave.nextSample(), fed);
}

TEST(IncrementalWaveform, EachPassContinuesFromTheLastPoint)
{
    IncrementalWaveform wave;
    wave.Reset();
    const auto bytes = testfix::Ramp(64);
    const auto first = wave.Advance(SampleBytes(bytes.begin(), bytes.begin() + 64), 290);
    EXPECT_EQ(first.from, (WavePoint {1, 12}));
    ASSERT_EQ(first.points.size(), 2u);  // samples 0 and 16
    const auto second = wave.Advance(bytes, 290);
    EXPECT_EQ(second.from, first.points.back());
    ASSERT_EQ(second.points.size(), 2u);  // samples 32 and 48
    EXPECT_EQ(second.points[0].x, 32 / 5);
}
