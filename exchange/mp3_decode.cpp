#include "mp3_decode.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mpg123.h>
#include <soxr.h>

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

struct SoxrDeleter {
    void operator()(soxr *s) const { soxr_delete(s); }
};

// Mono float samples at their stream's rate in, 22050 Hz 16-bit bytes out, within the limit.
class MonoSink {
public:
    // False once the recording has passed the limit.
    bool Add(const std::vector<float> &mono, long rate)
    {
        if (rate != rate_) {
            Drain();
            rate_ = rate;
            resampler_.reset();
            if (rate != sound::kSampleRate) {
                soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
                io.flags = SOXR_NO_DITHER;  // the same samples on every run
                const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
                soxr_error_t error = nullptr;
                resampler_.reset(soxr_create(static_cast<double>(rate), sound::kSampleRate, 1, &error, &io, &quality, nullptr));
                if (error) resampler_.reset();
            }
        }
        if (rate == sound::kSampleRate) {
            for (const float s : mono) Put(static_cast<std::int16_t>(std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f))));
        } else if (resampler_) {
            Resample(mono.data(), mono.size());
        }
        return bytes_.size() <= MaxRecordingBytes;
    }

    // The samples, once the resampler has given out what it holds back.
    std::vector<std::uint8_t> Finish()
    {
        Drain();
        if (bytes_.size() > MaxRecordingBytes) return {};
        return std::move(bytes_);
    }

private:
    void Put(std::int16_t v)
    {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
    }

    // in = nullptr flushes.
    void Resample(const float *in, std::size_t n)
    {
        std::int16_t out[4096];
        for (;;) {
            std::size_t used = 0, made = 0;
            if (soxr_process(resampler_.get(), in, n, &used, out, std::size(out), &made)) return;
            for (std::size_t i = 0; i < made; ++i) Put(out[i]);
            if (in) {
                in += used;
                n -= used;
                if (n == 0) return;
            } else if (made == 0) {
                return;
            }
            if (bytes_.size() > MaxRecordingBytes) return;
        }
    }

    void Drain()
    {
        if (resampler_) Resample(nullptr, 0);
    }

    long rate_ = 0;
    std::unique_ptr<soxr, SoxrDeleter> resampler_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> DecodeMp3ToSamples(const ByteSource &source, std::uint64_t offset, std::uint64_t length)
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

    MonoSink sink;
    std::vector<std::uint8_t> in;
    std::vector<unsigned char> pcm(1 << 16);
    std::vector<float> mono;
    long rate = 0;
    int channels = 0;
    bool decoded = false;
    bool more = true;  // the decoder asks for further input
    for (std::uint64_t fed = 0; fed < length && more;) {
        in.resize(static_cast<std::size_t>(std::min<std::uint64_t>(length - fed, Slice)));
        if (!source.Read(offset + fed, in) || mpg123_feed(h.get(), in.data(), in.size()) != MPG123_OK) break;
        fed += in.size();
        // Everything the slice completes; NEED_MORE asks for the next slice.
        for (;;) {
            std::size_t done = 0;
            const int rc = mpg123_read(h.get(), pcm.data(), pcm.size(), &done);
            if (rc == MPG123_NEW_FORMAT) {
                int encoding = 0;
                mpg123_getformat(h.get(), &rate, &channels, &encoding);
            }
            if (channels > 0 && rate > 0 && done > 0) {
                const std::size_t frames = done / (2 * static_cast<std::size_t>(channels));
                mono.resize(frames);
                for (std::size_t f = 0; f < frames; ++f) {
                    float sum = 0;
                    for (int c = 0; c < channels; ++c) {
                        const std::size_t at = 2 * (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c));
                        sum += static_cast<float>(static_cast<std::int16_t>(pcm[at] | pcm[at + 1] << 8));
                    }
                    mono[f] = sum / static_cast<float>(channels) / 32768.0f;
                }
                decoded = true;
                if (!sink.Add(mono, rate)) return {};
            }
            if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
                more = rc == MPG123_NEED_MORE;
                break;
            }
        }
    }
    if (!decoded) return {};
    return sink.Finish();
}

std::vector<std::uint8_t> DecodeMp3ToSamples(std::span<const std::uint8_t> mp3)
{
    const MemorySource source(std::vector<std::uint8_t>(mp3.begin(), mp3.end()));
    return DecodeMp3ToSamples(source, 0, mp3.size());
}

}  // namespace exchange
