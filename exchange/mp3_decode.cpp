/*
 * Feeds an MP3 to libmpg123 slice by slice, averages the channels of the decoded samples and
 * passes them to a resampler that holds the result to MaxRecordingBytes. The outer loop supplies
 * input and the inner one drains the decoder, so neither the whole MP3 nor its full-rate samples
 * are held at once.
 */
#include "mp3_decode.h"

#include "resampler.h"

#include <algorithm>
#include <memory>
#include <mpg123.h>

namespace exchange {
namespace {

constexpr std::size_t Slice = 1 << 16;

struct HandleDeleter {
    void operator()(mpg123_handle *h) const
    {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

}  // namespace

std::vector<std::uint8_t> DecodeMp3ToSamples(const ByteSource &source, std::uint64_t offset, std::uint64_t length)
{
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> h(mpg123_new(nullptr, &err));
    if (!h) return {};
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted formats so that only 16-bit output remains, at every rate the library
    // offers; the change of rate is left to the resampler.
    mpg123_format_none(h.get());
    const long *rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(h.get()) != MPG123_OK) return {};

    sound::MonoResampler sink(MaxRecordingBytes);
    std::vector<std::uint8_t> in;
    std::vector<unsigned char> pcm(1 << 16);
    std::vector<float> mono;
    long rate = 0;
    int channels = 0;
    bool decoded = false;
    bool more = true;  // the decoder asks for further input
    for (std::uint64_t fed = 0; fed < length && more;) {
        in.resize(static_cast<std::size_t>(std::min<std::uint64_t>(length - fed, Slice)));
        // A failed read or feed ends the input, but samples decoded before it are still returned.
        if (!source.Read(offset + fed, in) || mpg123_feed(h.get(), in.data(), in.size()) != MPG123_OK) break;
        fed += in.size();
        // Everything the slice completes; NEED_MORE asks for the next slice.
        for (;;) {
            std::size_t done = 0;
            const int rc = mpg123_read(h.get(), pcm.data(), pcm.size(), &done);
            // The rate and channel count must be known before samples are used, and may change
            // within a stream.
            if (rc == MPG123_NEW_FORMAT) {
                int encoding = 0;
                mpg123_getformat(h.get(), &rate, &channels, &encoding);
            }
            if (channels > 0 && rate > 0 && done > 0) {
                // A sample has two bytes, so 8 bytes of stereo are 2 frames.
                const std::size_t frames = done / (2 * static_cast<std::size_t>(channels));
                mono.resize(frames);
                for (std::size_t f = 0; f < frames; ++f) {
                    float sum = 0;
                    for (int c = 0; c < channels; ++c) {
                        const std::size_t at =
                            2 * (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c));
                        // Bytes 00 80 join to 0x8000, which the cast makes -32768; in mono the
                        // division below turns that into -1.0.
                        sum += static_cast<float>(static_cast<std::int16_t>(pcm[at] | pcm[at + 1] << 8));
                    }
                    mono[f] = sum / static_cast<float>(channels) / 32768.0f;
                }
                decoded = true;
                if (!sink.Add(mono, rate)) return {};
            }
            if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
                // Only NEED_MORE keeps the outer loop going; the end of the stream or an error
                // stops it.
                more = rc == MPG123_NEED_MORE;
                break;
            }
        }
    }
    if (!decoded) return {};
    return sink.Finish();
}

// Copies the bytes into a MemorySource, so both overloads share one decoding path.
std::vector<std::uint8_t> DecodeMp3ToSamples(std::span<const std::uint8_t> mp3)
{
    const MemorySource source(std::vector<std::uint8_t>(mp3.begin(), mp3.end()));
    return DecodeMp3ToSamples(source, 0, mp3.size());
}

}  // namespace exchange
