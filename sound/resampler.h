#pragma once
// Any mono stream into the store's sound format: float samples at their own rate in, 22050 Hz
// 16-bit little-endian bytes out, through a band-limited resampler when the rates differ.
#include "sample_buffer.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <span>

struct soxr;

namespace sound {

class MonoResampler {
public:
    // maxBytes: the longest result kept; a longer one is dropped.
    explicit MonoResampler(std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
    ~MonoResampler();
    MonoResampler(const MonoResampler &) = delete;
    MonoResampler &operator=(const MonoResampler &) = delete;

    // Samples in -1..1 at rate; the rate may change between calls. False once past the limit.
    bool Add(std::span<const float> mono, long rate);
    // The samples, once the resampler has given out what it holds back; empty past the limit.
    SampleBytes Finish();

private:
    struct SoxrDeleter {
        void operator()(soxr *s) const;
    };
    void Put(std::int16_t v);
    void Resample(const float *in, std::size_t n);  // in = nullptr flushes
    void Drain();

    std::size_t maxBytes_;
    long rate_ = 0;
    std::unique_ptr<soxr, SoxrDeleter> resampler_;
    SampleBytes bytes_;
};

}  // namespace sound
