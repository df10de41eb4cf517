#pragma once
// A benchmark cannot go on without the store it builds: a failed write ends it with the message.
#include "word_file_batch.h"
#include "write_result.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace benchwrites {

inline void Must(const WriteResult &r)
{
    if (r) return;
    std::fprintf(stderr, "%s\n", r.Message().c_str());
    std::exit(1);
}

inline std::int32_t AddNewWord(WordFileBatch &batch, WordRecord record)
{
    std::int32_t id = 0;
    Must(batch.AddNewWord(std::move(record), id));
    return id;
}

inline std::int32_t Commit(WordFileBatch &batch, std::int32_t windowSize)
{
    std::int32_t id = 0;
    Must(batch.Commit(windowSize, id));
    return id;
}

}  // namespace benchwrites
