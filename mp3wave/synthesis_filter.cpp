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

template <int N>
constexpr const float *Coefficients()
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
template <int N, typename T>
__attribute__((always_inline)) inline void Dct(const T *x, T *out)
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
        for (int i = 0; i < H; ++i)
            out[2 * i] = ea[i];
        for (int i = 0; i < H - 1; ++i)
            out[2 * i + 1] = eb[i] + eb[i + 1];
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

// The 16 window rows times the 16 ring rows of their age, eight products at a time.
WAVFORGE_ALSO_AVX
void ApplyWindow(const float (*bankA)[32], const float (*bankB)[32], const float (*window)[32], int pos, float *sums)
{
    Vec8 a0 = {}, a1 = {}, a2 = {}, a3 = {};
    for (int k = 0; k < 16; ++k) {
        const float *row = (k & 1) ? bankB[(pos - k) & 15] : bankA[(pos - k) & 15];
        const float *d = window[k];
        a0 += Load<Vec8>(d) * Load<Vec8>(row);
        a1 += Load<Vec8>(d + 8) * Load<Vec8>(row + 8);
        a2 += Load<Vec8>(d + 16) * Load<Vec8>(row + 16);
        a3 += Load<Vec8>(d + 24) * Load<Vec8>(row + 24);
    }
    Store(sums, a0);
    Store(sums + 8, a1);
    Store(sums + 16, a2);
    Store(sums + 24, a3);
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
        for (int j = 0; j < 32; ++j)
            window_[k][j] = w.d[32 * k + j] * scale;
}

void SynthesisFilter::Step(const float *subbands, WaveOutput &out)
{
    Steps(reinterpret_cast<const float(*)[32]>(subbands), 1, out);
}

void SynthesisFilter::Steps(const float (*subbands)[32], int count, WaveOutput &out)
{
    // The cosine transforms of four steps at a time, one step in each lane; missing steps
    // of the last group are silence.
    static constexpr float kSilence[32] = {};
    for (int t = 0; t < count; t += 4) {
        const int lanes = count - t < 4 ? count - t : 4;
        const float *rows[4];
        for (int lane = 0; lane < 4; ++lane)
            rows[lane] = lane < lanes ? subbands[t + lane] : kSilence;
        Vec4 in[32];
        for (int sb = 0; sb < 32; sb += 4) {
            Vec4 r0 = Load(rows[0] + sb), r1 = Load(rows[1] + sb), r2 = Load(rows[2] + sb), r3 = Load(rows[3] + sb);
            Transpose4(r0, r1, r2, r3);
            in[sb] = r0;
            in[sb + 1] = r1;
            in[sb + 2] = r2;
            in[sb + 3] = r3;
        }
        Vec4 transformed[32];
        Dct<32>(in, transformed);
        alignas(16) float x[4][32];
        for (int i = 0; i < 32; i += 4) {
            Vec4 r0 = transformed[i], r1 = transformed[i + 1], r2 = transformed[i + 2], r3 = transformed[i + 3];
            Transpose4(r0, r1, r2, r3);
            Store(x[0] + i, r0);
            Store(x[1] + i, r1);
            Store(x[2] + i, r2);
            Store(x[3] + i, r3);
        }
        for (int lane = 0; lane < lanes; ++lane)
            WindowStep(x[lane], out);
    }
}

void SynthesisFilter::WindowStep(const float *x, WaveOutput &out)
{
    // Only half of each 64-value step is ever windowed at a given age: the first half
    // at even ages (bank A), the second half at odd ages (bank B).
    float *a = bankA_[pos_];
    float *b = bankB_[pos_];
    for (int j = 0; j < 16; ++j)
        a[j] = x[16 + j];
    a[16] = 0.0f;
    for (int j = 1; j < 16; ++j)
        a[16 + j] = -x[32 - j];
    for (int j = 0; j <= 16; ++j)
        b[j] = -x[16 - j];
    for (int j = 1; j < 16; ++j)
        b[16 + j] = -x[j];

    alignas(32) float sums[32];
    ApplyWindow(bankA_, bankB_, window_, pos_, sums);
    alignas(16) std::int16_t pcm[32];
    ToPcm(sums, pcm);
    out.Append(channel_, pcm);
    pos_ = (pos_ + 1) & 15;
}

}  // namespace wavforge
