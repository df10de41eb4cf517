// Mp3ToWave's contract and the decoder's handling of frames, channels and damaged streams.
#include "conversion.h"
#include "mp3wave_test_support.h"
#include "temp_dir.h"
#include "wavforge.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace mp3test;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so each test works in its own TempDir.
// Tests that check for a missing output look at Out(), while Decode writes to decoded.wav, so a
// helper's result is not mistaken for the file under test.
class Conversion : public testing::Test {
protected:
    testsupport::TempDir dir;
    fs::path Out(const std::string &name = "out.wav") const { return dir.path() / name; }

    // Each call overwrites decoded.wav, so callers compare the returned samples and not the file.
    // A failure is recorded with EXPECT, since ASSERT returns without a value and cannot be used
    // in a function that returns one; ReadWave therefore still runs after a failed conversion.
    WaveFile Decode(const fs::path &in, int selection = 0)
    {
        const auto out = Out("decoded.wav");
        EXPECT_TRUE(wavforge::ConvertToWave({in.string(), out.string(), selection})) << in;
        return ReadWave(out);
    }

    // The parts are joined byte for byte in the given order and are all read before the target is
    // written.
    fs::path Concatenate(const std::string &name, const std::vector<fs::path> &parts)
    {
        std::vector<std::uint8_t> all;
        for (const auto &p : parts) {
            const auto b = ReadBytes(p);
            all.insert(all.end(), b.begin(), b.end());
        }
        WriteBytes(Out(name), all);
        return Out(name);
    }
};

TEST_F(Conversion, MissingOrFolderInputWritesTheErrorLineAndCreatesNothing)
{
    // A missing path fails when it is opened, but Linux lets a folder be opened for reading and
    // fails at the first read, so the folder needs a case of its own.
    for (const fs::path &in : {dir.path() / "absent.mp3", dir.path()}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Mp3ToWave(in.c_str(), Out().c_str()), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error opening file: " + in.string() + "\n");
        EXPECT_FALSE(fs::exists(Out()));
    }
}

TEST_F(Conversion, UnwritableOutputReturnsZeroInsteadOfEndingTheCaller)
{
    // The input decodes, as the last check shows, so a 0 in the loop comes from the output path:
    // one lacks its parent folder, the other is itself a folder.
    const auto in = VectorDir() / "l2-fl13.bit";
    for (const fs::path &out : {dir.path() / "no-such-folder" / "out.wav", dir.path()}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(Mp3ToWave(in.c_str(), out.c_str()), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "could not write file : " + out.string() + "\n");
    }
    // Still running: the library returned to its caller.
    EXPECT_EQ(Mp3ToWave(in.c_str(), Out().c_str()), 1);
}

TEST_F(Conversion, OutputOverTheInputIsRefusedAndTheInputKept)
{
    const auto in = Out("copy.mp3");
    fs::copy_file(VectorDir() / "l2-fl13.bit", in);
    // Opening the path for writing would empty it before a byte was decoded, so the error line
    // alone would not show that the input survived. The content is kept here and compared after
    // the call.
    const auto before = ReadBytes(in);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Mp3ToWave(in.c_str(), in.c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "could not write file : " + in.string() + "\n");
    EXPECT_EQ(ReadBytes(in), before);
}

TEST_F(Conversion, InputWithoutDecodableFramesReturnsZeroAndLeavesNoFile)
{
    // The standard fixes what mt19937 yields for a given seed, so the noise is the same on each
    // run and platform.
    std::mt19937 random(7);
    std::vector<std::uint8_t> noise(20000);
    for (auto &b : noise) b = static_cast<std::uint8_t>(random());
    // In the run of 0xFF each offset looks like the start of a sync pattern, and the last input is
    // a header with no frame body behind it. Finding sync bits must not be enough to create an
    // output file.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> inputs = {
        {"empty", {}},
        {"noise", noise},
        {"all ones", std::vector<std::uint8_t>(5000, 0xFF)},
        {"header only", {0xFF, 0xFB, 0x90, 0x64}},
    };
    for (const auto &[name, bytes] : inputs) {
        SCOPED_TRACE(name);
        WriteBytes(Out("in.mp3"), bytes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(Mp3ToWave(Out("in.mp3").c_str(), Out().c_str()), 0);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "nothing decoded from file: " + Out("in.mp3").string() + "\n");
        EXPECT_FALSE(fs::exists(Out()));
    }
}

