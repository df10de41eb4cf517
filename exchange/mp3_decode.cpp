#include "mp3_decode.h"

#include "sound/sound_format.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mpg123.h>
#include <soxr.h>

namespace exchange {
namespace {

struct HandleDeleter {
    void operator()(mpg123_handle *h) const
    {
        mpg123_close(h);
        mpg123_delete(h);
    }
};

// Decodes every frame to float samples of one channel; rate is the stream's own.
std::vector<float> DecodeMono(std::span<const std::uint8_t> mp3, long &rate)
{
    int err = MPG123_OK;
    std::unique_ptr<mpg123_handle, HandleDeleter> h(mpg123_new(nullptr, &err));
    if (!h) return {};
    mpg123_param(h.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(h.get());
    const long *rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) mpg123_format(h.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_feed(h.get()) != MPG123_OK) return {};
    if (mpg123_feed(h.get(), mp3.data(), mp3.size()) != MPG123_OK) return {};

    std::vector<float> mono;
    int channels = 0;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        std::size_t done = 0;
        const int rc = mpg123_read(h.get(), buffer.data(), buffer.size(), &done);
        if (rc == MPG123_NEW_FORMAT) {
            int encoding = 0;
            mpg123_getformat(h.get(), &rate, &channels, &encoding);
        }
        if (channels > 0) {
            const std::size_t frames = done / (2 * static_cast<std::size_t>(channels));
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const std::size_t at = 2 * (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c));
                    sum += static_cast<float>(static_cast<std::int16_t>(buffer[at] | buffer[at + 1] << 8));
                }
                mono.push_back(sum / static_cast<float>(channels) / 32768.0f);
            }
        }
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) break;  // NEED_MORE: all input decoded
    }
    return mono;
}

std::vector<std::uint8_t> ToBytes(const std::vector<std::int16_t> &samples)
{
    std::vector<std::uint8_t> bytes(2 * samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto v = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<std::uint8_t>(v);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> DecodeMp3ToSamples(std::span<const std::uint8_t> mp3)
{
    long rate = 0;
    const std::vector<float> mono = DecodeMono(mp3, rate);
    if (mono.empty() || rate <= 0) return {};

    std::vector<std::int16_t> out;
    if (rate == sound::kSampleRate) {
        out.reserve(mono.size());
        for (const float s : mono)
            out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f))));
        return ToBytes(out);
    }
    out.resize(static_cast<std::size_t>(std::llround(static_cast<double>(mono.size()) * sound::kSampleRate / static_cast<double>(rate))));
    const soxr_io_spec_t io {SOXR_FLOAT32_I, SOXR_INT16_I, 1.0, nullptr, SOXR_NO_DITHER};
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    std::size_t used = 0, made = 0;
    const soxr_error_t error = soxr_oneshot(static_cast<double>(rate), sound::kSampleRate, 1, mono.data(), mono.size(), &used,
                                            out.data(), out.size(), &made, &io, &quality, nullptr);
    if (error) return {};
    out.resize(made);
    return ToBytes(out);
}

}  // namespace exchange
