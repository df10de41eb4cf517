// Where the audio of a file starts and ends: files of one or two frames, tags before and
// after the frames, encoders' information frames and the samples they say to leave out.
#include "conversion.h"
#include "mp3wave_test_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace mp3test;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto &p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// An ID3v2.3 tag whose one text frame carries `content`.
Bytes Id3v2(const Bytes &content)
{
    // The frame's size counts the text encoding byte, the last 0 of the head below, as well as the
    // content.
    const std::size_t frameSize = content.size() + 1;
    // The tag's size leaves out its own ten-byte header but includes the ten-byte header of the
    // frame.
    const std::size_t size = 10 + frameSize;
    Bytes tag = {'I', 'D', '3', 3, 0, 0};
    // The tag's size is stored with seven bits to a byte, so that no size byte can look like a
    // sync byte. A size of 300 = 2 * 128 + 44 becomes 0, 0, 2, 44.
    for (int shift : {21, 14, 7, 0}) tag.push_back(static_cast<std::uint8_t>((size >> shift) & 0x7F));
    // Unlike the tag's size, the frame's size in version 2.3 is a plain big-endian number of eight
    // bits to a byte: 290 becomes 0, 0, 1, 34. Two flag bytes and the encoding byte follow it.
    const Bytes head = {'T',
                        'I',
                        'T',
                        '2',
                        static_cast<std::uint8_t>(frameSize >> 24),
                        static_cast<std::uint8_t>(frameSize >> 16),
                        static_cast<std::uint8_t>(frameSize >> 8),
                        static_cast<std::uint8_t>(frameSize),
                        0,
                        0,
                        0};
    return Join({tag, head, content});
}

// An ID3v1 tag whose title starts with `title`.
Bytes Id3v1(const Bytes &title)
{
    Bytes tag(128, 0);
    tag[0] = 'T';
    tag[1] = 'A';
    tag[2] = 'G';
    // The title field has 30 bytes, so longer content is cut and shorter content is left padded
    // with zeros. The tag must stay exactly 128 bytes, because readers look for it at that
    // distance from the end of the file.
    std::copy(title.begin(), title.begin() + static_cast<long>(std::min<std::size_t>(title.size(), 30)),
              tag.begin() + 3);
    return tag;
}

