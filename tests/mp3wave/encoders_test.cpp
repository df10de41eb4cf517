// Files made by the encoders a learner meets, against libmpg123 with its default gapless
// trimming: MPEG-2 and MPEG-2.5 layer III, MPEG-2 layer II, free format.
#include "conversion.h"
#include "crc16.h"
#include "mp3wave_test_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <set>

namespace {

using namespace mp3test;

struct EncodedCase {
    const char *name;
    int sampleRate;
    int channels;
    const char *signal;   // sox synth arguments
    const char *encoder;  // command and options
};

// Sines keep long blocks; the click trains (sharp square edges) force short blocks.
const EncodedCase kCases[] = {
    {"l3_22k_mono_cbr", 22050, 1, "2 sine 440 vol 0.5", "lame --quiet -b 32"},
    {"l3_22k_stereo_vbr", 22050, 2, "2 square 5 vol 0.7", "lame --quiet -V 4"},
    {"l3_16k_mono_vbr", 16000, 1, "2 square 4 vol 0.8", "lame --quiet -V 2"},
    {"l3_16k_stereo_cbr", 16000, 2, "2 sine 300 sine 500 vol 0.5", "lame --quiet -m s -b 48"},
    {"l3_24k_mono_cbr", 24000, 1, "2 square 6 vol 0.8", "lame --quiet -b 64"},
    {"l3_24k_stereo_vbr", 24000, 2, "2 sine 1000 sine 1200 vol 0.6", "lame --quiet -V 5"},
    {"l3_24k_joint_cbr", 24000, 2, "2 pinknoise vol 0.5", "lame --quiet -m j -b 64"},
    {"l3_22k_joint_vbr", 22050, 2, "2 pinknoise vol 0.4", "lame --quiet -m j -V 6"},
    {"l3_8k_mono_cbr", 8000, 1, "2 square 5 sine 300 vol 0.6", "lame --quiet -b 16"},
    {"l3_11k_joint_vbr", 11025, 2, "2 pinknoise vol 0.5", "lame --quiet -m j -V 3"},
    {"l3_12k_stereo_cbr", 12000, 2, "2 square 3 sine 700 vol 0.6", "lame --quiet -m s -b 32 --resample 12"},
    {"l2_16k_stereo", 16000, 2, "2 pinknoise sine 500 vol 0.5", "twolame --quiet -m s -b 96"},
    {"l2_22k_joint", 22050, 2, "2 pinknoise sine 300 vol 0.5", "twolame --quiet -m j -b 64"},
    {"l2_24k_mono", 24000, 1, "2 square 5 vol 0.6", "twolame --quiet -m m -b 32"},
    {"l2_24k_mono_low", 24000, 1, "2 pinknoise vol 0.5", "twolame --quiet -m m -b 8"},
    {"l2_22k_stereo_crc", 22050, 2, "2 sine 200 sine 3000 vol 0.5", "twolame --quiet -p -m s -b 160"},
    {"free_44k_320", 44100, 2, "2 pinknoise vol 0.5", "lame --quiet --freeformat -b 320"},
    {"free_44k_640", 44100, 2, "2 square 7 vol 0.6", "lame --quiet --freeformat -b 640"},
    {"free_32k_mono", 32000, 1, "2 pinknoise vol 0.5", "lame --quiet --freeformat -b 100"},
    {"free_22k_lsf", 22050, 2, "2 square 4 sine 500 vol 0.6", "lame --quiet --freeformat -b 90"},
    {"free_11k_mpeg25", 11025, 1, "2 pinknoise vol 0.5", "lame --quiet --freeformat -b 50"},
    {"free_l2_22k_crc", 22050, 2, "2 pinknoise sine 700 vol 0.5", "twolame --quiet --freeformat -p -b 100"},
};

void PrintTo(const EncodedCase &c, std::ostream *os)
{
    *os << c.name;
}

class Encoded : public testing::TestWithParam<EncodedCase> {};

TEST_P(Encoded, MatchesLibmpg123)
{
    const EncodedCase &c = GetParam();
    testsupport::TempDir dir;
    const auto file = Encode(dir.path(), c.name, c.sampleRate, c.channels, c.signal, c.encoder);
    const auto out = dir.path() / "out.wav";
    ASSERT_TRUE(wavforge::ConvertToWave({file.string(), out.string()}));
    const WaveFile ours = ReadWave(out);
    const Pcm reference = DecodeWithMpg123(file, true);

    EXPECT_EQ(ours.sampleRate, c.sampleRate);
    EXPECT_EQ(ours.channels, c.channels);
    EXPECT_EQ(reference.sampleRate, c.sampleRate);
    EXPECT_EQ(ours.samples.size(), reference.samples.size());
    const Comparison cmp = Compare(ours.samples, reference.samples, c.channels);
    std::cout << c.name << " PSNR " << cmp.psnr << " dB, max diff " << cmp.maxDiff << std::endl;
    EXPECT_GE(cmp.psnr, 96.0);
    EXPECT_GT(cmp.compared, static_cast<std::size_t>(c.sampleRate * c.channels));
}

INSTANTIATE_TEST_SUITE_P(Encoders, Encoded, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EncodedCase> &param) {
                             return std::string(param.param.name);
                         });

