/*
 * Writes 16-bit PCM samples to a WAVE file whose length becomes known only at the end. Open puts
 * down a 46-byte header with both size fields zero, the caller then alternates Append and
 * WriteFrame, and Close seeks back to fill in the sizes. WriteFrame cuts each frame to the range
 * set by Trim, measured against position_, which counts trimmed sample frames as well as written
 * ones. Discard ends the work the other way, by deleting the file.
 */
#include "wave_output.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace wavforge {

namespace {

// The data size sits at 42 because the format chunk has 18 bytes: 12 for RIFF and WAVE, 8 for the
// chunk header, 18, then 4 for "data".
constexpr long kRiffSizeOffset = 4;
constexpr long kDataSizeOffset = 42;
// Leaves room for the header, so that dataBytes_ + 38 in Close still fits the 32-bit RIFF size.
constexpr std::uint64_t kMaxData = 0xFFFFFFFFull - 46;

void Put16(std::uint8_t *p, unsigned v)
{
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

void Put32(std::uint8_t *p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

}  // namespace

// Only releases the handle; the size fields stay zero unless Close ran before.
WaveOutput::~WaveOutput()
{
    if (file_) std::fclose(file_);
}

// The plain line is the library's own; explained, every write failure names the file and why.
void WaveOutput::ReportWrite(const char *plainLine) const
{
    // Reads errno, so it has to be called right after the failing call, before another library
    // call can change it.
    if (explain_)
        std::fprintf(stderr, "could not write file : %s: %s\n", path_.c_str(), std::strerror(errno));
    else if (plainLine)
        std::fputs(plainLine, stderr);
    else
        std::fprintf(stderr, "could not write file : %s\n", path_.c_str());
}

bool WaveOutput::Open(const std::string &path, int channels, int sampleRate, bool explainFailures)
{
    path_ = path;
    explain_ = explainFailures;
    // Any count other than 2 is written as mono.
    channels_ = channels == 2 ? 2 : 1;
    ResetFrame();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        ReportWrite(nullptr);
        return false;
    }
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
    std::uint8_t header[46] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    Put32(header + 16, 18);
    Put16(header + 20, 1);  // PCM
    Put16(header + 22, static_cast<unsigned>(channels_));
    Put32(header + 24, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, for example 44100 * 2 * 2 = 176400 in stereo.
    Put32(header + 28, static_cast<std::uint32_t>(sampleRate * channels_ * 2));
    Put16(header + 32, static_cast<unsigned>(channels_ * 2));
    Put16(header + 34, 16);
    Put16(header + 36, 0);  // no extra format bytes
    header[38] = 'd';
    header[39] = 'a';
    header[40] = 't';
    header[41] = 'a';
    if (std::fwrite(header, 1, sizeof header, file_) != sizeof header) {
        // Reported before Discard, whose fclose could overwrite errno.
        ReportWrite(nullptr);
        Discard();
        return false;
    }
    return true;
}

void WaveOutput::ResetFrame()
{
    count_[0] = count_[1] = 0;
}

bool WaveOutput::WriteFrame()
{
    // Interleaved little-endian 16-bit samples; a channel that fell short is padded with silence.
    const int samples = channels_ == 2 ? std::max(count_[0], count_[1]) : count_[0];
    if (channels_ == 2) {
        for (int i = count_[1]; i < samples; ++i) channel_[1][i] = 0;
        for (int i = count_[0]; i < samples; ++i) channel_[0][i] = 0;
    }
    std::int16_t *interleaved = frame_;
    if (channels_ == 2) {
        const std::int16_t *left = channel_[0];
        const std::int16_t *right = channel_[1];
        for (int i = 0; i < samples; ++i) {
            interleaved[2 * i] = left[i];
            interleaved[2 * i + 1] = right[i];
        }
    } else {
        std::memcpy(interleaved, channel_[0], static_cast<std::size_t>(samples) * sizeof(std::int16_t));
    }
    // The part of the frame inside the trimmed range.
    const auto count = static_cast<std::uint64_t>(samples);
    // Both bounds are relative to this frame. With skip_ 1000, end_ 3000 and frames of 1152, the
    // first frame keeps 1000 to 1152, the second all of it, the third 0 to 696: 152 + 1152 + 696 =
    // 2000.
    const std::uint64_t from = skip_ > position_ ? std::min(skip_ - position_, count) : 0;
    const std::uint64_t to = end_ > position_ ? std::min(end_ - position_, count) : 0;
    position_ += count;
    interleaved += from * static_cast<std::uint64_t>(channels_);
    const std::size_t values =
        to > from ? static_cast<std::size_t>((to - from) * static_cast<std::uint64_t>(channels_)) : 0;
    // Swaps in place in frame_, which is rebuilt for each frame.
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < values; ++i)
            interleaved[i] = static_cast<std::int16_t>(__builtin_bswap16(static_cast<std::uint16_t>(interleaved[i])));
    const std::size_t bytes = values * sizeof(std::int16_t);
    // Done before the early returns, so the next Append starts at zero whatever happens below.
    ResetFrame();
    // A frame wholly before the skip point has no bytes but still returns true; only an empty
    // frame at or past end_ stops the caller. Neither this nor the size limit sets failed_, so
    // Failed() tells a write error from a normal end.
    if (!file_ || full_ || (bytes == 0 && position_ >= end_)) return false;
    // A frame that would pass the limit is refused whole, and full_ keeps later ones out too.
    if (dataBytes_ + bytes > kMaxData) {
        full_ = true;
        return false;
    }
    if (bytes > 0 && std::fwrite(interleaved, 1, bytes, file_) != bytes) {
        ReportWrite("mmioAdvance() failed!\n");
        failed_ = true;
        return false;
    }
    dataBytes_ += bytes;
    return true;
}

bool WaveOutput::Close()
{
    if (!file_) return false;
    bool ok = true;
    // Pushes out buffered samples first; if that fails, the sizes are not filled in.
    if (std::fflush(file_) != 0) {
        ReportWrite("mmioSetInfo() failed!\n");
        ok = false;
    }
    if (ok) {
        std::uint8_t size[4];
        // 38 is the header without its first 8 bytes, so 1000 data bytes give 1038 here and 1000
        // below.
        Put32(size, static_cast<std::uint32_t>(dataBytes_ + 38));
        bool patched = std::fseek(file_, kRiffSizeOffset, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
        Put32(size, static_cast<std::uint32_t>(dataBytes_));
        patched = patched && std::fseek(file_, kDataSizeOffset, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
        if (!patched || std::fflush(file_) != 0) {
            ReportWrite("mmioAscend() failed!\n");
            ok = false;
        }
    }
    // Closes even after a failure, and the null pointer keeps the destructor from closing again.
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0 && ok) {
        ReportWrite("mmioClose() failed!\n");
        ok = false;
    }
    return ok;
}

void WaveOutput::Discard()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    // path_ outlives Close, so this also removes a file whose Close failed. A failed removal is
    // ignored and does not throw.
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

}  // namespace wavforge
