#pragma once
// Checks a data root against the rules every operation keeps, reading the files afresh.
#include <string>
#include <vector>

// One line per broken rule; empty when the store is sound.
std::vector<std::string> VerifyStore(const std::string &root);
