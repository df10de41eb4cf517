/*
 * Maps raw random values to an index below n, giving 0 when n is not positive.
 */
#include "exercise_random.h"

#include "random_source.h"

namespace exercises {

int RandomIndexBelow(int n)
{
    if (n <= 0) return 0;
    constexpr int Range = 32768;
    if (n <= Range) return RandomValue() % n;
    const long long high = RandomValue();
    const long long low = RandomValue();
    // With high 1, low 5 and n 40000 this gives 32773.
    return static_cast<int>((high * Range + low) % n);
}

}  // namespace exercises