TEST_F(Conversion, ReservedSampleFrequencyInTheFirstFrameEndsDecoding)
{
    std::vector<std::uint8_t> bytes(2000, 0);
    // The sampling index is in bits 2 and 3 of the third byte: (0x9C >> 2) & 3 is 3. The error
    // line expected below differs from the "nothing decoded" one, so the test also pins which
    // check ended the run.
    const std::uint8_t header[] = {0xFF, 0xFB, 0x9C, 0x64};  // layer III, sampling index 3
    std::copy(std::begin(header), std::end(header), bytes.begin());
    WriteBytes(Out("in.mp3"), bytes);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Mp3ToWave(Out("in.mp3").c_str(), Out().c_str()), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown sample frequency!\n");
    EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(Conversion, Mono22050FileHasTheMatchingFormatChunk)
{
    const auto mp3 = MakeMp3(dir.path(), "mono", 22050, 1, "1 sine 440 vol 0.5", "-b 32");
    ASSERT_EQ(Mp3ToWave(mp3.c_str(), Out().c_str()), 1);
    const WaveFile w = ReadWave(Out());
    // The chunk has 18 bytes, the 16 of plain PCM and the two-byte extraSize field, which is 0.
    // The byte rate is 22050 samples * 1 channel * 2 bytes = 44100.
    EXPECT_EQ(w.fmtSize, 18);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.sampleRate, 22050);
    EXPECT_EQ(w.byteRate, 44100);
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.bitsPerSample, 16);
    EXPECT_EQ(w.extraSize, 0);
    // One second of signal is about 22050 samples; the bound leaves room for a small difference in
    // length.
    EXPECT_GT(w.samples.size(), 20000u);
}

TEST_F(Conversion, ChannelSelectionKeepsOneChannelOrTheirAverage)
{
    const fs::path streams[] = {
        MakeMp3(dir.path(), "two_tones", 44100, 2, "1 sine 440 sine 1320 vol 0.6", "-m s -b 160"),
        VectorDir() / "l2-fl14.bit",  // dual channel
    };
    for (const auto &in : streams) {
        SCOPED_TRACE(in.filename().string());
        const WaveFile both = Decode(in, 0);
        ASSERT_EQ(both.channels, 2);
        EXPECT_EQ(both.byteRate, both.sampleRate * 4);
        EXPECT_EQ(both.blockAlign, 4);
        const auto left = Channel(both.samples, 2, 0);
        const auto right = Channel(both.samples, 2, 1);
        // With equal channels, a decoder that returned the wrong one would pass the checks below.
        EXPECT_LT(Compare(left, right, 1).psnr, 40.0) << "the two channels must differ";

        const WaveFile first = Decode(in, 1);
        EXPECT_EQ(first.channels, 1);
        EXPECT_EQ(first.samples, left);
        const WaveFile second = Decode(in, 2);
        EXPECT_EQ(second.channels, 1);
        EXPECT_EQ(second.samples, right);

        const WaveFile mixed = Decode(in, 3);
        EXPECT_EQ(mixed.channels, 1);
        EXPECT_EQ(mixed.blockAlign, 2);
        ASSERT_EQ(mixed.samples.size(), left.size());
        int worst = 0;
        // The comparison is made on doubled values, so the average needs no halving that would
        // round. Left 100, right 103 and mixed 101 give 202 - 203 = -1. The limit of 3 lets the
        // mix be 1.5 steps from the average of two channels that were already rounded to integers.
        for (std::size_t i = 0; i < left.size(); ++i)
            worst = std::max(worst, std::abs(2 * mixed.samples[i] - (left[i] + right[i])));
        EXPECT_LE(worst, 3);
    }
}

TEST_F(Conversion, JunkBeforeTheFirstFrameIsPassedOver)
{
    std::mt19937 random(3);
    std::vector<std::uint8_t> junk(3000);
    for (auto &b : junk) b = static_cast<std::uint8_t>(random());
    // Stray sync bits that look like a frame header but are not followed by one.
    const std::uint8_t fake[] = {0xFF, 0xFD, 0x14, 0x00};
    std::copy(std::begin(fake), std::end(fake), junk.begin() + 100);
    WriteBytes(Out("junk.bin"), junk);
    for (const char *name : {"l2-fl13.bit", "l3-si.bit", "l1-fl2.bit"}) {
        SCOPED_TRACE(name);
        const auto plain = Decode(VectorDir() / name).samples;
        // Exact equality means that the junk adds no samples and leaves no trace in the decoder's
        // state, for a vector of each layer.
        const auto withJunk = Decode(Concatenate("junk.mp3", {Out("junk.bin"), VectorDir() / name})).samples;
        EXPECT_EQ(withJunk, plain);
    }
}

