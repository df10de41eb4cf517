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
    const std::size_t count = std::min<std::size_t>(stated < 0 ? 0 : static_cast<std::size_t>(stated), present);
    reg.Ids.reserve(count);
    for (std::size_t i = 0; i < count; ++i) reg.Ids.push_back(binio::GetInt32(*bytes, 8 + 4 * i));
    return reg;
}

void WriteIdRegistry(const std::string &path, const IdRegistry &registry, std::size_t minimumSize)
{
    binio::Bytes bytes(std::max<std::size_t>(minimumSize, 8 + 4 * registry.Ids.size()));
    binio::PutInt32(bytes, 0, registry.LastId);
    binio::PutInt32(bytes, 4, static_cast<std::int32_t>(registry.Ids.size()));
    for (std::size_t i = 0; i < registry.Ids.size(); ++i) binio::PutInt32(bytes, 8 + 4 * i, registry.Ids[i]);
    binio::WriteFileAtomic(path, bytes);
}
