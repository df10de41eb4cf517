#include "synthesis_filter.h"

#include "mpeg_tables.h"
#include "float_lanes.h"
#include "wave_output.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__) && !defined(WAVFORGE_SCALAR)
#include <emmintrin.h>
#endif

namespace wavforge {

namespace {

// 1 / (2 cos(pi (2k + 1) / 2N)) for the odd halves of the recursive cosine transform.
constexpr float kC32[16] = {0.500602998f, 0.505470960f, 0.515447310f, 0.531042591f, 0.553103896f, 0.582934968f,
                            0.622504123f, 0.674808341f, 0.744536271f, 0.839349645f, 0.972568238f, 1.169439933f,
                            1.484164616f, 2.057781010f, 3.407608418f, 10.190008124f};
constexpr float kC16[8] = {0.502419286f, 0.522498615f, 0.566944035f, 0.646821783f,
                           0.788154623f, 1.060677686f, 1.722447098f, 5.101148619f};
constexpr float kC8[4] = {0.509795579f, 0.601344887f, 0.899976223f, 2.562915448f};
constexpr float kC4[2] = {0.541196100f, 1.306562965f};
constexpr float kC2[1] = {0.707106781f};

template <int N> constexpr const float *Coefficients()
{
    if constexpr (N == 32)
        return kC32;
    else if constexpr (N == 16)
        return kC16;
    else if constexpr (N == 8)
        return kC8;
    else if constexpr (N == 4)
        return kC4;
    else
        return kC2;
}

// Even outputs come from the transform of the folded sums, odd outputs from the
// transform of the weighted differences; all sizes are fixed, so this unrolls completely.
// T is one value, or four values of four steps transformed together.
template <int N, typename T> __attribute__((always_inline)) inline void Dct(const T *x, T *out)
{
    if constexpr (N == 1) {
        out[0] = x[0];
    } else {
        constexpr int H = N / 2;
        const float *c = Coefficients<N>();
        T a[H], b[H], ea[H], eb[H];
        for (int k = 0; k < H; ++k) {
            a[k] = x[k] + x[N - 1 - k];
            b[k] = c[k] * (x[k] - x[N - 1 - k]);
        }
        Dct<H>(a, ea);
        Dct<H>(b, eb);
        for (int i = 0; i < H; ++i) out[2 * i] = ea[i];
        for (int i = 0; i < H - 1; ++i) out[2 * i + 1] = eb[i] + eb[i + 1];
        out[N - 1] = eb[H - 1];
    }
}

// The 512-tap window from the first half of its prototype: the prototype is symmetric
// about tap 256, and the window flips its sign every 64 taps.
struct SynthesisWindow {
    float d[512];
    SynthesisWindow()
    {
        for (int n = 0; n < 512; ++n) {
            const int half = n <= 256 ? n : 512 - n;
            const float prototype = static_cast<float>(tables::kSynthesisWindowHalf[half]) / 65536.0f;
            d[n] = ((n / 64) & 1) ? -prototype : prototype;
        }
    }
};

const SynthesisWindow &Window()
{
    static const SynthesisWindow window;
    return window;
}

// Puts the new step x (x[32] zero) into the rings and windows it: the 16 window rows times the
// ring rows of their age, eight products at a time. a and b point at the later copies of the
// new rows of the two banks, older rows lie below them; a2 and b2 at the earlier copies.
// Only half of each 64-value step is ever windowed at a given age: the first half at even
// ages (bank A), the second half at odd ages (bank B).
WAVFORGE_ALSO_AVX
void PushAndWindow(const float *x, float *a, float *a2, float *b, float *b2, const float (*window)[32], float *sums)
{
    const Vec8 zero = {};
    const Vec8 newA[4] = {Load<Vec8>(x + 16), Load<Vec8>(x + 24), zero - Reverse8(Load<Vec8>(x + 25)),
                          zero - Reverse8(Load<Vec8>(x + 17))};
    const Vec8 newB[4] = {zero - Reverse8(Load<Vec8>(x + 9)), zero - Reverse8(Load<Vec8>(x + 1)), zero - Load<Vec8>(x),
                          zero - Load<Vec8>(x + 8)};
#pragma GCC unroll 4
    for (int m = 0; m < 4; ++m) {
        Store(a + 8 * m, newA[m]);
        Store(a2 + 8 * m, newA[m]);
        Store(b + 8 * m, newB[m]);
        Store(b2 + 8 * m, newB[m]);
    }
    Vec8 s0 = Load<Vec8>(window[0]) * newA[0];
    Vec8 s1 = Load<Vec8>(window[0] + 8) * newA[1];
    Vec8 s2 = Load<Vec8>(window[0] + 16) * newA[2];
    Vec8 s3 = Load<Vec8>(window[0] + 24) * newA[3];
#pragma GCC unroll 15
    for (int k = 1; k < 16; ++k) {
        const float *row = ((k & 1) ? b : a) - 32 * k;
        const float *d = window[k];
        s0 += Load<Vec8>(d) * Load<Vec8>(row);
        s1 += Load<Vec8>(d + 8) * Load<Vec8>(row + 8);
        s2 += Load<Vec8>(d + 16) * Load<Vec8>(row + 16);
        s3 += Load<Vec8>(d + 24) * Load<Vec8>(row + 24);
    }
    Store(sums, s0);
    Store(sums + 8, s1);
    Store(sums + 16, s2);
    Store(sums + 24, s3);
}

// The cosine transforms of up to eight steps, one step in each lane, into rows of x; missing
// steps are silence. x[step][32] is zero.
WAVFORGE_ALSO_AVX
void TransformSteps(const float *const *steps, int count, float (*x)[36])
{
    static constexpr float kSilence[32] = {};
    const float *rows[8];
    for (int lane = 0; lane < 8; ++lane) rows[lane] = lane < count ? steps[lane] : kSilence;
    Vec8 in[32];
    for (int sb = 0; sb < 32; sb += 8) {
        for (int r = 0; r < 8; ++r) in[sb + r] = Load<Vec8>(rows[r] + sb);
        Transpose8(in + sb);
    }
    Vec8 transformed[32];
    Dct<32>(in, transformed);
    for (int i = 0; i < 32; i += 8) {
        Transpose8(transformed + i);
        for (int step = 0; step < 8; ++step) Store(x[step] + i, transformed[i + step]);
    }
    for (int step = 0; step < 8; ++step) x[step][32] = 0.0f;  // closes the mirrored half
}

// Rounds to the nearest integer and saturates to 16 bits.
inline void ToPcm(const float *sums, std::int16_t *pcm)
{
#if defined(__SSE2__) && !defined(WAVFORGE_SCALAR)
    // Clamp first: out-of-range conversions would give the most negative value.
    const __m128 top = _mm_set1_ps(32767.0f);
    const __m128 bottom = _mm_set1_ps(-32768.0f);
    for (int q = 0; q < 32; q += 8) {
        const __m128 a = _mm_max_ps(_mm_min_ps(_mm_loadu_ps(sums + q), top), bottom);
        const __m128 b = _mm_max_ps(_mm_min_ps(_mm_loadu_ps(sums + q + 4), top), bottom);
        const __m128i lo = _mm_cvtps_epi32(a);
        const __m128i hi = _mm_cvtps_epi32(b);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pcm + q), _mm_packs_epi32(lo, hi));
    }
#else
    for (int j = 0; j < 32; ++j) {
        const float v = sums[j];
        pcm[j] = v >= 32767.0f ? 32767 : v <= -32768.0f ? -32768 : static_cast<std::int16_t>(std::lrint(v));
    }
#endif
}

}  // namespace

