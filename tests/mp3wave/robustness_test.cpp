// Damaged and hostile streams: the decoder must neither crash nor read outside its
// buffers (the sanitized build of these tests checks the latter), and must report
// honestly whether it wrote a file.
#include "bit_reader.h"
#include "conversion.h"
#include "mp3wave_test_support.h"
#include "mpeg_header.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace mp3test;
namespace fs = std::filesystem;

// The cached reader of the spectrum gives the bits the plain reader gives, from any starting
// bit, up to and past the end of its bytes (zeros there), and leaves the same position.
TEST(BitCache, ReadsAsThePlainReaderAcrossTheEnd)
{
    const std::uint8_t bytes[11] = {0xA5, 0x3C, 0xFF, 0x00, 0x81, 0x7E, 0x12, 0xED, 0x40, 0x99, 0x0F};
    const int widths[] = {1, 7, 13, 32, 3, 19, 0, 32, 5, 32, 11};
    for (std::size_t size : {std::size_t {0}, std::size_t {3}, std::size_t {11}})
        for (int start = 0; start < 70; start += 3) {
            SCOPED_TRACE("size " + std::to_string(size) + " start " + std::to_string(start));
            wavforge::BitReader plain(bytes, size);
            plain.Seek(static_cast<std::size_t>(start));
            wavforge::BitCache cached(plain);
            for (int n : widths) {
                ASSERT_EQ(cached.Peek32(), plain.Peek(32));
                ASSERT_EQ(cached.GetInt(n), plain.GetInt(n));
                ASSERT_EQ(cached.Position(), plain.Position());
            }
        }
}

class Robustness : public testing::Test {
protected:
    testsupport::TempDir dir;

    // Converts the bytes; a reported success must have left a well-formed WAVE file.
    void Convert(const std::vector<std::uint8_t> &bytes)
    {
        const auto in = dir.path() / "in.mp3";
        const auto out = dir.path() / "out.wav";
        WriteBytes(in, bytes);
        fs::remove(out);
        testing::internal::CaptureStderr();
        const bool ok = wavforge::ConvertToWave({in.string(), out.string()});
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(ok, fs::exists(out));
        if (ok) {
            const WaveFile w = ReadWave(out);
            EXPECT_FALSE(w.samples.empty());
        }
    }
};

// Overwrites `bits` bits at bit offset `bit` of the buffer, most significant first.
void SetBits(std::vector<std::uint8_t> &bytes, std::size_t bit, int bits, unsigned value)
{
    for (int i = 0; i < bits; ++i, ++bit) {
        const unsigned v = (value >> (bits - 1 - i)) & 1u;
        auto &byte = bytes[bit / 8];
        const auto mask = static_cast<std::uint8_t>(0x80u >> (bit % 8));
        byte = static_cast<std::uint8_t>(v ? (byte | mask) : (byte & ~mask));
    }
}

TEST_F(Robustness, RandomDamageToEveryLayer)
{
    std::mt19937 random(12345);
    std::vector<fs::path> files;
    for (const char *name :
         {"l1-fl8.bit", "l2-fl16.bit", "l3-si_block.bit", "l3-sin1k0db.bit", "l3-compl.bit", "l3-test45.bit"})
        files.push_back(VectorDir() / name);
    files.push_back(Encode(dir.path(), "l2_lsf", 22050, 2, "1 pinknoise vol 0.5", "twolame --quiet -m j -b 64"));
    files.push_back(MakeMp3(dir.path(), "mpeg25", 8000, 1, "1 square 6 vol 0.6", "-b 32"));
    files.push_back(MakeMp3(dir.path(), "free", 44100, 2, "1 pinknoise vol 0.5", "--freeformat -b 400"));
    for (const auto &file : files) {
        SCOPED_TRACE(file.filename().string());
        const auto original = ReadBytes(file);
        ASSERT_FALSE(original.empty());
        for (int round = 0; round < 40; ++round) {
            auto bytes = original;
            const int flips = 1 + static_cast<int>(random() % 200);
            for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = static_cast<std::uint8_t>(random());
            if (round % 4 == 0) bytes.resize(random() % bytes.size());
            Convert(bytes);
        }
    }
}

