#include "random_source.h"

namespace {

// A linear congruential generator with the classic 15-bit output, so sequences are
// the same on every platform for a given seed.
std::uint32_t state = 1;
std::function<int()> replacement;

int BuiltInNext()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fff);
}

}  // namespace

void SeedRandom(std::uint32_t seed)
{
    state = seed;
}

int RandomValue()
{
    return replacement ? replacement() : BuiltInNext();
}

int RandomIndex(int n)
{
    return n > 0 ? RandomValue() % n : 0;
}

void SetRandomSource(std::function<int()> source)
{
    replacement = std::move(source);
}
