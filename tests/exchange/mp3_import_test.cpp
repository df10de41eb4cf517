// MP3 recordings in exchange files: decoded in memory, mixed to mono, resampled to 22050 Hz.
#include "exchange_fixture.h"
#include "mp3_decode.h"
#include "xfl_export.h"
#include "xfl_import.h"

#include <cmath>
#include <cstdlib>

namespace {

class Mp3ImportTest : public ExchangeTest {
protected:
    // A one-second sine of `hz` made with sox and encoded with lame at the given rate and channels.
    std::vector<std::uint8_t> MakeMp3(int rate, int channels, int hz)
    {
        const std::string wav = Scratch("tone.wav"), mp3 = Scratch("tone.mp3");
        const std::string cmd = "sox -q -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 '" + wav +
                                "' synth 1 sine " + std::to_string(hz) + " vol 0.5 && lame --quiet '" + wav + "' '" + mp3 + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return binio::ReadFile(mp3).value_or(binio::Bytes {});
    }

    static double Seconds(const std::vector<std::uint8_t> &samples) { return static_cast<double>(samples.size()) / 2 / 22050; }

    // The length libmpg123's own player decodes the last MP3 made to, in seconds.
    double ReferenceSeconds(int rate, int channels)
    {
        const std::string wav = Scratch("reference.wav");
        EXPECT_EQ(std::system(("mpg123 -q -w '" + wav + "' '" + Scratch("tone.mp3") + "'").c_str()), 0);
        const auto size = binio::ReadFile(wav).value_or(binio::Bytes(44)).size();
        return static_cast<double>(size - 44) / (2.0 * channels) / rate;
    }

    // Frequency from the upward crossings, counted with some hysteresis over the middle half.
    static double Frequency(const std::vector<std::uint8_t> &samples)
    {
        const std::size_t n = samples.size() / 2, from = n / 4, to = 3 * n / 4;
        int crossings = 0;
        bool low = false;
        for (std::size_t i = from; i < to; ++i) {
            const auto v = static_cast<std::int16_t>(binio::GetUInt16(samples, 2 * i));
            if (v < -1000) low = true;
            if (low && v > 1000) {
                ++crossings;
                low = false;
            }
        }
        return crossings * 22050.0 / static_cast<double>(to - from);
    }
};

TEST_F(Mp3ImportTest, EveryRateAndChannelCountBecomes22050HzMono)
{
    struct Case {
        int rate, channels;
    };
    for (const Case c : {Case {44100, 2}, Case {22050, 1}, Case {8000, 1}, Case {48000, 1}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels");
        const auto samples = exchange::DecodeMp3ToSamples(MakeMp3(c.rate, c.channels, 440));
        // As long as the reference decoder makes it, at 22050 Hz, and at the pitch it had.
        EXPECT_NEAR(Seconds(samples), ReferenceSeconds(c.rate, c.channels), 0.002);
        EXPECT_NEAR(Frequency(samples), 440.0, 3.0);
    }
}

TEST_F(Mp3ImportTest, NoiseDecodesToNothing)
{
    EXPECT_TRUE(exchange::DecodeMp3ToSamples(Samples(5000, 3)).empty());
    EXPECT_TRUE(exchange::DecodeMp3ToSamples({}).empty());
}

TEST_F(Mp3ImportTest, Mp3BlobsOfAnXflBecomeRecordingsWithoutTemporaryFiles)
{
    const auto mp3 = MakeMp3(44100, 2, 440);
    // A word file whose blobs are the MP3 bytes: exported as raw blobs, then marked as MP3.
    const auto [list, n] = CreateList(u"Ton", 0, 0, 0);
    const std::int32_t a = MakeWord(list, u"Ton", u"tone", u"", 1);
    const std::int32_t b = MakeWord(list, u"Lärm", u"noise", u"", 1);
    sound::SaveSoundFile(RecordingPath(a, false), mp3);
    sound::SaveSoundFile(RecordingPath(b, false), Samples(3000, 1));
    ListHeader h;
    ReadListHeader(list, h);
    const std::string path = Scratch("mp3.xfl");
    ASSERT_TRUE(exchange::WriteXfl(true, path, h, list, Callbacks()));
    std::uint8_t mode[4] = {2, 0, 0, 0};
    binio::PatchFile(path, 4, mode);

    SwitchToFreshRoot();
    const auto result = exchange::ImportXfl(path, {}, Callbacks());
    ASSERT_TRUE(result.imported);
    const auto members = ReadListMembers(result.listId);
    const auto tone = sound::ReadSoundFile(RecordingPath(members[0], false));
    ASSERT_TRUE(tone.has_value());
    EXPECT_NEAR(Seconds(*tone), 1.0, 0.05);
    // The noise decodes to nothing: no sound file, the record's flag as the file gave it.
    EXPECT_FALSE(binio::FileExists(RecordingPath(members[1], false)));
    EXPECT_EQ(ReadWord(members[1]).HasSound, 1);
    EXPECT_EQ(FilesUnder(importRoot.withSlash() + "snd"), std::set<std::string> {std::to_string(members[0]) + ".vfs"});
}

}  // namespace