TEST_F(Robustness, SideInformationTakenToItsLimits)
{
    // l3-si: MPEG-1 layer III, single channel, no checksum. Side information starts after the
    // 4-byte header: main_data_begin (9), private (5), scfsi (4), then each granule's fields.
    const auto original = ReadBytes(VectorDir() / "l3-si.bit");
    const std::size_t granule0 = 32 + 18;
    const std::size_t granuleBits = 59;
    struct Field {
        const char *name;
        std::size_t offset;  // within a granule
        int bits;
        unsigned value;
    };
    const Field fields[] = {
        {"part2_3_length", 0, 12, 4095}, {"big_values", 12, 9, 511},       {"global_gain", 21, 8, 255},
        {"global_gain low", 21, 8, 0},   {"scalefac_compress", 29, 4, 15}, {"table_select", 34, 15, 0x7FFF},
        {"region counts", 49, 7, 127},
    };
    for (const Field &f : fields) {
        SCOPED_TRACE(f.name);
        auto bytes = original;
        ForEachFrame(bytes, [&](std::size_t at) {
            for (int gr = 0; gr < 2; ++gr)
                SetBits(bytes, at * 8 + granule0 + gr * granuleBits + f.offset, f.bits, f.value);
        });
        Convert(bytes);
    }
    // Window switching with every block type and mixed flag, and the largest subblock gains.
    for (unsigned blockType = 0; blockType < 4; ++blockType) {
        auto bytes = original;
        ForEachFrame(bytes, [&](std::size_t at) {
            for (int gr = 0; gr < 2; ++gr) {
                const std::size_t g = at * 8 + granule0 + gr * granuleBits;
                SetBits(bytes, g + 12, 9, 288);
                SetBits(bytes, g + 33, 1, 1);
                SetBits(bytes, g + 34, 3, blockType << 1 | 1);
                SetBits(bytes, g + 37, 10, 0x3FF);
                SetBits(bytes, g + 47, 9, 0x1FF);
            }
        });
        Convert(bytes);
    }
}

TEST_F(Robustness, MainDataBeginBeforeTheStreamGivesNoSamplesForThatFrame)
{
    auto bytes = ReadBytes(VectorDir() / "l3-si.bit");
    const auto plain = bytes;
    std::size_t first = 0;
    std::size_t frames = 0;
    ForEachFrame(bytes, [&](std::size_t at) {
        if (frames++ == 0) first = at;
    });
    SetBits(bytes, first * 8 + 32, 9, 511);
    Convert(bytes);
    const WaveFile damaged = ReadWave(dir.path() / "out.wav");
    Convert(plain);
    const WaveFile whole = ReadWave(dir.path() / "out.wav");
    EXPECT_EQ(damaged.samples.size() + 1152, whole.samples.size());
}

TEST_F(Robustness, LowerRateStreamWithHostileScaleFactorSelection)
{
    const auto mp3 = MakeMp3(dir.path(), "lsf", 22050, 2, "1 pinknoise vol 0.5", "-m j -b 48");
    const auto original = ReadBytes(mp3);
    std::mt19937 random(99);
    // MPEG-2 stereo side information: main_data_begin (8), private (2), then per channel
    // part2_3_length (12), big_values (9), global_gain (8), scalefac_compress (9), ...
    for (int round = 0; round < 30; ++round) {
        auto bytes = original;
        bool first = true;
        ForEachFrame(bytes, [&](std::size_t at) {
            if (first) {
                first = false;  // keep the information frame
                return;
            }
            const std::size_t ch0 = at * 8 + 32 + 10;
            bytes[at + 3] = static_cast<std::uint8_t>((bytes[at + 3] & 0x0F) | 0x70);  // joint stereo, both tools
            for (int ch = 0; ch < 2; ++ch)
                SetBits(bytes, ch0 + static_cast<std::size_t>(ch) * 63 + 29, 9, random() % 512);
        });
        Convert(bytes);
    }
}

}  // namespace
