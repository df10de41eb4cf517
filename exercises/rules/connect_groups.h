#pragma once
// How the connect exercise splits its words into groups of at most seven.
#include <cstdint>
#include <vector>

namespace exercises {

constexpr int MaxGroupSize = 7;

// The group sizes for n words: groups of seven and a last one of n mod 7; when there are two
// groups or more and the last would hold fewer than four words, the last two share their words
// (the second-to-last one more). n = 0 gives one empty group.
std::vector<int> WordGroupSizes(int n);

// The words dealt into groups of those sizes, each slot taking a word drawn at random from those
// not yet taken.
std::vector<std::vector<std::int32_t>> BuildWordGroups(const std::vector<std::int32_t> &words);

}  // namespace exercises
