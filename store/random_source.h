#pragma once
// The one source of chance: values 0..32767, seeded once at start. Tests replace it.
#include <cstdint>
#include <functional>

// Seeds the generator (the program seeds it once with the current time).
void SeedRandom(std::uint32_t seed);
// Next value in 0..32767.
int RandomValue();
// A random index below n (n > 0): the next value modulo n.
int RandomIndex(int n);
// Replaces the generator (an empty function restores the built-in one).
void SetRandomSource(std::function<int()> source);
