/*
 * Keeps one int32 in a 4-byte file; a file too short to hold it reads as unknown.
 */
#include "review_bound.h"

#include "binary_io.h"
#include "data_root.h"

#include <array>

namespace {
std::string BoundPath(Store &store)
{
    return DataRoot(store) + "data/review.due";
}
}  // namespace

std::optional<std::int32_t> ReadReviewBound(Store &store)
{
    const auto bytes = binio::ReadFileRange(BoundPath(store), 0, 4);
    if (!bytes || bytes->size() != 4) return std::nullopt;
    return binio::GetInt32(*bytes, 0);
}

WriteResult WriteReviewBound(Store &store, std::int32_t bound)
{
    std::array<std::uint8_t, 4> bytes {};
    binio::PutInt32(bytes, 0, bound);
    return binio::WriteFileAtomic(BoundPath(store), bytes);
}

WriteResult LowerReviewBound(Store &store, std::int32_t completedAt)
{
    const auto bound = ReadReviewBound(store);
    // A bound of 500 drops to 400 but ignores 600. An unknown bound stays unknown, as one word's
    // time says nothing about the others.
    if (bound && completedAt < *bound) return WriteReviewBound(store, completedAt);
    return {};
}