// APEv2 stores its numbers with the lowest byte first: 2000 = 0x7D0 becomes D0 07 00 00.
Bytes Le32(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// An APEv2 tag with header and footer and one binary item holding `value`.
Bytes Ape(const Bytes &value)
{
    const Bytes key = {'C', 'o', 'v', 'e', 'r', 0};
    const Bytes item = Join({Le32(static_cast<std::uint32_t>(value.size())), Le32(2u << 1), key, value});
    // The size field counts the items and the 32-byte footer but not the header. A value of 2
    // bytes makes an item of 4 + 4 + 6 + 2 = 16 bytes and a size of 48, while the whole tag takes
    // 80 bytes.
    const auto size = static_cast<std::uint32_t>(item.size() + 32);
    const Bytes magic = {'A', 'P', 'E', 'T', 'A', 'G', 'E', 'X'};
    const Bytes reserved(8, 0);
    // The top flag bit says that the tag has a header, and 0x20000000 marks this block as that
    // header; the footer is the same block without the second bit.
    const Bytes header = Join({magic, Le32(2000), Le32(size), Le32(1), Le32(0xA0000000u), reserved});
    const Bytes footer = Join({magic, Le32(2000), Le32(size), Le32(1), Le32(0x80000000u), reserved});
    return Join({header, item, footer});
}

// The first `count` frames of a stream of fixed-size frames.
Bytes Frames(const Bytes &stream, std::size_t count)
{
    auto copy = stream;
    std::vector<std::size_t> starts;
    ForEachFrame(copy, [&](std::size_t at) { starts.push_back(at); });
    // The end of the last wanted frame is the start of the next one, so the stream must hold at
    // least count + 1 frames. With starts 0, 417 and 835, two frames end at 835.
    EXPECT_GT(starts.size(), count);
    // EXPECT does not stop the function, so a stream that is too short yields all its bytes
    // instead of an index past the end of starts.
    const std::size_t end = starts.size() > count ? starts[count] : stream.size();
    return Bytes(stream.begin(), stream.begin() + static_cast<long>(end));
}

class FramesAndTags : public testing::Test {
protected:
    testsupport::TempDir dir;

    fs::path Write(const std::string &name, const Bytes &bytes)
    {
        WriteBytes(dir.path() / name, bytes);
        return dir.path() / name;
    }

    // Each call overwrites out.wav and returns the samples, so two results can be compared in one
    // expression. With gapless false, the samples that an encoder's tag says to leave out are
    // kept.
    std::vector<std::int16_t> Decode(const fs::path &in, bool gapless = true)
    {
        const auto out = dir.path() / "out.wav";
        wavforge::ConversionSettings settings {in.string(), out.string()};
        settings.gapless = gapless;
        EXPECT_TRUE(wavforge::ConvertToWave(settings)) << in;
        return ReadWave(out).samples;
    }
};

TEST_F(FramesAndTags, FilesOfOneOrTwoFramesDecodeWhateverSurroundsThem)
{
    struct Source {
        const char *name;
        fs::path file;
        std::size_t frameValues;  // samples of one frame, all channels
    };
    // The option -t keeps lame from writing its information frame, so the first frame of each
    // stream is audio and no tag asks for trimming.
    const Source sources[] = {
        {"layer III", MakeMp3(dir.path(), "l3", 44100, 2, "1 pinknoise vol 0.5", "-t -b 128"), 1152 * 2},
        {"layer III MPEG-2", MakeMp3(dir.path(), "lsf", 22050, 1, "1 square 9 vol 0.5", "-t -b 32"), 576},
        {"layer II", VectorDir() / "l2-fl13.bit", 1152},
        {"layer I", VectorDir() / "l1-fl2.bit", 384 * 2},
    };
    for (const Source &s : sources) {
        const auto stream = ReadBytes(s.file);
        const auto whole = Decode(s.file, false);
        const auto theirs = DecodeWithMpg123(s.file).samples;
        const Bytes one = Frames(stream, 1);
        const Bytes two = Frames(stream, 2);
        // The junk holds bytes that look like the start of a header, so the end of the last real
        // frame must not be taken for another frame.
        const Bytes junk = {0x12, 0xFF, 0xFB, 0x00, 0x55, 0xAA, 0xFF, 0xE0, 0x00, 0x01};
        const struct {
            const char *what;
            Bytes bytes;
            std::size_t frames;
        } files[] = {
            {"one frame", one, 1},
            {"two frames", two, 2},
            {"behind an ID3v2 tag", Join({Id3v2(stream), one}), 1},
            {"before an ID3v1 tag", Join({one, Id3v1({0xFF, 0xFB, 0x90, 0x64})}), 1},
            {"before an APEv2 tag", Join({one, Ape(stream)}), 1},
            {"before junk", Join({two, junk}), 2},
        };
        for (const auto &f : files) {
            SCOPED_TRACE(std::string(s.name) + ", " + f.what);
            const auto got = Decode(Write("cut.mp3", f.bytes));
            // This must be an ASSERT: the next lines read as many values from whole and theirs as
            // got holds. The ID3v2 and APEv2 cases carry the entire stream inside the tag, so a
            // decoder that searched the tag for frames would give too many values.
            ASSERT_EQ(got.size(), f.frames * s.frameValues);
            EXPECT_TRUE(std::equal(got.begin(), got.end(), whole.begin()));
            const std::vector<std::int16_t> theirsCut(theirs.begin(), theirs.begin() + static_cast<long>(got.size()));
            EXPECT_GE(Compare(got, theirsCut, 1).psnr, 96.0);
        }
    }
}

// Free format: the frame length comes from the distance between headers, or, for a lone frame
// at the start, from the end of the data.
TEST_F(FramesAndTags, FreeFormatFramesAloneOrBehindJunk)
{
    const auto mp3 = MakeMp3(dir.path(), "free", 44100, 2, "1 pinknoise vol 0.5", "-t --freeformat -b 320");
    const auto stream = ReadBytes(mp3);
    ASSERT_EQ(stream[2] >> 4, 0);  // bit-rate index 0
    // The search starts past the first header, so that it cannot find itself. The mask 0xFD
    // ignores the padding bit, which may differ between frames of one stream.
    std::size_t second = 16;
    while (second + 3 < stream.size() && !(stream[second] == stream[0] && stream[second + 1] == stream[1] &&
                                           (stream[second + 2] & 0xFD) == (stream[2] & 0xFD)))
        ++second;
    // At 320 kbit/s and 44100 Hz a frame has 144 * 320000 / 44100 = 1044 bytes, or 1045 with
    // padding. A search that missed the second header would run on past this limit.
    ASSERT_LT(second, 1500u);
    const Bytes one(stream.begin(), stream.begin() + static_cast<long>(second));
    const auto whole = Decode(mp3);
    const std::vector<std::int16_t> first(whole.begin(), whole.begin() + 1152 * 2);
    EXPECT_EQ(Decode(Write("one.mp3", one)), first);
    // With tags around the frame, its length must be measured to the start of the ID3v1 tag and
    // not to the end of the file, and the header bytes inside the ID3v2 tag must not count as a
    // frame.
    EXPECT_EQ(Decode(Write("one.mp3", Join({Id3v2({0xFF, 0xFB, 0x00, 0x00}), one, Id3v1({})}))), first);

    Bytes junk(3000);
    std::uint32_t seed = 17;
    for (auto &b : junk) {
        // Unsigned arithmetic wraps, which makes the sequence well defined and repeatable. Bits 16
        // to 23 are used because the low bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 16);
    }
    // A free-format header in the junk, with nothing after it at any distance.
    junk[100] = 0xFF;
    junk[101] = 0xFB;
    junk[102] = 0x00;
    EXPECT_EQ(Decode(Write("junk.mp3", Join({junk, stream}))), whole);
}

TEST_F(FramesAndTags, TagsAtTheEndAreNotAudioEvenWhenTheyHoldFrames)
{
    const auto mp3 = MakeMp3(dir.path(), "tagged", 44100, 2, "1 sine 440 vol 0.5", "-b 128");
    const auto stream = ReadBytes(mp3);
    const auto plain = Decode(mp3);
    // A picture item that is itself a copy of the stream: its frames must not be decoded.
    const std::pair<const char *, Bytes> files[] = {
        {"APEv2", Join({stream, Ape(stream)})},
        {"APEv2 and ID3v1", Join({stream, Ape(stream), Id3v1({0xFF, 0xFB, 0x90, 0x64})})},
        {"ID3v1", Join({stream, Id3v1({0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0})})},
    };
    for (const auto &[what, bytes] : files) {
        SCOPED_TRACE(what);
        // The untrimmed comparison comes first because trimming to the encoder's stated length
        // could cut off samples decoded from a tag and so hide them.
        EXPECT_EQ(Decode(Write("tagged.mp3", bytes), false), Decode(mp3, false));
        EXPECT_EQ(Decode(Write("tagged.mp3", bytes)), plain);
    }
}

TEST_F(FramesAndTags, FileOfOnlyATagOrAnInformationFrameDecodesNothing)
{
    const auto stream = ReadBytes(MakeMp3(dir.path(), "info", 44100, 2, "1 sine 440 vol 0.5", "-b 128"));
    // Without -t, lame begins the file with its information frame, so the first frame alone
    // carries no audio.
    const Bytes info = Frames(stream, 1);
    // The ID3v2 and APEv2 tags hold three real frames each, so a decoder that looked inside them
    // would produce output.
    const std::pair<const char *, Bytes> files[] = {
        {"ID3v2", Id3v2(Frames(stream, 3))},
        {"ID3v1", Id3v1({0xFF, 0xFB, 0x90, 0x64})},
        {"APEv2", Ape(Frames(stream, 3))},
        {"information frame", info},
        {"information frame and tags", Join({Id3v2({1, 2, 3}), info, Ape({4, 5}), Id3v1({})})},
    };
    for (const auto &[what, bytes] : files) {
        SCOPED_TRACE(what);
        const auto in = Write("in.mp3", bytes);
        const auto out = dir.path() / "none.wav";
        testing::internal::CaptureStderr();
        EXPECT_FALSE(wavforge::ConvertToWave({in.string(), out.string()}));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "nothing decoded from file: " + in.string() + "\n");
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(FramesAndTags, LameTagMakesTheOutputAsLongAsTheSource)
{
    struct Case {
        const char *name;
        int rate;
        int channels;
        const char *options;
        int samplesPerFrame;
    };
    const Case cases[] = {
        {"cbr", 44100, 2, "-b 128", 1152},
        {"vbr", 48000, 1, "-V 3", 1152},
        {"lsf", 22050, 2, "-b 96", 576},  // smaller frames have no room for the tag
        {"mpeg25", 8000, 1, "-b 32", 576},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A length that is no multiple of a frame.
        const auto mp3 = MakeMp3(dir.path(), c.name, c.rate, c.channels, "1.2345 pinknoise vol 0.5", c.options);
        // The expected length comes from the source file that the encoder read. At 44100 Hz,
        // 1.2345 seconds is about 54441 samples per channel, or 47 frames of 1152 and 297 more, so
        // whole frames alone could not give it.
        const auto source = ReadSourceSamples(dir.path() / (std::string(c.name) + ".wav"));
        const auto gapless = Decode(mp3);
        EXPECT_EQ(gapless.size(), source.size());
        const auto theirs = DecodeWithMpg123(mp3, true).samples;
        EXPECT_EQ(theirs.size(), source.size());
        EXPECT_GE(Compare(gapless, theirs, c.channels).psnr, 96.0);

        const auto untrimmed = Decode(mp3, false);
        // Without trimming the output consists of whole frames; for the lsf case its size is a
        // multiple of 576 * 2 = 1152 values.
        EXPECT_EQ(untrimmed.size() % static_cast<std::size_t>(c.samplesPerFrame * c.channels), 0u);
        EXPECT_GE(Compare(untrimmed, DecodeWithMpg123(mp3, false).samples, c.channels).psnr, 96.0);
        // The trimmed output is a piece of the untrimmed one.
        EXPECT_NE(std::search(untrimmed.begin(), untrimmed.end(), gapless.begin(), gapless.end()), untrimmed.end());
    }
}

}  // namespace
