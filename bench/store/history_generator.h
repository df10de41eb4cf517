#pragma once
// Two years of daily study over the benchmarks' store (see store_generator.h), as a study history:
// most days some 2,700 answers and flash cards (fewer on two days a week, none on a few) in the
// learning lists of a few word files, about 70 graduations and the readmissions of words
// completed three months before. About two million
// records, ending the day before `end`.
#include <cstdint>
#include <string>

namespace benchstore {

inline constexpr int HistoryDays = 730;

// Writes data/history.log under root; returns the number of records.
std::size_t GenerateHistory(const std::string &root, std::int64_t end);

}  // namespace benchstore
