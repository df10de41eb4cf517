#include "synthesis_filter.h"

#include "mpeg_tables.h"
#include "wave_output.h"

#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wavforge {

namespace {

// Four floats at a time.
typedef float Quad __attribute__((vector_size(16)));

inline Quad Load(const float *p)
{
    Quad q;
    std::memcpy(&q, p, sizeof q);
    return q;
}

inline Quad Reverse(Quad v)
{
#if defined(__clang__)
    return __builtin_shufflevector(v, v, 3, 2, 1, 0);
#else
    typedef int Mask __attribute__((vector_size(16)));
    return __builtin_shuffle(v, Mask{3, 2, 1, 0});
#endif
}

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
template <int N>
__attribute__((always_inline)) inline void Dct(const float *x, float *out)
{
    if constexpr (N == 1) {
        out[0] = x[0];
    } else {
        constexpr int H = N / 2;
        const float *c = Coefficients<N>();
        alignas(16) float a[H], b[H], ea[H], eb[H];
        if constexpr (N >= 16) {
            // The folding of the larger sizes four values at a time.
            for (int q = 0; q < H / 4; ++q) {
                const Quad lo = Load(x + 4 * q);
                const Quad hi = Reverse(Load(x + N - 4 - 4 * q));
                const Quad sum = lo + hi;
                const Quad difference = (lo - hi) * Load(c + 4 * q);
                std::memcpy(a + 4 * q, &sum, sizeof sum);
                std::memcpy(b + 4 * q, &difference, sizeof difference);
            }
        } else {
            for (int k = 0; k < H; ++k) {
                a[k] = x[k] + x[N - 1 - k];
                b[k] = (x[k] - x[N - 1 - k]) * c[k];
            }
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


// The 16 window rows times the 16 ring rows of their age, four products at a time.
inline void ApplyWindow(const float (*bankA)[32], const float (*bankB)[32], const float (*window)[32], int pos,
                        Quad *acc)
{
    Quad a0 = {}, a1 = {}, a2 = {}, a3 = {}, a4 = {}, a5 = {}, a6 = {}, a7 = {};
    for (int k = 0; k < 16; ++k) {
        const float *row = (k & 1) ? bankB[(pos - k) & 15] : bankA[(pos - k) & 15];
        const float *d = window[k];
        a0 += Load(d) * Load(row);
        a1 += Load(d + 4) * Load(row + 4);
        a2 += Load(d + 8) * Load(row + 8);
        a3 += Load(d + 12) * Load(row + 12);
        a4 += Load(d + 16) * Load(row + 16);
        a5 += Load(d + 20) * Load(row + 20);
        a6 += Load(d + 24) * Load(row + 24);
        a7 += Load(d + 28) * Load(row + 28);
    }
    acc[0] = a0;
    acc[1] = a1;
    acc[2] = a2;
    acc[3] = a3;
    acc[4] = a4;
    acc[5] = a5;
    acc[6] = a6;
    acc[7] = a7;
}

// Rounds to the nearest integer and saturates to 16 bits.
inline void ToPcm(const Quad *acc, std::int16_t *pcm)
{
#if defined(__SSE2__)
    // Clamp first: out-of-range conversions would give the most negative value.
    const __m128 top = _mm_set1_ps(32767.0f);
    const __m128 bottom = _mm_set1_ps(-32768.0f);
    for (int q = 0; q < 8; q += 2) {
        const __m128 a = _mm_max_ps(_mm_min_ps(reinterpret_cast<__m128>(acc[q]), top), bottom);
        const __m128 b = _mm_max_ps(_mm_min_ps(reinterpret_cast<__m128>(acc[q + 1]), top), bottom);
        const __m128i lo = _mm_cvtps_epi32(a);
        const __m128i hi = _mm_cvtps_epi32(b);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(pcm + 4 * q), _mm_packs_epi32(lo, hi));
    }
#else
    for (int j = 0; j < 32; ++j) {
        const float v = acc[j / 4][j % 4];
        pcm[j] = v >= 32767.0f ? 32767 : v <= -32768.0f ? -32768 : static_cast<std::int16_t>(std::lrint(v));
    }
#endif
}


}  // namespace

void Dct32(const float *in, float *out)
{
    Dct<32>(in, out);
}

SynthesisFilter::SynthesisFilter(int channel, float scale) : channel_(channel)
{
    const SynthesisWindow &w = Window();
    for (int k = 0; k < 16; ++k)
        for (int j = 0; j < 32; ++j)
            window_[k][j] = w.d[32 * k + j] * scale;
}

void SynthesisFilter::Step(const float *subbands, WaveOutput &out)
{
    float x[32];
    Dct32(subbands, x);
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

    Quad acc[8];
    ApplyWindow(bankA_, bankB_, window_, pos_, acc);
    alignas(16) std::int16_t pcm[32];
    ToPcm(acc, pcm);
    out.Append(channel_, pcm);
    pos_ = (pos_ + 1) & 15;
}

}  // namespace wavforge
