/*
 * Turns mono float blocks of changing rates into one run of 16-bit little-endian bytes. Add sends
 * a block either straight to Put or through soxr, and both routes append to the same buffer.
 * Finish flushes soxr's tail and hands the buffer over, so it comes last.
 */
#include "resampler.h"

#include "sound_format.h"

#include <algorithm>
#include <cmath>
#include <soxr.h>

namespace sound {

void MonoResampler::SoxrDeleter::operator()(soxr *s) const
{
    soxr_delete(s);
}

MonoResampler::MonoResampler(std::size_t maxBytes) : maxBytes_(maxBytes)
{}

MonoResampler::~MonoResampler() = default;

bool MonoResampler::Add(std::span<const float> mono, long rate)
{
    if (rate != rate_) {
        // The old resampler still holds back a tail, which must come out before samples at the new
        // rate to keep the stream in order.
        Drain();
        rate_ = rate;
        resampler_.reset();
        if (rate != kSampleRate) {
            soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_INT16_I);
            io.flags = SOXR_NO_DITHER;  // the same samples on every run
            const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
            soxr_error_t error = nullptr;
            resampler_.reset(soxr_create(static_cast<double>(rate), kSampleRate, 1, &error, &io, &quality, nullptr));
            if (error) resampler_.reset();
        }
    }
    if (rate == kSampleRate) {
        // 0.5 gives 16384, but 1.0 would give 32768 and is clamped to 32767 before the narrowing
        // cast.
        for (const float s : mono)
            Put(static_cast<std::int16_t>(std::lround(std::clamp(s * 32768.0f, -32768.0f, 32767.0f))));
    } else if (resampler_) {
        Resample(mono.data(), mono.size());
    }
    return bytes_.size() <= maxBytes_;
}

SampleBytes MonoResampler::Finish()
{
    Drain();
    if (bytes_.size() > maxBytes_) return {};
    return std::move(bytes_);
}

void MonoResampler::Put(std::int16_t v)
{
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8));
}

void MonoResampler::Resample(const float *in, std::size_t n)
{
    std::int16_t out[4096];
    for (;;) {
        std::size_t used = 0, made = 0;
        if (soxr_process(resampler_.get(), in, n, &used, out, std::size(out), &made)) return;
        for (std::size_t i = 0; i < made; ++i) Put(out[i]);
        // With input, the loop ends once all of it is consumed; when flushing, an empty output
        // block shows that the tail is out.
        if (in) {
            in += used;
            n -= used;
            if (n == 0) return;
        } else if (made == 0) {
            return;
        }
        if (bytes_.size() > maxBytes_) return;
    }
}

void MonoResampler::Drain()
{
    if (resampler_) Resample(nullptr, 0);
}

}  // namespace sound