// MPEG-1 layer II chooses its allocation table by the bit rate, which a free-format stream
// gives only through its frame length. libmpg123 decodes such a stream to noise, so the
// source signal is the oracle: its coding at 200 kbit/s, after the 481 samples of delay of
// layer II, is far from noise.
TEST(FreeFormat, LayerIIUsesTheTableOfItsMeasuredRate)
{
    testsupport::TempDir dir;
    const auto file =
        Encode(dir.path(), "free_l2", 44100, 2, "2 pinknoise vol 0.5", "twolame --quiet --freeformat -b 200");
    const auto out = dir.path() / "out.wav";
    ASSERT_TRUE(wavforge::ConvertToWave({file.string(), out.string()}));
    const auto ours = ReadWave(out).samples;
    const auto source = ReadSourceSamples(dir.path() / "free_l2.wav");
    const std::size_t delay = 481 * 2;
    ASSERT_GT(ours.size(), source.size());
    const std::vector<std::int16_t> aligned(ours.begin() + delay, ours.end());
    EXPECT_GT(Compare(aligned, source, 2).psnr, 25.0);
}

// Joint-stereo encoders switch the mode and the mode extension from frame to frame; in a
// free-format stream the frames must still be found by the bits that stay constant.
// twolame switches this MPEG-2 layer II stream between joint stereo and stereo by itself;
// libmpg123 leaves out the first frame.
TEST(FreeFormat, LayerIIStreamSwitchingBetweenStereoAndJointStereo)
{
    testsupport::TempDir dir;
    const auto file = Encode(dir.path(), "switching", 22050, 2, "3 pinknoise sine 300 vol 0.5",
                             "twolame --quiet --freeformat -m j -b 96");
    const auto bytes = ReadBytes(file);
    // Fixed-length frames (no padding at this rate): the modes the fixture holds.
    constexpr std::size_t kFrame = 144 * 96000 / 22050;
    std::set<int> modes;
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += kFrame) {
        ASSERT_EQ(bytes[at], 0xFF) << at;
        modes.insert(bytes[at + 3] >> 6);
    }
    ASSERT_EQ(modes, (std::set<int> {0, 1}));

    const auto out = dir.path() / "out.wav";
    ASSERT_TRUE(wavforge::ConvertToWave({file.string(), out.string()}));
    const auto ours = ReadWave(out).samples;
    const Pcm reference = DecodeWithMpg123(file, true);
    // Past libmpg123's first frame, whose synthesis starts from silence, the two agree.
    constexpr std::size_t kFrameSamples = 1152 * 2;
    ASSERT_EQ(ours.size(), reference.samples.size() + kFrameSamples);
    const Comparison cmp = Compare({ours.begin() + 2 * kFrameSamples, ours.end()},
                                   {reference.samples.begin() + kFrameSamples, reference.samples.end()}, 2);
    EXPECT_GE(cmp.psnr, 96.0);
    EXPECT_EQ(cmp.compared, ours.size() - 2 * kFrameSamples);
}

// Layer III: a stereo stream with a checksum whose every other frame is relabelled joint
// stereo without middle/side or intensity coding (the same coding), checksums recomputed.
// It must decode as the stereo stream does, and that as libmpg123 does.
TEST(FreeFormat, LayerIIIStreamSwitchingBetweenStereoAndJointStereo)
{
    testsupport::TempDir dir;
    const auto stereo = Encode(dir.path(), "stereo", 44100, 2, "2 pinknoise sine 500 vol 0.5",
                               "lame --quiet --noreplaygain --freeformat -p -m s -b 200");
    auto bytes = ReadBytes(stereo);
    constexpr std::size_t kFrame = 144 * 200000 / 44100;
    constexpr int kSideInfo = 32;
    int frames = 0;
    for (std::size_t at = 0; at + 6 + kSideInfo <= bytes.size(); ++frames) {
        ASSERT_EQ(bytes[at], 0xFF) << at;
        ASSERT_EQ(bytes[at + 1], 0xFA) << "a checksum follows the header";
        if (frames % 2 == 1) {
            bytes[at + 3] = static_cast<std::uint8_t>((bytes[at + 3] & 0x0F) | 0x40);
            wavforge::Crc16 crc;
            crc.Reset();
            crc.Add((bytes[at + 2] << 8) | bytes[at + 3], 16);
            for (int i = 0; i < kSideInfo; ++i) crc.Add(bytes[at + 6 + i], 8);
            bytes[at + 4] = static_cast<std::uint8_t>(crc.Value() >> 8);
            bytes[at + 5] = static_cast<std::uint8_t>(crc.Value() & 0xFF);
        }
        at += kFrame + ((bytes[at + 2] >> 1) & 1);
    }
    ASSERT_GT(frames, 70);
    const auto switching = dir.path() / "switching.mp3";
    WriteBytes(switching, bytes);

    const auto ours = dir.path() / "ours.wav";
    const auto plain = dir.path() / "plain.wav";
    ASSERT_TRUE(wavforge::ConvertToWave({switching.string(), ours.string()}));
    ASSERT_TRUE(wavforge::ConvertToWave({stereo.string(), plain.string()}));
    const auto samples = ReadWave(ours).samples;
    EXPECT_EQ(samples, ReadWave(plain).samples);
    const Pcm reference = DecodeWithMpg123(stereo, true);
    EXPECT_EQ(samples.size(), reference.samples.size());
    EXPECT_GE(Compare(samples, reference.samples, 2).psnr, 96.0);
}

}  // namespace
