#pragma once
// The two registries share one shape: the highest identifier ever handed out, a count, the identifiers.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "write_result.h"

struct IdRegistry {
    std::int32_t LastId = 0;
    std::vector<std::int32_t> Ids;
};

// A missing file gives an empty registry; a short one holds only the identifiers it really contains.
IdRegistry ReadIdRegistry(const std::string &path);
// Rewrites the file whole; minimumSize pads it with zeros (a fresh list registry is 16 bytes).
WriteResult WriteIdRegistry(const std::string &path, const IdRegistry &registry, std::size_t minimumSize = 8);

// A registry read as it must be: no registry and what is wrong with the file when it is missing,
// short, counts identifiers it does not hold, or names one outside 1..LastId or twice.
struct StrictRegistry {
    std::optional<IdRegistry> registry;
    std::string problem;
};
StrictRegistry ReadIdRegistryStrict(const std::string &path);
