#pragma once
#include <cstring>

namespace wavforge {

// Four or eight floats processed together. The vector build uses the compiler's vector types
// (SSE2 on x86-64, eight lanes as AVX where a function is also built for it, the target's own
// vectors or plain code elsewhere); WAVFORGE_SCALAR builds the same operations one value at a
// time. Both do the same IEEE operations in the same order, so they give the same samples.
#if defined(WAVFORGE_SCALAR)
template <int N> struct Lanes {
    float v[N];
    float operator[](int i) const { return v[i]; }
    float &operator[](int i) { return v[i]; }
};

template <int N> inline Lanes<N> operator+(Lanes<N> a, const Lanes<N> &b)
{
    for (int i = 0; i < N; ++i) a.v[i] += b.v[i];
    return a;
}

template <int N> inline Lanes<N> operator-(Lanes<N> a, const Lanes<N> &b)
{
    for (int i = 0; i < N; ++i) a.v[i] -= b.v[i];
    return a;
}

template <int N> inline Lanes<N> operator*(Lanes<N> a, const Lanes<N> &b)
{
    for (int i = 0; i < N; ++i) a.v[i] *= b.v[i];
    return a;
}

template <int N> inline Lanes<N> operator*(float s, Lanes<N> a)
{
    for (int i = 0; i < N; ++i) a.v[i] = s * a.v[i];
    return a;
}

template <int N> inline Lanes<N> &operator+=(Lanes<N> &a, const Lanes<N> &b)
{
    return a = a + b;
}

using Vec4 = Lanes<4>;
using Vec8 = Lanes<8>;

inline Vec4 Reverse4(Vec4 a)
{
    return {{a.v[3], a.v[2], a.v[1], a.v[0]}};
}
inline Vec8 Reverse8(Vec8 a)
{
    return {{a.v[7], a.v[6], a.v[5], a.v[4], a.v[3], a.v[2], a.v[1], a.v[0]}};
}

// Rows become columns: afterwards r0 holds the first value of each row, and so on.
inline void Transpose4(Vec4 &r0, Vec4 &r1, Vec4 &r2, Vec4 &r3)
{
    Vec4 *r[4] = {&r0, &r1, &r2, &r3};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const float t = (*r[i])[j];
            (*r[i])[j] = (*r[j])[i];
            (*r[j])[i] = t;
        }
}

inline void Transpose8(Vec8 *r)
{
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j) {
            const float t = r[i][j];
            r[i][j] = r[j][i];
            r[j][i] = t;
        }
}

inline Vec8 Join(const Vec4 &low, const Vec4 &high)
{
    return {{low.v[0], low.v[1], low.v[2], low.v[3], high.v[0], high.v[1], high.v[2], high.v[3]}};
}

#else
typedef float Vec4 __attribute__((vector_size(16)));
typedef float Vec8 __attribute__((vector_size(32)));

inline Vec4 Reverse4(Vec4 a)
{
#if defined(__clang__)
    return __builtin_shufflevector(a, a, 3, 2, 1, 0);
#else
    typedef int Mask __attribute__((vector_size(16)));
    return __builtin_shuffle(a, Mask {3, 2, 1, 0});
#endif
}

__attribute__((always_inline)) inline Vec8 Reverse8(Vec8 a)
{
    return __builtin_shufflevector(a, a, 7, 6, 5, 4, 3, 2, 1, 0);
}

// Eight rows become columns: afterwards r[0] holds the first value of each row, and so on.
__attribute__((always_inline)) inline void Transpose8(Vec8 *r)
{
    Vec8 t[8], u[8];
    for (int i = 0; i < 8; i += 2) {
        t[i] = __builtin_shufflevector(r[i], r[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
        t[i + 1] = __builtin_shufflevector(r[i], r[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
    }
    for (int i = 0; i < 8; i += 4)
        for (int h = 0; h < 2; ++h) {
            u[i + 2 * h] = __builtin_shufflevector(t[i + h], t[i + 2 + h], 0, 1, 8, 9, 4, 5, 12, 13);
            u[i + 2 * h + 1] = __builtin_shufflevector(t[i + h], t[i + 2 + h], 2, 3, 10, 11, 6, 7, 14, 15);
        }
    for (int k = 0; k < 4; ++k) {
        r[k] = __builtin_shufflevector(u[k], u[k + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        r[k + 4] = __builtin_shufflevector(u[k], u[k + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

// The four lanes of `low` followed by those of `high`.
__attribute__((always_inline)) inline Vec8 Join(const Vec4 &low, const Vec4 &high)
{
    return __builtin_shufflevector(low, high, 0, 1, 2, 3, 4, 5, 6, 7);
}

// Rows become columns: afterwards r0 holds the first value of each row, and so on.
inline void Transpose4(Vec4 &r0, Vec4 &r1, Vec4 &r2, Vec4 &r3)
{
#if defined(__clang__)
    const Vec4 t0 = __builtin_shufflevector(r0, r1, 0, 4, 1, 5);
    const Vec4 t1 = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
    const Vec4 t2 = __builtin_shufflevector(r2, r3, 0, 4, 1, 5);
    const Vec4 t3 = __builtin_shufflevector(r2, r3, 2, 6, 3, 7);
    r0 = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
    r1 = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
    r2 = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
    r3 = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
#else
    typedef int Mask __attribute__((vector_size(16)));
    const Vec4 t0 = __builtin_shuffle(r0, r1, Mask {0, 4, 1, 5});
    const Vec4 t1 = __builtin_shuffle(r0, r1, Mask {2, 6, 3, 7});
    const Vec4 t2 = __builtin_shuffle(r2, r3, Mask {0, 4, 1, 5});
    const Vec4 t3 = __builtin_shuffle(r2, r3, Mask {2, 6, 3, 7});
    r0 = __builtin_shuffle(t0, t2, Mask {0, 1, 4, 5});
    r1 = __builtin_shuffle(t0, t2, Mask {2, 3, 6, 7});
    r2 = __builtin_shuffle(t1, t3, Mask {0, 1, 4, 5});
    r3 = __builtin_shuffle(t1, t3, Mask {2, 3, 6, 7});
#endif
}
#endif

// Loads and stores of any alignment. Always inlined, so an eight-lane value never crosses a
// call (whose convention differs with and without AVX).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <typename V = Vec4> __attribute__((always_inline)) inline V Load(const float *p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V> __attribute__((always_inline)) inline void Store(float *p, const V &v)
{
    std::memcpy(p, &v, sizeof v);
}
#pragma GCC diagnostic pop

// A function also built for AVX, chosen when the processor runs it (eight-lane code then uses
// the whole register); elsewhere the one plain build.
#if !defined(WAVFORGE_SCALAR) && defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define WAVFORGE_ALSO_AVX __attribute__((target_clones("avx", "default")))
#else
#define WAVFORGE_ALSO_AVX
#endif

}  // namespace wavforge
