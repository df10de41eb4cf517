#include "review_bound.h"

#include "binary_io.h"
#include "data_root.h"

#include <array>

namespace {
std::string BoundPath()
{
    return DataRoot() + "data/review.due";
}
}  // namespace

std::optional<std::int32_t> ReadReviewBound()
{
    const auto bytes = binio::ReadFileRange(BoundPath(), 0, 4);
    if (!bytes || bytes->size() != 4) return std::nullopt;
    return binio::GetInt32(*bytes, 0);
}

WriteResult WriteReviewBound(std::int32_t bound)
{
    std::array<std::uint8_t, 4> bytes {};
    binio::PutInt32(bytes, 0, bound);
    return binio::WriteFileAtomic(BoundPath(), bytes);
}

WriteResult LowerReviewBound(std::int32_t completedAt)
{
    const auto bound = ReadReviewBound();
    if (bound && completedAt < *bound) return WriteReviewBound(completedAt);
    return {};
}
