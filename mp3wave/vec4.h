#pragma once
#include <cstring>

namespace wavforge {

// Four floats processed together. The vector build uses the compiler's vector type (SSE2 on
// x86-64, the target's own vectors or plain code elsewhere); WAVFORGE_SCALAR builds the same
// operations one value at a time. Both do the same IEEE operations in the same order, so
// they give the same samples.
#if defined(WAVFORGE_SCALAR)
struct Vec4 {
    float v[4];
    float operator[](int i) const { return v[i]; }
    float &operator[](int i) { return v[i]; }
};

inline Vec4 operator+(Vec4 a, const Vec4 &b)
{
    for (int i = 0; i < 4; ++i)
        a.v[i] += b.v[i];
    return a;
}

inline Vec4 operator-(Vec4 a, const Vec4 &b)
{
    for (int i = 0; i < 4; ++i)
        a.v[i] -= b.v[i];
    return a;
}

inline Vec4 operator-(Vec4 a)
{
    for (int i = 0; i < 4; ++i)
        a.v[i] = -a.v[i];
    return a;
}

inline Vec4 operator*(Vec4 a, const Vec4 &b)
{
    for (int i = 0; i < 4; ++i)
        a.v[i] *= b.v[i];
    return a;
}

inline Vec4 operator*(float s, Vec4 a)
{
    for (int i = 0; i < 4; ++i)
        a.v[i] = s * a.v[i];
    return a;
}

inline Vec4 &operator+=(Vec4 &a, const Vec4 &b) { return a = a + b; }

inline Vec4 Reverse4(Vec4 a) { return {{a.v[3], a.v[2], a.v[1], a.v[0]}}; }
#else
typedef float Vec4 __attribute__((vector_size(16)));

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

inline Vec4 Load4(const float *p)
{
    Vec4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void Store4(float *p, const Vec4 &v) { std::memcpy(p, &v, sizeof v); }

}  // namespace wavforge
