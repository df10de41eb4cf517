/*
 * Formats a score, so 2 and 3 give "2 of 3 (66%)"; zero attempts skip the division.
 */
#include "score_line.h"

namespace exercises {

std::string ScoreLine(int correct, int attempted)
{
    const std::string percent = attempted > 0 ? std::to_string(correct * 100 / attempted) + "%" : "-";
    return std::to_string(correct) + " of " + std::to_string(attempted) + " (" + percent + ")";
}

}  // namespace exercises
