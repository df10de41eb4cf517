/*
 * Feeds WAVE files built in memory to ReadWaveFile and checks the status and the samples it gives
 * back. Each case is written to a temporary file first, since the importer takes a path. The
 * accepted files cover chunks in varied order, odd lengths and broken size fields; the refused
 * ones must yield their status and no samples. A second test ties each refusal status to its exact
 * message text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "wave_import.h"
#include "temp_dir.h"
#include "wave_fixtures.h"

using namespace sound;
using namespace testfix;

class WaveImportTest : public ::testing::Test {
protected:
    // The counter gives each file a new name, f1.wav, f2.wav and so on, so no case reads an
    // earlier one's bytes.
    std::string Write(const std::vector<std::uint8_t> &bytes)
    {
        const auto path = (dir.path() / ("f" + std::to_string(++n) + ".wav")).string();
        WriteFile(path, bytes);
        return path;
    }
    testsupport::TempDir dir;
    int n = 0;
};

namespace {

using Bytes = std::vector<std::uint8_t>;

const SampleBytes kSamples = Ramp(333);

Bytes Data(const SampleBytes &s = kSamples)
{
    return Chunk("data", s);
}

// A comment that holds the word "data" at an odd offset of the file.
Bytes CommentWithData()
{
    // The length 22 is given because the text contains zero bytes, at which a plain C string would
    // end: 8 + 4 + 10 characters. Placed right behind the format chunk, at offset 36, the word
    // "data" starts at 36 + 8 + 15 = 59.
    return Chunk("LIST", TextPayload(std::string("INFOICMT\x0b\0\0\0my data ok", 22)));
}

struct Case {
    const char *name;
    Bytes file;
    WaveImportStatus status;
    SampleBytes samples;  // loaded when Ok
};

}  // namespace

TEST_F(WaveImportTest, FilesAsOtherProgramsWriteThem)
{
    Bytes brokenFmtSize = WaveFile(kSamples);
    binio::PutUInt32(brokenFmtSize, 16, 0x7ffffff0);  // the list cannot be walked, the fixed offsets still fit
    // The LIST chunk claims 0x40000000 bytes but holds 4, so stepping over it by its size would
    // leave the file before the real data chunk is reached.
    Bytes brokenBeforeData = Riff({FmtChunk(), Chunk("LIST", TextPayload("abcd"), 0x40000000), Data()});
    // Claims 766 bytes where 666 follow; the import is refused as a whole instead of delivering
    // the part that is there.
    Bytes truncated = Riff({FmtChunk(), Chunk("data", kSamples, 2 * 333 + 100)});
    Bytes streamed = WaveFile(kSamples);
    binio::PutUInt32(streamed, 40, 0xffffffff);
    const Bytes odd = TextPayload("odd");
    Bytes notWave = WaveFile(kSamples);
    std::memcpy(notWave.data() + 8, "AVI ", 4);

    // An odd payload is followed by a padding byte that its size field does not count: "odd" takes
    // 8 + 3 + 1 = 12 bytes, and a reader that missed the padding would look for the next chunk one
    // byte early. At the end of a file the padding may be absent, as in the 11-byte "note" chunk,
    // which still must give NoData.
    const Case cases[] = {
        {"canonical", WaveFile(kSamples), WaveImportStatus::Ok, kSamples},
        {"LIST before data", Riff({FmtChunk(), Chunk("LIST", TextPayload("INFOISFT")), Data()}), WaveImportStatus::Ok,
         kSamples},
        {"LIST and cover art after data",
         Riff({FmtChunk(), Data(), Chunk("LIST", TextPayload("INFOIART")), Chunk("id3 ", Bytes(301, 0xAB))}),
         WaveImportStatus::Ok, kSamples},
        {"\"data\" inside a comment at an odd offset",
         Riff({FmtChunk(), Chunk("LIST", odd), CommentWithData(), Data()}), WaveImportStatus::Ok, kSamples},
        {"JUNK before fmt", Riff({Chunk("JUNK", Bytes(28, 0)), FmtChunk(), Data()}), WaveImportStatus::Ok, kSamples},
        {"bext before fmt", Riff({Chunk("bext", Bytes(602, ' ')), FmtChunk(), Data()}), WaveImportStatus::Ok, kSamples},
        {"odd chunks padded",
         Riff({Chunk("JUNK", odd), FmtChunk(), Chunk("LIST", TextPayload("INFOx")), Data(Ramp(7)), Chunk("note", odd)}),
         WaveImportStatus::Ok, Ramp(7)},
        {"broken fmt size: fixed offsets", brokenFmtSize, WaveImportStatus::Ok, kSamples},
        {"broken chunk before data: byte search", brokenBeforeData, WaveImportStatus::Ok, kSamples},
        {"data longer than the file", truncated, WaveImportStatus::Incomplete, {}},
        {"data size unknown", streamed, WaveImportStatus::Incomplete, {}},
        {"data of size 0",
         Riff({FmtChunk(), Chunk("data", {}), Chunk("LIST", Bytes(40, 'x'))}),
         WaveImportStatus::NoData,
         {}},
        {"no data chunk, last chunk odd and unpadded",
         Riff({FmtChunk(), Chunk("JUNK", Bytes(40, 0)), Chunk("note", TextPayload("a data note"), 11, false)}),
         WaveImportStatus::NoData,
         {}},
        {"no data chunk, \"data\" in a comment",
         Riff({FmtChunk(), CommentWithData(), Chunk("JUNK", Bytes(40, 0))}),
         WaveImportStatus::NoData,
         {}},
        {"8-bit", Riff({FmtChunk(22050, 1, 8), Data()}), WaveImportStatus::IncompatibleFormat, {}},
        {"stereo", WaveFile(kSamples, 22050, 2), WaveImportStatus::IncompatibleFormat, {}},
        {"44100 Hz", WaveFile(kSamples, 44100), WaveImportStatus::IncompatibleFormat, {}},
        {"11025 Hz after JUNK",
         Riff({Chunk("JUNK", Bytes(28, 0)), FmtChunk(11025), Data()}),
         WaveImportStatus::IncompatibleFormat,
         {}},
        {"not WAVE", notWave, WaveImportStatus::NotWave, {}},
        {"shorter than a header", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, WaveImportStatus::NotWave, {}},
    };
    for (const Case &c : cases) {
        const WaveImport r = ReadWaveFile(Write(c.file));
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_EQ(r.samples, c.samples) << c.name;
    }
    // A missing file is told apart from one that is there but is not WAVE.
    EXPECT_EQ(ReadWaveFile((dir.path() / "missing.wav").string()).status, WaveImportStatus::ReadError);
}

TEST_F(WaveImportTest, EveryRefusalHasItsMessage)
{
    const std::pair<WaveImportStatus, const char *> messages[] = {
        {WaveImportStatus::ReadError, "File read error!."},
        {WaveImportStatus::NotWave, "The selected file does not seem to be a WAVE file."},
        {WaveImportStatus::IncompatibleFormat,
         "Incompatible WAVE file format.\n\nImported WAVE files must be: 22050MHz, 16 bit and Mono."},
        {WaveImportStatus::NoData, "The selected WAVE file holds no sound data."},
        {WaveImportStatus::Incomplete, "The selected WAVE file is incomplete."},
    };
    for (const auto &[status, text] : messages) EXPECT_STREQ(WaveImportMessage(status), text);
}
