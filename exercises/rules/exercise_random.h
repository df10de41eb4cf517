#pragma once
// Chance for the exercises, from the program's one random source (values 0..32767).

namespace exercises {

// A random index below n (n > 0) that can reach every position 0..n-1 for any n: the value modulo
// n while n is at most 32768; beyond that two values are joined into one of 30 bits first, so
// large word collections are drawn from whole.
int RandomIndexBelow(int n);

}  // namespace exercises