TEST_F(Conversion, FramesOfAnotherRateVersionOrChannelCountAreSkipped)
{
    const auto base = MakeMp3(dir.path(), "base", 44100, 2, "1 sine 500 vol 0.5", "-b 128");
    const auto plain = Decode(base).samples;
    // The first differs from the base in rate alone and the last in channel count alone. The
    // middle one changes version and rate together, because 22050 Hz exists in MPEG-2 and not in
    // MPEG-1.
    const std::vector<fs::path> others = {
        MakeMp3(dir.path(), "rate", 48000, 2, "1 sine 700 vol 0.5", "-b 128"),
        MakeMp3(dir.path(), "version", 22050, 2, "1 sine 700 vol 0.5", "-b 64"),
        MakeMp3(dir.path(), "mono", 44100, 1, "1 sine 700 vol 0.5", "-b 64"),
    };
    for (const auto &other : others) {
        SCOPED_TRACE(other.filename().string());
        const WaveFile w = Decode(Concatenate("mixed.mp3", {base, other}));
        EXPECT_EQ(w.sampleRate, 44100);
        EXPECT_EQ(w.samples, plain);
    }
}

TEST_F(Conversion, ChangesOfLayerAreFollowed)
{
    const fs::path parts[] = {VectorDir() / "l1-fl6.bit", VectorDir() / "l2-fl11.bit", VectorDir() / "l3-hecommon.bit"};
    std::size_t expected = 0;
    // The sum can match only if the three vectors share rate, version and channel count, since
    // frames that differ from the first in these are skipped.
    for (const auto &p : parts) expected += Decode(p).samples.size();
    const auto first = Decode(parts[0]).samples;
    const WaveFile all = Decode(Concatenate("layers.mp3", {parts[0], parts[1], parts[2]}));
    EXPECT_EQ(all.samples.size(), expected);
    // Later parts are checked by their length alone: synthesis overlaps from frame to frame, so
    // samples just after a join may depend on the part before it.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), all.samples.begin()));
}

TEST_F(Conversion, LayerIIFrameWithAWrongChecksumGivesNoSamples)
{
    const auto in = VectorDir() / "l2-fl10.bit";  // 32 kHz, 192 kbit/s: 864-byte frames with checksums
    auto bytes = ReadBytes(in);
    // 144 * 192000 / 32000 is exactly 864, so no frame needs padding and frame n starts at byte n
    // * 864.
    const std::size_t frameSize = 864;
    const std::size_t damaged = 5;
    // Four header bytes and two checksum bytes come first, so offset 6 is the first byte after
    // them; in frame 5 that is byte 5 * 864 + 6 = 4326.
    bytes[damaged * frameSize + 6] ^= 0x10;  // a bit of the first allocation field
    WriteBytes(Out("damaged.mp3"), bytes);

    const auto plain = Decode(in).samples;
    const auto result = Decode(Out("damaged.mp3")).samples;
    const std::size_t frameSamples = 1152 * 2;
    // The damaged frame is dropped, not replaced by silence: 1152 samples * 2 channels = 2304
    // values are missing. The five frames before it, 11520 values, must be untouched; later ones
    // are not compared, as the gap can change the overlap that follows.
    ASSERT_EQ(result.size(), plain.size() - frameSamples);
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + damaged * frameSamples, result.begin()));
}

TEST_F(Conversion, TruncatedStreamKeepsItsWholeFrames)
{
    for (const char *name : {"l3-hecommon.bit", "l2-fl16.bit"}) {
        SCOPED_TRACE(name);
        const auto plain = Decode(VectorDir() / name).samples;
        auto bytes = ReadBytes(VectorDir() / name);
        // Two thirds of the file plus 17 bytes makes a cut inside a frame likely. The call must
        // still return 1, with the samples before the cut equal to those of the whole stream.
        bytes.resize(bytes.size() * 2 / 3 + 17);
        WriteBytes(Out("cut.mp3"), bytes);
        ASSERT_EQ(Mp3ToWave(Out("cut.mp3").c_str(), Out().c_str()), 1);
        const auto cut = ReadWave(Out()).samples;
        EXPECT_GT(cut.size(), plain.size() / 2);
        EXPECT_LT(cut.size(), plain.size());
        EXPECT_TRUE(std::equal(cut.begin(), cut.end(), plain.begin()));
    }
}

}  // namespace
