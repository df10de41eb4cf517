// MP3 recordings in exchange files: decoded in memory, mixed to mono, resampled to 22050 Hz.
#include "exchange_fixture.h"
#include "exchange_messages.h"
#include "mp3_decode.h"
#include "store.h"
#include "xfl_export.h"
#include "xfl_import.h"

#include <cmath>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Mp3ImportTest : public ExchangeTest {
protected:
    static double Seconds(const std::vector<std::uint8_t> &samples)
    {
        return static_cast<double>(samples.size()) / 2 / 22050;
    }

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
    const std::string path = XflWithMp3Blobs({MakeMp3(44100, 2, 440), Samples(3000, 1)});
    report = {};
    const auto result = exchange::ImportXfl(path, {}, Callbacks());
    ASSERT_TRUE(result.imported);
    const auto members = ReadListMembers(CurrentStore(), result.listId);
    const auto tone = sound::ReadSoundFile(RecordingPath(CurrentStore(), members[0], false));
    ASSERT_TRUE(tone.has_value());
    EXPECT_NEAR(Seconds(*tone), 1.0, 0.05);
    // The noise decodes to nothing: no sound file, and the record says so.
    EXPECT_FALSE(binio::FileExists(RecordingPath(CurrentStore(), members[1], false)));
    EXPECT_EQ(ReadWord(CurrentStore(), members[1]).HasSound, 0);
    EXPECT_EQ(result.recordings, 1u);
    EXPECT_EQ(result.unusable, 1u);
    EXPECT_EQ(FilesUnder(importRoot.withSlash() + "snd"), std::set<std::string> {std::to_string(members[0]) + ".vfs"});
    // Records first, then the decoding as a stage of its own; neither bar goes back.
    EXPECT_EQ(report.progress, (std::vector<std::pair<std::string, int>> {{exchange::ImportingXflTitle, 2},
                                                                          {exchange::DecodingRecordingsTitle, 2}}));
    EXPECT_EQ(report.lastStep, 2);
    EXPECT_FALSE(report.wentBack);
}

TEST_F(Mp3ImportTest, RecordingsPastAMinuteAreDroppedWithTheirWordsKeptInBoundedMemory)
{
    // Ten seconds of 8 kHz speech-rate MP3 (about 10 kB) without a tag frame, repeated: the
    // frames run on as one stream. 600 copies are 6 MB that decode to 100 minutes.
    const std::string wav = Scratch("ten.wav"), mp3 = Scratch("ten.mp3");
    const std::string cmd = "sox -q -n -r 8000 -c 1 -b 16 '" + wav +
                            "' synth 10 sine 300 vol 0.5 && lame --quiet -t -b 8 '" + wav + "' '" + mp3 + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto ten = *binio::ReadFile(mp3);
    const auto repeated = [&](int copies) {
        binio::Bytes b;
        for (int i = 0; i < copies; ++i) b.insert(b.end(), ten.begin(), ten.end());
        return b;
    };
    const std::string path = XflWithMp3Blobs({repeated(5), repeated(7), repeated(600)});

    // In a child, so that its peak memory is its own.
    const pid_t child = fork();
    if (child == 0) _exit(exchange::ImportXfl(path, {}, {}).imported ? 0 : 1);
    int status = 0;
    rusage usage {};
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Decoded whole, the 6 MB blob alone took over a gigabyte.
    EXPECT_LT(usage.ru_maxrss, 150 * 1024) << "peak KiB";

    LoadWordRegistry(CurrentStore());
    LoadListRegistry(CurrentStore());
    ASSERT_EQ(ListIds(CurrentStore()).size(), 1u);
    const auto members = ReadListMembers(CurrentStore(), ListIds(CurrentStore()).front());
    ASSERT_EQ(members.size(), 3u);
    const auto fifty = sound::ReadSoundFile(RecordingPath(CurrentStore(), members[0], false));
    ASSERT_TRUE(fifty.has_value());
    EXPECT_NEAR(Seconds(*fifty), 50.0, 1.0);  // each copy brings the encoder's padding
    for (const std::size_t dropped : {1u, 2u}) {
        EXPECT_FALSE(binio::FileExists(RecordingPath(CurrentStore(), members[dropped], false)));
        EXPECT_EQ(ReadWord(CurrentStore(), members[dropped]).WordText(), u"Wort" + FromUtf8(std::to_string(dropped)));
    }
}

}  // namespace
