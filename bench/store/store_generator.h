#pragma once
// The benchmarks' store: a data root of 200 word files holding 50,000 words (250 members each,
// learning list 10, 20 completed recently), one word file of 5,000 members, and one word held by
// the first 50 word files besides their own members. Shared by the benchmarks that need a store.
#include <cstdint>
#include <functional>
#include <string>

namespace benchstore {

inline constexpr int FileCount = 200;
inline constexpr int MembersPerFile = 250;
inline constexpr int WindowSize = 10;
inline constexpr int BigMembers = 5000;
// The word file of BigMembers members comes after the FileCount others.
inline constexpr std::int32_t BigList = FileCount + 1;
inline constexpr std::int32_t SharedWord = FileCount * MembersPerFile + BigMembers + 1;

// Writes the store into root (its data folders are set up first).
void Generate(const std::string &root);

// Wall time of work in seconds.
double Seconds(const std::function<void()> &work);
// Wall time, the process's CPU time (every thread's) and the calling thread's of work, in seconds
// (CPU time says more on a busy machine).
struct Timing {
    double wall = 0;
    double cpu = 0;
    double thread = 0;
};
Timing Measure(const std::function<void()> &work);
// CPU seconds of this process (every thread) so far.
double ProcessCpuSeconds();

}  // namespace benchstore
