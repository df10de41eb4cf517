// The conformance bitstreams against their reference decodings.
#include "conversion.h"
#include "mp3wave_test_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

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

    const auto refBytes = ReadBytes(pcm);
    std::vector<std::int16_t> reference(refBytes.size() / 2);
    for (std::size_t i = 0; i < reference.size(); ++i)
        reference[i] = static_cast<std::int16_t>(refBytes[2 * i] | (refBytes[2 * i + 1] << 8));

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
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Mpeg1, ConformanceVector,
                         testing::Values("l1-fl1", "l1-fl2", "l1-fl3", "l1-fl4", "l1-fl5", "l1-fl6", "l1-fl7",
                                         "l1-fl8", "l2-fl10", "l2-fl11", "l2-fl12", "l2-fl13", "l2-fl14", "l2-fl15",
                                         "l2-fl16", "l3-compl", "l3-he_32khz", "l3-he_44khz", "l3-he_48khz",
                                         "l3-hecommon", "l3-si", "l3-si_block", "l3-si_huff", "l3-sin1k0db"),
                         TestName);

// 22.05 kHz joint stereo with intensity stereo over long and short blocks.
INSTANTIATE_TEST_SUITE_P(Mpeg2, ConformanceVector, testing::Values("l3-test45"), TestName);

}  // namespace
