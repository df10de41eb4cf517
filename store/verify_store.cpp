/*
 * Runs CheckStore at the Rules depth and returns each problem as its line.
 */
#include "verify_store.h"

#include "store_check.h"

std::vector<std::string> VerifyStore(const std::string &root)
{
    std::vector<std::string> lines;
    for (const StoreProblem &p : CheckStore(root, CheckDepth::Rules)) lines.push_back(p.Line());
    return lines;
}
