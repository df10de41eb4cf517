#include <gtest/gtest.h>

#include <cstring>

#include "sound/wave_import.h"
#include "temp_dir.h"
#include "wave_fixtures.h"

using namespace sound;

class WaveImportTest : public ::testing::Test {
protected:
    std::string Write(const std::vector<std::uint8_t> &bytes)
    {
        const auto path = (dir.path() / ("f" + std::to_string(++n) + ".wav")).string();
        testfix::WriteFile(path, bytes);
        return path;
    }
    testsupport::TempDir dir;
    int n = 0;
};

TEST_F(WaveImportTest, CanonicalFileReadsItsSamples)
{
    const auto samples = testfix::Ramp(1000);
    const auto r = ReadWaveFile(Write(testfix::WaveFile(samples)));
    ASSERT_EQ(r.status, WaveImportStatus::Ok);
    EXPECT_EQ(r.samples, samples);
}

TEST_F(WaveImportTest, ExtraChunkBeforeDataIsSkippedBySearch)
{
    const auto samples = testfix::Ramp(333);
    const auto r = ReadWaveFile(Write(testfix::WaveFile(samples, 22050, 1, 16, testfix::ListChunk(26))));
    ASSERT_EQ(r.status, WaveImportStatus::Ok);
    EXPECT_EQ(r.samples, samples);
}

TEST_F(WaveImportTest, RejectedFilesGiveTheirMessages)
{
    const auto samples = testfix::Ramp(100);
    auto notWave = testfix::WaveFile(samples);
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    struct Case { std::string path; WaveImportStatus status; };
    const Case cases[] = {
        {(dir.path() / "missing.wav").string(), WaveImportStatus::ReadError},
        {Write({'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}), WaveImportStatus::NotWave},
        {Write(notWave), WaveImportStatus::NotWave},
        {Write(testfix::WaveFile(samples, 22050, 2)), WaveImportStatus::IncompatibleFormat},
        {Write(testfix::WaveFile(samples, 44100)), WaveImportStatus::IncompatibleFormat},
        {Write(testfix::WaveFile(samples, 22050, 1, 8)), WaveImportStatus::IncompatibleFormat},
    };
    for (const auto &c : cases) {
        const auto r = ReadWaveFile(c.path);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_TRUE(r.samples.empty());
    }
    EXPECT_STREQ(WaveImportMessage(WaveImportStatus::ReadError), "File read error!.");
    EXPECT_STREQ(WaveImportMessage(WaveImportStatus::NotWave), "The selected file does not seem to be a WAVE file.");
    EXPECT_STREQ(WaveImportMessage(WaveImportStatus::IncompatibleFormat),
                 "Incompatible WAVE file format.\n\nImported WAVE files must be: 22050MHz, 16 bit and Mono.");
}

TEST_F(WaveImportTest, MissingDataChunkIsReportedNotRead)
{
    auto image = testfix::WaveFile(testfix::Ramp(50));
    std::memcpy(image.data() + 36, "junk", 4);
    const auto r = ReadWaveFile(Write(image));
    EXPECT_EQ(r.status, WaveImportStatus::NoData);
    EXPECT_STRNE(WaveImportMessage(r.status), "");
}

TEST_F(WaveImportTest, DataSizeLargerThanFileIsLimitedToTheFile)
{
    auto image = testfix::WaveFile(testfix::Ramp(50));
    binio::PutUInt32(image, 40, 1000000);
    const auto r = ReadWaveFile(Write(image));
    ASSERT_EQ(r.status, WaveImportStatus::Ok);
    EXPECT_EQ(r.samples, testfix::Ramp(50));
}
