#pragma once
// An XFL file is outside input: before anything is created its counts, offsets and lengths are
// checked against the file's own size.
#include "byte_source.h"
#include "xfl_layout.h"

#include <optional>
#include <vector>

namespace exchange {

// Where a recording's bytes lie (behind its 4-byte length); length 0 means no recording.
struct BlobRef {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
};

struct XflContents {
    xfl::Header header;
    // With a sound section: per record its word blob, then its example blob. Empty without.
    std::vector<BlobRef> blobs;
};

// Nothing when FileLength differs from the size, the sound mode is unknown, or a record, a table
// entry or a blob would lie outside the file.
std::optional<XflContents> CheckXfl(const ByteSource &source);

}  // namespace exchange
