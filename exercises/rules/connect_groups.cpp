#include "connect_groups.h"

#include "exercise_random.h"

#include <cstddef>

namespace exercises {

std::vector<int> WordGroupSizes(int n)
{
    if (n < 0) n = 0;
    const int groups = n / MaxGroupSize + 1;
    std::vector<int> sizes(static_cast<std::size_t>(groups), MaxGroupSize);
    sizes.back() = n % MaxGroupSize;
    if (groups >= 2 && sizes.back() < 4) {
        const int shared = MaxGroupSize + n % MaxGroupSize;
        sizes[sizes.size() - 2] = shared / 2 + 1;
        sizes.back() = shared - (shared / 2 + 1);
    }
    return sizes;
}

std::vector<std::vector<std::int32_t>> BuildWordGroups(const std::vector<std::int32_t> &words)
{
    const int n = static_cast<int>(words.size());
    std::vector<bool> taken(words.size(), false);
    // Drawing again on a taken word ends for any real chance long before this bound; past it the
    // next free word is taken, so a source that keeps repeating a value cannot stall the start.
    const long long patience = 64LL * n;
    std::vector<std::vector<std::int32_t>> groups;
    for (const int size : WordGroupSizes(n)) {
        std::vector<std::int32_t> group;
        for (int slot = 0; slot < size; ++slot) {
            int r = RandomIndexBelow(n);
            for (long long misses = 0; taken[static_cast<std::size_t>(r)]; ++misses)
                r = misses < patience ? RandomIndexBelow(n) : (r + 1) % n;
            taken[static_cast<std::size_t>(r)] = true;
            group.push_back(words[static_cast<std::size_t>(r)]);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace exercises
