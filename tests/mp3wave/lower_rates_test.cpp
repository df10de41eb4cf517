// MPEG-2 lower sampling frequencies (layer III): files made with lame, and intensity stereo,
// against libmpg123.
#include "conversion.h"
#include "mp3wave_test_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <ostream>

namespace {

using namespace mp3test;

struct LowerRateCase {
    const char *name;
    int sampleRate;
    int channels;
    const char *signal;  // sox synth arguments
    const char *lame;    // lame options
};

// Sines keep long blocks; the click train (sharp square edges) forces short blocks.
const LowerRateCase kCases[] = {
    {"sine_22k_mono_cbr", 22050, 1, "2 sine 440 vol 0.5", "-b 32"},
    {"click_22k_stereo_vbr", 22050, 2, "2 square 5 vol 0.7", "-V 4"},
    {"click_16k_mono_vbr", 16000, 1, "2 square 4 vol 0.8", "-V 2"},
    {"sine_16k_stereo_cbr", 16000, 2, "2 sine 300 sine 500 vol 0.5", "-m s -b 48"},
    {"click_24k_mono_cbr", 24000, 1, "2 square 6 vol 0.8", "-b 64"},
    {"sine_24k_stereo_vbr", 24000, 2, "2 sine 1000 sine 1200 vol 0.6", "-V 5"},
    {"noise_24k_joint_cbr", 24000, 2, "2 pinknoise vol 0.5", "-m j -b 64"},
    {"noise_22k_joint_vbr", 22050, 2, "2 pinknoise vol 0.4", "-m j -V 6"},
};

void PrintTo(const LowerRateCase &c, std::ostream *os)
{
    *os << c.name;
}

class LowerRate : public testing::TestWithParam<LowerRateCase> {};

TEST_P(LowerRate, MatchesLibmpg123)
{
    const LowerRateCase &c = GetParam();
    testsupport::TempDir dir;
    const auto mp3 = MakeMp3(dir.path(), c.name, c.sampleRate, c.channels, c.signal, c.lame);
    const auto out = dir.path() / "out.wav";
    ASSERT_TRUE(wavforge::ConvertToWave({mp3.string(), out.string()}));
    const WaveFile ours = ReadWave(out);
    const Pcm reference = DecodeWithMpg123(mp3);

    EXPECT_EQ(ours.sampleRate, c.sampleRate);
    EXPECT_EQ(ours.channels, c.channels);
    EXPECT_EQ(reference.sampleRate, c.sampleRate);
    EXPECT_EQ(ours.samples.size(), reference.samples.size());
    const Comparison cmp = Compare(ours.samples, reference.samples, c.channels);
    std::cout << c.name << " PSNR " << cmp.psnr << " dB, max diff " << cmp.maxDiff << std::endl;
    EXPECT_GE(cmp.psnr, 96.0);
    EXPECT_GT(cmp.compared, static_cast<std::size_t>(c.sampleRate * c.channels));
}

INSTANTIATE_TEST_SUITE_P(Lame, LowerRate, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LowerRateCase> &param) { return std::string(param.param.name); });

double Psnr(double squaredError, std::size_t count)
{
    return squaredError == 0.0 ? 200.0 : 10.0 * std::log10(32767.0 * 32767.0 * static_cast<double>(count) / squaredError);
}

double SquaredError(const std::vector<std::int16_t> &a, const std::vector<std::int16_t> &b, std::size_t from, std::size_t n)
{
    double sum = 0.0;
    for (std::size_t i = from; i < from + n; ++i)
        sum += (a[i] - b[i]) * static_cast<double>(a[i] - b[i]);
    return sum;
}

// l3-test45 with the middle/side bit set beside the intensity bit. No reference decoding
// exists for it, and libmpg123 itself departs from the reference in some intensity frames of
// the plain stream; in the frames where it decodes the plain stream as the reference does, it
// must agree with us on the stream with both tools too.
TEST(IntensityStereo, WithMiddleSideAgreesWithLibmpg123WhereItMatchesTheReference)
{
    testsupport::TempDir dir;
    const auto plainPath = VectorDir() / "l3-test45.bit";
    auto bytes = ReadBytes(plainPath);
    std::size_t frames = 0;
    ForEachFrame(bytes, [&](std::size_t at) {
        bytes[at + 3] |= 0x20;  // mode extension: middle/side and intensity
        ++frames;
    });
    ASSERT_GT(frames, 800u);
    const auto bothPath = dir.path() / "both.mp3";
    WriteBytes(bothPath, bytes);
    const auto out = dir.path() / "both.wav";
    ASSERT_TRUE(wavforge::ConvertToWave({bothPath.string(), out.string()}));
    const auto ours = ReadWave(out).samples;
    const auto theirs = DecodeWithMpg123(bothPath).samples;
    const auto theirsPlain = DecodeWithMpg123(plainPath).samples;
    const auto refBytes = ReadBytes(VectorDir() / "l3-test45.pcm");
    std::vector<std::int16_t> reference(refBytes.size() / 2);
    for (std::size_t i = 0; i < reference.size(); ++i)
        reference[i] = static_cast<std::int16_t>(refBytes[2 * i] | (refBytes[2 * i + 1] << 8));
    ASSERT_EQ(ours.size(), theirs.size());
    ASSERT_EQ(theirsPlain.size(), reference.size());

    const std::size_t frameValues = 576 * 2;
    double error = 0.0;
    std::size_t agreeing = 0;
    for (std::size_t f = 0; (f + 1) * frameValues <= ours.size(); ++f) {
        const std::size_t from = f * frameValues;
        if (Psnr(SquaredError(theirsPlain, reference, from, frameValues), frameValues) < 96.0)
            continue;
        error += SquaredError(ours, theirs, from, frameValues);
        ++agreeing;
    }
    EXPECT_GT(agreeing, frames * 8 / 10);
    EXPECT_GE(Psnr(error, agreeing * frameValues), 96.0);
    // The middle/side bit changed the bands below the intensity region.
    const auto oursPlain = Compare(ours, reference, 2);
    EXPECT_LT(oursPlain.psnr, 60.0);
}

}  // namespace
