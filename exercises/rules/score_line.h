#pragma once
// The score every exercise's information panel shows.
#include <string>

namespace exercises {

// "%d of %d (%s)": right answers of attempted ones, with "%d%%" (integer division), or "-" before
// anything was attempted.
std::string ScoreLine(int correct, int attempted);

}  // namespace exercises
