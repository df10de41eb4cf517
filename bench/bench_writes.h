#pragma once
// A benchmark cannot go on without the store it builds: a failed write ends it with the message.
#include "batch_calls.h"
#include "write_result.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace benchwrites {

inline bool Must(const WriteResult &r)
{
    if (r) return true;
    std::fprintf(stderr, "%s\n", r.Message().c_str());
    std::exit(1);
}

inline std::int32_t AddNewWord(WordFileBatch &batch, WordRecord record)
{
    return AddNewWordChecked(batch, std::move(record), Must);
}

inline std::int32_t Commit(WordFileBatch &batch, std::int32_t windowSize)
{
    return CommitChecked(batch, windowSize, Must);
}

}  // namespace benchwrites