SynthesisFilter::SynthesisFilter(int channel, float scale) : channel_(channel)
{
    const SynthesisWindow &w = Window();
    for (int k = 0; k < 16; ++k)
        for (int j = 0; j < 32; ++j) window_[k][j] = w.d[32 * k + j] * scale;
}

void SynthesisFilter::Step(const float *subbands, WaveOutput &out)
{
    Steps(reinterpret_cast<const float(*)[32]>(subbands), 1, out);
}

void SynthesisFilter::Steps(const float (*subbands)[32], int count, WaveOutput &out)
{
    Steps(this, subbands, nullptr, nullptr, count, out);
}

void SynthesisFilter::Steps(SynthesisFilter *first, const float (*firstSteps)[32], SynthesisFilter *second,
                            const float (*secondSteps)[32], int count, WaveOutput &out)
{
    constexpr int kChunk = 16;
    for (int from = 0; from < count; from += kChunk) {
        const int steps = count - from < kChunk ? count - from : kChunk;
        // The steps of both filters in a row, transformed eight at a time.
        const float *rows[2 * kChunk];
        int total = 0;
        for (int t = 0; t < steps; ++t) rows[total++] = firstSteps[from + t];
        if (second)
            for (int t = 0; t < steps; ++t) rows[total++] = secondSteps[from + t];
        for (int at = 0; at < total; at += 8) {
            const int lanes = total - at < 8 ? total - at : 8;
            alignas(16) float x[8][36];
            TransformSteps(rows + at, lanes, x);
            for (int lane = 0; lane < lanes; ++lane) (at + lane < steps ? first : second)->WindowStep(x[lane], out);
        }
    }
}

void SynthesisFilter::WindowStep(const float *x, WaveOutput &out)
{
    // Each row goes into the ring twice, 16 rows apart, so the 16 newest rows always lie
    // in a row below the later copy.
    alignas(32) float sums[32];
    PushAndWindow(x, bankA_[pos_ + 16], bankA_[pos_], bankB_[pos_ + 16], bankB_[pos_], window_, sums);
    alignas(16) std::int16_t pcm[32];
    ToPcm(sums, pcm);
    out.Append(channel_, pcm);
    pos_ = (pos_ + 1) & 15;
}

}  // namespace wavforge
