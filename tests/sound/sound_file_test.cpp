/*
 * Checks how a recording gets its path, its estimated length, its form on disk and its WAVE image.
 * Sample bytes from a generated ramp go out through SaveSoundFile and come back through
 * ReadSoundFile. The raw file is opened as well, so an error made alike in writing and reading
 * still shows. Damaged files and the WAVE header are compared with values written out by hand.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "binary_io.h"
#include "sound_format.h"
#include "vfs_file.h"
#include "wave_image.h"
#include "temp_dir.h"
#include "wave_fixtures.h"

using namespace sound;

TEST(SoundFilePath, WordAndExampleForms)
{
    EXPECT_EQ(SoundFilePath("/d/", 17, false), "/d/snd/17.vfs");
    EXPECT_EQ(SoundFilePath("/d/", 17, true), "/d/snd/17e.vfs");
}

TEST(SoundLength, Estimates)
{
    struct Case {
        std::uint32_t n, hundredths, ms;
    };
    // The argument is a byte count: 44100 bytes are 22050 samples of two bytes, one second, hence
    // 100 hundredths. The millisecond figures are n / 64 rounded down: 63 gives 0, 64 gives 1 and
    // 44100 gives 689. For the largest 32-bit count a product such as n * 100 would no longer fit
    // 32 bits.
    for (const Case c : {Case {44100, 100, 689}, Case {63, 0, 0}, Case {0, 0, 0}, Case {64, 0, 1}, Case {441, 0, 6},
                         Case {442, 1, 6}, Case {0xFFFFFFFFu, 9739154, 67108863}}) {
        EXPECT_EQ(LengthHundredths(c.n), c.hundredths) << c.n;
        EXPECT_EQ(PlayTimeMs(c.n), c.ms) << c.n;
    }
}

TEST(VfsFile, SaveAndReadRoundTrip)
{
    testsupport::TempDir dir;
    const auto path = (dir.path() / "1.vfs").string();
    const SampleBytes bytes = testfix::Ramp(700);
    ASSERT_TRUE(SaveSoundFile(path, bytes));
    // Ramp(700) is 1400 bytes, so the file has 1404; the count in front is in bytes, not samples.
    EXPECT_EQ(std::filesystem::file_size(path), 4 + bytes.size());
    std::ifstream in(path, std::ios::binary);
    std::uint8_t head[4];
    in.read(reinterpret_cast<char *>(head), 4);
    EXPECT_EQ(binio::GetUInt32(head, 0), bytes.size());
    EXPECT_EQ(ReadSoundFile(path), bytes);
    EXPECT_EQ(ReadSoundFileCount(path), bytes.size());
}

TEST(VfsFile, EmptyRecordingIsNeverWrittenAndLeavesOldFile)
{
    testsupport::TempDir dir;
    const auto path = (dir.path() / "2.vfs").string();
    const SampleBytes old = testfix::Ramp(10);
    ASSERT_TRUE(SaveSoundFile(path, old));
    EXPECT_FALSE(SaveSoundFile(path, {}));
    EXPECT_EQ(ReadSoundFile(path), old);
    EXPECT_FALSE(SaveSoundFile((dir.path() / "3.vfs").string(), {}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "3.vfs"));
}

TEST(VfsFile, MissingShortAndTruncatedFiles)
{
    testsupport::TempDir dir;
    EXPECT_FALSE(ReadSoundFile((dir.path() / "none.vfs").string()));
    const auto shortPath = (dir.path() / "short.vfs").string();
    testfix::WriteFile(shortPath, {1, 0});
    EXPECT_FALSE(ReadSoundFileCount(shortPath));
    // The count claims 1000 bytes, only 6 follow: only what is there is delivered.
    const auto cut = (dir.path() / "cut.vfs").string();
    // 0xE8 0x03 0 0 is 1000 with the low byte first; the file has 10 bytes, so 10 - 4 = 6 is the
    // count reported.
    testfix::WriteFile(cut, {0xE8, 0x03, 0, 0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(ReadSoundFileCount(cut), 6u);
    EXPECT_EQ(ReadSoundFile(cut), (SampleBytes {1, 2, 3, 4, 5, 6}));
}

TEST(WaveImage, CanonicalHeaderAndSamples)
{
    const SampleBytes bytes = testfix::Ramp(3);
    const auto image = BuildWaveImage(bytes);
    ASSERT_EQ(image.size(), 44u + 6u);
    const std::uint8_t *p = image.data();
    EXPECT_EQ(std::memcmp(p, "RIFF", 4), 0);
    // The size field leaves out the first 8 bytes: 50 - 8 = 42.
    EXPECT_EQ(binio::GetUInt32(std::span(p, 44), 4), 36u + 6u);
    EXPECT_EQ(std::memcmp(p + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(binio::GetUInt32(std::span(p, 44), 16), 16u);
    EXPECT_EQ(binio::GetUInt16(std::span(p, 44), 20), 1);
    EXPECT_EQ(binio::GetUInt16(std::span(p, 44), 22), 1);
    EXPECT_EQ(binio::GetUInt32(std::span(p, 44), 24), 22050u);
    EXPECT_EQ(binio::GetUInt32(std::span(p, 44), 28), 44100u);
    EXPECT_EQ(binio::GetUInt16(std::span(p, 44), 32), 2);
    EXPECT_EQ(binio::GetUInt16(std::span(p, 44), 34), 16);
    EXPECT_EQ(std::memcmp(p + 36, "data", 4), 0);
    EXPECT_EQ(binio::GetUInt32(std::span(p, 44), 40), 6u);
    EXPECT_EQ(SampleBytes(image.begin() + 44, image.end()), bytes);
}
