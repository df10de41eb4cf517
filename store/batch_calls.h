#pragma once
// A word-file batch's calls that hand back an identifier, in the shape tests and benchmarks want:
// the identifier as the result, the write's result given to check, which reports a failure the
// caller's way (a test failure, a benchmark's end) and says whether the write went through.
#include "word_file_batch.h"

#include <utility>

// The new word's identifier.
template <typename Check> std::int32_t AddNewWordChecked(WordFileBatch &batch, WordRecord record, Check check)
{
    std::int32_t id = 0;
    check(batch.AddNewWord(std::move(record), id));
    return id;
}

// The word file's identifier, or -1 when the commit failed.
template <typename Check> std::int32_t CommitChecked(WordFileBatch &batch, std::int32_t windowSize, Check check)
{
    std::int32_t id = 0;
    return check(batch.Commit(windowSize, id)) ? id : -1;
}
