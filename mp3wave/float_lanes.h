#pragma once
#include <cstring>

namespace wavforge {

// Four or eight floats processed together. The vector build uses the compiler's vector types
// (SSE2 on x86-64, eight lanes as AVX where a function is also built for it, the target's own
// vectors or plain code elsewhere); WAVFORGE_SCALAR builds the same operations one value at a
// time. Both do the same IEEE operations in the same order, so they give the same samples.
#if defined(WAVFORGE_SCALAR)
template <int N>
struct Lanes {
    float v[N];
    float operator[](int i) const { return v[i]; }
    float &operator[](int i) { return v[i]; }
};

template <int N>
inline Lanes<N> operator+(Lanes<N> a, const Lanes<N> &b)
{
    for (int i = 0; i < N; ++i)
        a.v[i] += b.v[i];
    return a;
}

template <int N>
inline Lanes<N> operator-(Lanes<N> a, const Lanes<N> &b)
{
    for (int i = 0; i < N; ++i)
        a.v[i] -= b.v[i];
    return a;
}

template <int N>
inline Lanes<N> operator*(Lanes<N> a, const Lanes<N> &b)
{
    for (int i = 0; i < N; ++i)
        a.v[i] *= b.v[i];
    return a;
}

template <int N>
inline Lanes<N> operator*(float s, Lanes<N> a)
{
    for (int i = 0; i < N; ++i)
        a.v[i] = s * a.v[i];
    return a;
}

template <int N>
inline Lanes<N> &operator+=(Lanes<N> &a, const Lanes<N> &b)
{
    return a = a + b;
}

using Vec4 = Lanes<4>;
using Vec8 = Lanes<8>;

inline Vec4 Reverse4(Vec4 a) { return {{a.v[3], a.v[2], a.v[1], a.v[0]}}; }
#else
typedef float Vec4 __attribute__((vector_size(16)));
typedef float Vec8 __attribute__((vector_size(32)));

inline Vec4 Reverse4(Vec4 a)
{
#if defined(__clang__)
    return __builtin_shufflevector(a, a, 3, 2, 1, 0);
#else
    typedef int Mask __attribute__((vector_size(16)));
    return __builtin_shuffle(a, Mask{3, 2, 1, 0});
#endif
}
#endif

// Loads and stores of any alignment. Always inlined, so an eight-lane value never crosses a
// call (whose convention differs with and without AVX).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
template <typename V = Vec4>
__attribute__((always_inline)) inline V Load(const float *p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V>
__attribute__((always_inline)) inline void Store(float *p, const V &v)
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
