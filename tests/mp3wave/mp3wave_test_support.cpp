/*
 * Gives decoder tests their inputs, their oracle and their measure of agreement. Test sounds are
 * made by running sox and an encoder through the shell, while the streams and reference samples
 * kept on disk are read whole into memory. Decoder output is parsed back from its WAVE file,
 * libmpg123 decodes the same stream independently, and both end up as interleaved 16-bit samples
 * that can be compared by PSNR. Helpers that return a value record a failure in the running test
 * and still return, so a caller may go on with an empty or partial result.
 */
#include "mp3wave_test_support.h"

#include "mpeg_header.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace mp3test {

namespace {

// The caller must make sure that four bytes exist at the offset. Each byte is widened to 32
// unsigned bits before its shift, since a byte of 0x80 or more shifted by 24 would not fit a
// signed int.
std::uint32_t Le32(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return std::uint32_t {b[at]} | (std::uint32_t {b[at + 1]} << 8) | (std::uint32_t {b[at + 2]} << 16) |
           (std::uint32_t {b[at + 3]} << 24);
}

// Gives 0 to 65535; callers that want a sample cast to int16_t, so bytes FF FF give 65535 and then
// -1.
int Le16(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return b[at] | (b[at + 1] << 8);
}

}  // namespace

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

WaveFile ReadWave(const std::filesystem::path &path)
{
    WaveFile w;
    const auto b = ReadBytes(path);
    // The fixed layout takes 46 bytes: 12 of RIFF header, 8 + 18 of the fmt chunk with its
    // extra-size field, and 8 of data chunk header. ASSERT macros need a void function, so the
    // early return is written out to keep the fixed offsets below inside the buffer.
    EXPECT_GE(b.size(), 46u) << path;
    if (b.size() < 46) return w;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    w.riffSize = Le32(b, 4);
    w.fmtSize = static_cast<int>(Le32(b, 16));
    w.format = Le16(b, 20);
    w.channels = Le16(b, 22);
    w.sampleRate = static_cast<int>(Le32(b, 24));
    w.byteRate = static_cast<int>(Le32(b, 28));
    w.blockAlign = Le16(b, 32);
    w.bitsPerSample = Le16(b, 34);
    w.extraSize = Le16(b, 36);
    EXPECT_EQ(std::string(b.begin() + 38, b.begin() + 42), "data");
    w.dataSize = Le32(b, 42);
    EXPECT_EQ(w.dataSize, b.size() - 46) << "data chunk size";
    EXPECT_EQ(w.riffSize, b.size() - 8) << "RIFF chunk size";
    // The count comes from the real file size, not from dataSize, so a wrong header fails the
    // checks above without causing reads past the end.
    w.samples.resize((b.size() - 46) / 2);
    for (std::size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<std::int16_t>(Le16(b, 46 + 2 * i));
    return w;
}

std::vector<std::int16_t> ReadSourceSamples(const std::filesystem::path &path)
{
    const auto b = ReadBytes(path);
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::size_t size = Le32(b, at + 4);
        if (std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4) == "data") {
            // The declared size is cut to the bytes that are really there.
            std::vector<std::int16_t> samples(std::min(size, b.size() - at - 8) / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(Le16(b, at + 8 + 2 * i));
            return samples;
        }
        // RIFF chunks are padded to an even length: a chunk of 5 bytes advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << "no data chunk in " << path;
    return {};
}

Pcm DecodeWithMpg123(const std::filesystem::path &path, bool gapless)
{
    Pcm pcm;
    int error = 0;
    mpg123_handle *mh = mpg123_new(nullptr, &error);
    if (!mh) {
        ADD_FAILURE() << "mpg123_new failed";
        return pcm;
    }
    // Gapless trimming is on by default in libmpg123, so it has to be removed explicitly to keep
    // the encoder delay and padding in the output.
    mpg123_param(mh, gapless ? MPG123_ADD_FLAGS : MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
        ADD_FAILURE() << "mpg123 cannot open " << path;
        mpg123_delete(mh);
        return pcm;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    mpg123_getformat(mh, &rate, &channels, &encoding);
    // Clearing the formats and allowing just one makes the output 16-bit at the stream's own rate
    // and channel count, which the int16_t view of the buffer relies on.
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, MPG123_ENC_SIGNED_16);
    pcm.sampleRate = static_cast<int>(rate);
    pcm.channels = channels;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        std::size_t done = 0;
        const int rc = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        const auto *samples = reinterpret_cast<const std::int16_t *>(buffer.data());
        // Appended before the return code is looked at, so samples delivered together with a final
        // code are kept.
        pcm.samples.insert(pcm.samples.end(), samples, samples + done / 2);
        if (rc == MPG123_DONE || (rc != MPG123_OK && rc != MPG123_NEW_FORMAT)) break;
    }
    mpg123_close(mh);
    mpg123_delete(mh);
    return pcm;
}

