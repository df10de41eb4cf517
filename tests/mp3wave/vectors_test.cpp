// The conformance bitstreams against their reference decodings, and streams made from them.
#include "conversion.h"
#include "mp3wave_test_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <iostream>

namespace {

using namespace mp3test;

class ConformanceVector : public testing::TestWithParam<const char *> {};

TEST_P(ConformanceVector, DecodesAtFullAccuracy)
{
    const std::string name = GetParam();
    const auto bit = VectorDir() / (name + ".bit");
    const auto pcm = VectorDir() / (name + ".pcm");
    ASSERT_TRUE(std::filesystem::exists(bit) && std::filesystem::exists(pcm))
        << "conformance vector missing: " << bit << " (set WAVFORGE_VECTOR_DIR)";

    testsupport::TempDir dir;
    const auto out = dir.path() / "out.wav";
    ASSERT_TRUE(wavforge::ConvertToWave({bit.string(), out.string()}));
    const WaveFile wave = ReadWave(out);

    const auto reference = ReadReference(name);

    const Comparison c = Compare(wave.samples, reference, wave.channels, 2);
    std::cout << std::left << std::setw(14) << name << " PSNR " << std::fixed << std::setprecision(2) << c.psnr
              << " dB, max diff " << c.maxDiff << ", offset " << c.offsetGranules << " granules, " << c.compared
              << " samples" << std::endl;
    RecordProperty("psnr", std::to_string(c.psnr));
    RecordProperty("max_diff", c.maxDiff);
    EXPECT_GE(c.psnr, 96.0);
    // Far more than a frame of the reference must be covered.
    EXPECT_GT(c.compared, reference.size() / 2);
}

std::string TestName(const testing::TestParamInfo<const char *> &param)
{
    std::string n = param.param;
    for (char &ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Mpeg1, ConformanceVector,
                         testing::Values("l1-fl1", "l1-fl2", "l1-fl3", "l1-fl4", "l1-fl5", "l1-fl6", "l1-fl7", "l1-fl8",
                                         "l2-fl10", "l2-fl11", "l2-fl12", "l2-fl13", "l2-fl14", "l2-fl15", "l2-fl16",
                                         "l3-compl", "l3-he_32khz", "l3-he_44khz", "l3-he_48khz", "l3-hecommon",
                                         "l3-si", "l3-si_block", "l3-si_huff", "l3-sin1k0db"),
                         TestName);

// 22.05 kHz joint stereo with intensity stereo over long and short blocks.
INSTANTIATE_TEST_SUITE_P(Mpeg2, ConformanceVector, testing::Values("l3-test45"), TestName);

// Layer I is coded alike at the lower sampling frequencies, and bit-rate index 12 (384 kbit/s
// in MPEG-1, 192 in MPEG-2) makes frames of the same length at half the sampling frequency.
// With the version bit cleared (the checksums do not cover it), a conformance stream must
// decode to the reference samples at half the rate.
class LowerRateLayerI : public testing::TestWithParam<const char *> {};

TEST_P(LowerRateLayerI, DecodesToTheReferenceAtHalfTheRate)
{
    const std::string name = GetParam();
    auto bytes = ReadBytes(VectorDir() / (name + ".bit"));
    std::size_t frames = 0;
    ForEachFrame(bytes, [&](std::size_t at) {
        ASSERT_EQ(bytes[at + 2] >> 4, 12);
        bytes[at + 1] &= 0xF7;
        ++frames;
    });
    ASSERT_GT(frames, 10u);
    testsupport::TempDir dir;
    const auto in = dir.path() / "lsf.mp1";
    const auto out = dir.path() / "lsf.wav";
    WriteBytes(in, bytes);
    ASSERT_TRUE(wavforge::ConvertToWave({in.string(), out.string()}));
    const WaveFile wave = ReadWave(out);
    const Pcm theirs = DecodeWithMpg123(in);
    EXPECT_EQ(wave.sampleRate, theirs.sampleRate);
    EXPECT_TRUE(wave.sampleRate == 16000 || wave.sampleRate == 22050 || wave.sampleRate == 24000) << wave.sampleRate;
    EXPECT_EQ(wave.samples.size(), frames * 384 * static_cast<std::size_t>(wave.channels));
    EXPECT_GE(Compare(wave.samples, ReadReference(name), wave.channels).psnr, 96.0);
    EXPECT_GE(Compare(wave.samples, theirs.samples, wave.channels).psnr, 96.0);
}

INSTANTIATE_TEST_SUITE_P(Mpeg2, LowerRateLayerI, testing::Values("l1-fl1", "l1-fl2", "l1-fl3", "l1-fl8"), TestName);

double Psnr(double squaredError, std::size_t count)
{
    return squaredError == 0.0 ? 200.0
                               : 10.0 * std::log10(32767.0 * 32767.0 * static_cast<double>(count) / squaredError);
}

double SquaredError(const std::vector<std::int16_t> &a, const std::vector<std::int16_t> &b, std::size_t from,
                    std::size_t n)
{
    double sum = 0.0;
    for (std::size_t i = from; i < from + n; ++i) sum += (a[i] - b[i]) * static_cast<double>(a[i] - b[i]);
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
    const auto reference = ReadReference("l3-test45");
    ASSERT_EQ(ours.size(), theirs.size());
    ASSERT_EQ(theirsPlain.size(), reference.size());

    const std::size_t frameValues = 576 * 2;
    double error = 0.0;
    std::size_t agreeing = 0;
    for (std::size_t f = 0; (f + 1) * frameValues <= ours.size(); ++f) {
        const std::size_t from = f * frameValues;
        if (Psnr(SquaredError(theirsPlain, reference, from, frameValues), frameValues) < 96.0) continue;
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
