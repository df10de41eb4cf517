#pragma once
// The store's writing calls in the shape most tests want: the new identifier or count as the
// result, with a failed write reported as a test failure. Tests of failures call the store itself.
#include "batch_calls.h"
#include "learning_list.h"
#include "word_files.h"
#include "words.h"

#include <gtest/gtest.h>

#include <utility>

struct Store;

// Fails the running test when the write failed; the result stays usable.
inline bool Wrote(const WriteResult &r)
{
    if (!r) ADD_FAILURE() << r.Message();
    return r.Ok();
}

inline std::int32_t CreateWord(Store &store, WordRecord record, std::int32_t listId)
{
    std::int32_t id = 0;
    Wrote(CreateWord(store, std::move(record), listId, id));
    return id;
}

inline std::pair<std::int32_t, std::int32_t> CreateList(Store &store, std::u16string_view name, std::int32_t isCustom,
                                                        std::int32_t exerciseAlone, std::int32_t windowSize)
{
    std::int32_t id = 0;
    Wrote(CreateList(store, name, isCustom, exerciseAlone, windowSize, id));
    return {id, static_cast<std::int32_t>(ListIds(store).size())};
}

inline std::int32_t SetWindowSize(Store &store, std::int32_t list, std::int32_t size)
{
    std::int32_t inForce = 0;
    Wrote(SetWindowSize(store, list, size, inForce));
    return inForce;
}

inline std::int32_t ResetWindow(Store &store, std::int32_t list)
{
    std::int32_t size = 0;
    Wrote(ResetWindow(store, list, size));
    return size;
}

inline std::int32_t GraduateWord(Store &store, std::int32_t list, std::int32_t word)
{
    std::int32_t count = 0;
    Wrote(GraduateWord(store, list, word, count));
    return count;
}

inline std::int32_t AdjustWindowProgress(Store &store, std::int32_t id, std::int32_t code)
{
    std::int32_t value = 0;
    Wrote(AdjustWindowProgress(store, id, code, value));
    return value;
}

inline bool DeleteList(Store &store, int position, bool ask, const DeleteListUi &ui)
{
    bool deleted = false;
    Wrote(DeleteList(store, position, ask, ui, deleted));
    return deleted;
}

inline std::int32_t AddNewWord(WordFileBatch &batch, WordRecord record)
{
    return AddNewWordChecked(batch, std::move(record), Wrote);
}

// The word file's identifier, or -1 when the commit failed.
inline std::int32_t Commit(WordFileBatch &batch, std::int32_t windowSize)
{
    return CommitChecked(batch, windowSize, Wrote);
}