Comparison Compare(const std::vector<std::int16_t> &ours, const std::vector<std::int16_t> &reference, int channels,
                   int granuleShifts)
{
    Comparison best;
    // Stays at -1 with nothing compared when either input is empty.
    best.psnr = -1.0;
    const long granule = 576L * channels;
    for (int shift = 0; shift <= 2 * granuleShifts; ++shift) {
        // 0, +1, -1, +2, -2 ...
        const int offset = (shift + 1) / 2 * (shift % 2 ? 1 : -1);
        // In stereo a granule is 1152 values: offset 1 drops the first 1152 of ours, offset -1 the
        // first 1152 of the reference.
        const long skip = offset * granule;
        const std::size_t skipOurs = skip > 0 ? static_cast<std::size_t>(skip) : 0;
        const std::size_t skipRef = skip < 0 ? static_cast<std::size_t>(-skip) : 0;
        if (skipOurs >= ours.size() || skipRef >= reference.size()) continue;
        const std::size_t n = std::min(ours.size() - skipOurs, reference.size() - skipRef);
        double sum = 0.0;
        int maxDiff = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int d = ours[skipOurs + i] - reference[skipRef + i];
            sum += static_cast<double>(d) * d;
            maxDiff = std::max(maxDiff, std::abs(d));
        }
        const double mse = sum / static_cast<double>(n);
        // Identical samples would divide by zero, so they score a fixed 200. For scale, 96 dB is a
        // mean squared error of about 0.27, or roughly one sample in four off by one.
        const double psnr = mse == 0.0 ? 200.0 : 10.0 * std::log10(32767.0 * 32767.0 / mse);
        if (psnr > best.psnr) best = {psnr, maxDiff, offset, n};
        // A good match without any shift ends the search, so other offsets are tried only when
        // needed.
        if (offset == 0 && psnr >= 96.0) break;
    }
    return best;
}

std::filesystem::path VectorDir()
{
    return WAVFORGE_VECTOR_DIR;
}

// The reference files are headerless little-endian 16-bit samples.
std::vector<std::int16_t> ReadReference(const std::string &name)
{
    const auto bytes = ReadBytes(VectorDir() / (name + ".pcm"));
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

std::vector<std::int16_t> Channel(const std::vector<std::int16_t> &interleaved, int channels, int channel)
{
    std::vector<std::int16_t> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < interleaved.size();
         i += static_cast<std::size_t>(channels))
        out.push_back(interleaved[i]);
    return out;
}

void ForEachFrame(std::vector<std::uint8_t> &bytes, const std::function<void(std::size_t)> &fn)
{
    std::size_t at = 0;
    while (at + 4 <= bytes.size()) {
        const std::uint32_t header = (std::uint32_t {bytes[at]} << 24) | (std::uint32_t {bytes[at + 1]} << 16) |
                                     (std::uint32_t {bytes[at + 2]} << 8) | bytes[at + 3];
        // The length is taken before the callback runs, so fn may rewrite the header bytes without
        // upsetting the walk. Only the four header bytes are known to be present; the last frame's
        // body may be cut short.
        const int length = wavforge::MpegHeader::FrameLength(header);
        if (length <= 0) break;
        fn(at);
        at += static_cast<std::size_t>(length);
    }
}

bool RunQuietly(const std::string &command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Quote(const std::filesystem::path &path)
{
    return "'" + path.string() + "'";
}

std::filesystem::path Encode(const std::filesystem::path &folder, const std::string &name, int sampleRate, int channels,
                             const std::string &signal, const std::string &encoder)
{
    const auto wav = folder / (name + ".wav");
    const auto coded = folder / (name + ".mp3");
    // With -R sox seeds its random generator alike on every run, so noise signals are repeatable.
    // The paths are quoted, but signal and encoder go in bare so that the shell splits them into
    // arguments. The encoder runs only if sox succeeded.
    const bool made = RunQuietly("sox -R -n -r " + std::to_string(sampleRate) + " -c " + std::to_string(channels) +
                                 " -b 16 " + Quote(wav) + " synth " + signal) &&
                      RunQuietly(encoder + " " + Quote(wav) + " " + Quote(coded));
    EXPECT_TRUE(made) << "sox or the encoder failed for " << name << ": " << encoder;
    return coded;
}

std::filesystem::path MakeMp3(const std::filesystem::path &folder, const std::string &name, int sampleRate,
                              int channels, const std::string &signal, const std::string &lameOptions)
{
    return Encode(folder, name, sampleRate, channels, signal, "lame --quiet --noreplaygain " + lameOptions);
}

}  // namespace mp3test
