/*
 * Stores a registry as int32 values: LastId at byte 0, the count at byte 4 and the identifiers
 * from byte 8. ReadIdRegistry takes what it can and reports nothing. ReadIdRegistryStrict tests
 * the head and the count, lets the lenient reader do the decoding, then checks the identifiers.
 */
#include "registry_file.h"

#include "binary_io.h"

#include <algorithm>

IdRegistry ReadIdRegistry(const std::string &path)
{
    IdRegistry reg;
    const auto bytes = binio::ReadFile(path);
    if (!bytes || bytes->size() < 8) return reg;
    reg.LastId = binio::GetInt32(*bytes, 0);
    const std::int32_t stated = binio::GetInt32(*bytes, 4);
    const std::size_t present = (bytes->size() - 8) / 4;
    // A 20-byte file has room for (20 - 8) / 4 = 3 identifiers: a stated 5 gives 3, a stated 2
    // gives 2 and a negative count gives none.
    const std::size_t count = std::min<std::size_t>(stated < 0 ? 0 : static_cast<std::size_t>(stated), present);
    reg.Ids.reserve(count);
    for (std::size_t i = 0; i < count; ++i) reg.Ids.push_back(binio::GetInt32(*bytes, 8 + 4 * i));
    return reg;
}

WriteResult WriteIdRegistry(const std::string &path, const IdRegistry &registry, std::size_t minimumSize)
{
    // With minimumSize 16 and one identifier, 12 bytes are needed and 16 written; the count keeps
    // readers from taking the padding for an identifier.
    binio::Bytes bytes(std::max<std::size_t>(minimumSize, 8 + 4 * registry.Ids.size()));
    binio::PutInt32(bytes, 0, registry.LastId);
    binio::PutInt32(bytes, 4, static_cast<std::int32_t>(registry.Ids.size()));
    for (std::size_t i = 0; i < registry.Ids.size(); ++i) binio::PutInt32(bytes, 8 + 4 * i, registry.Ids[i]);
    return binio::WriteFileAtomic(path, bytes);
}

StrictRegistry ReadIdRegistryStrict(const std::string &path)
{
    const auto bytes = binio::ReadFile(path);
    if (!bytes) return {std::nullopt, "is missing"};
    if (bytes->size() < 8)
        return {std::nullopt, "is " + std::to_string(bytes->size()) + " bytes, shorter than its 8-byte head"};
    const std::int32_t stated = binio::GetInt32(*bytes, 4);
    const std::size_t present = (bytes->size() - 8) / 4;
    // Room for more identifiers than stated is accepted, since padded files have it.
    if (stated < 0 || static_cast<std::size_t>(stated) > present)
        return {std::nullopt, "counts " + std::to_string(stated) + " identifiers but holds " + std::to_string(present)};
    IdRegistry reg = ReadIdRegistry(path);
    // Sorting a copy puts duplicates side by side while reg.Ids keeps the file's order.
    std::vector<std::int32_t> sorted = reg.Ids;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i] < 1 || sorted[i] > reg.LastId)
            return {std::nullopt,
                    "names identifier " + std::to_string(sorted[i]) + ", outside 1.." + std::to_string(reg.LastId)};
        if (i > 0 && sorted[i] == sorted[i - 1])
            return {std::nullopt, "names identifier " + std::to_string(sorted[i]) + " twice"};
    }
    return {std::move(reg), {}};
}
