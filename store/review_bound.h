#pragma once
// A lower bound on the completion time of every completed word, kept in data/review.due, so the
// start-up readmission reads no word record while no word can be due. Every record written with
// a completion time lowers it first; only a readmission pass over every word file, which has just
// seen each completed member, sets it afresh. A missing file means unknown: the next start reads all.
#include <cstdint>
#include <optional>

#include "write_result.h"

struct Store;

std::optional<std::int32_t> ReadReviewBound(Store &store);
WriteResult WriteReviewBound(Store &store, std::int32_t bound);
// Called before a record with LearningState completedAt (> 1) reaches the disk.
WriteResult LowerReviewBound(Store &store, std::int32_t completedAt);
