#pragma once
// A new word file with many words, made so that a program killed at any moment leaves the store
// either as it was or with the whole word file. Records, recordings and the word file are written
// under identifiers not handed out yet, where nothing reads them, and each identifier is noted in
// a journal first; Commit syncs everything once, then replaces both registries through staged
// copies that FinishInterruptedBatch completes or drops at the next start, removing exactly the
// journal's words that never got registered. The registries are rewritten once per batch.
#include "list_header.h"
#include "write_result.h"
#include "word_record.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

struct Store;

class WordFileBatch {
public:
    // The word file gets CreateList's settings (not custom here unless asked) and a unique name.
    WordFileBatch(Store &store, std::u16string_view name, std::int32_t isCustom, std::int32_t exerciseAlone);
    // A batch that never reached its decisive step removes the records and recordings it wrote.
    ~WordFileBatch();
    WordFileBatch(const WordFileBatch &) = delete;
    WordFileBatch &operator=(const WordFileBatch &) = delete;

    std::int32_t ListId() const { return listId_; }
    // The identifier the next AddNewWord gives.
    std::int32_t NextWordId() const;
    std::size_t NewWordCount() const { return newIds_.size(); }
    const std::vector<std::int32_t> &NewWordIds() const { return newIds_; }
    std::size_t MemberCount() const { return members_.size(); }

    // Writes the record as CreateWord does (LearningState -1, WindowProgress 0, WordId) and appends
    // it as a member; the caller sets ListCount. Its recordings are the caller's to write.
    // id is the new word's; on failure the word is not part of the batch.
    WriteResult AddNewWord(WordRecord record, std::int32_t &id);
    // Appends an installed word; its ListCount grows by one with the commit.
    void AddInstalledWord(std::int32_t id);
    // The same with the word's record as the caller has just read it.
    void AddInstalledWord(std::int32_t id, const WordRecord &record);

    // Writes the word file, gives it the learning-list size (FillWindowTo, at most MemberCount:
    // members already in a learning list stay there; a negative size leaves it as the members
    // bring it), then registers the new words and the word file, whose identifier goes into
    // listId. A failure before the word registry is replaced changes nothing registered (the
    // batch's files go with it); one after it leaves what the next start completes.
    WriteResult Commit(std::int32_t windowSize, std::int32_t &listId);

private:
    Store &store_;
    ListHeader header_;
    std::vector<std::int32_t> members_;
    std::vector<std::int32_t> installed_;
    std::vector<std::int32_t> newIds_;
    std::unordered_map<std::int32_t, std::int32_t> learningStates_;  // of every member, as added
    std::unordered_map<std::int32_t, std::int32_t> listCounts_;      // ListCount of installed members, as added
    std::int32_t earliestInstalled_ = 2147483647;                    // earliest completion among installed members
    std::int32_t listId_ = 0;
    int journal_ = -1;  // open for appending identifiers
    WriteResult journalOpened_;
    bool wroteWordFile_ = false;
    bool decided_ = false;  // the word registry naming the new words is in place
};

// Run at start after PrepareDataFolders and before the registries are loaded: completes a commit
// that a killed program left half done, or drops one that had not reached its decisive step, and
// removes the records and recordings its journal names that the word registry does not. With a
// word registry that cannot be read nothing is removed: the journal waits for the repair.
WriteResult FinishInterruptedBatch(Store &store);

// For tests: called before each step of a commit with the step's number (1 up); throwing from it
// stands for the program being killed there.
void SetBatchStepHook(std::function<void(int step)> hook);
