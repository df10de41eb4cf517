// MPEG-2 lower sampling frequencies (layer III) made with lame, against libmpg123.
#include "conversion.h"
#include "mp3wave_test_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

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

}  // namespace
