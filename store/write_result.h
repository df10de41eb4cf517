#pragma once
// What a write to the data folder gives back: success, or the file and the reason it failed.
// Every store operation that writes returns one; none may be dropped.
//
// What a failure part-way leaves behind, per operation ("as before": the store as it was before
// the operation; "repaired": a state the start-up check repairs without losing a readable word):
//
//   answer recorded, score/progress change (WriteWord)   as before (one record written whole)
//   word saved (CreateWord)                               as before (a half-written record is removed)
//   word saved into a word file (CreateWord + member)     the word exists, unlisted: repaired (its ListCount)
//   word file created (CreateList)                        as before (its file is removed)
//   word file member list changed (Add/RemoveWordFromList) as before (the file is replaced whole)
//   learning-list size, reset, readmission                repaired (counts recounted at start)
//   word deleted (DeleteWord, DeleteWords)                repaired: the delete journal finishes it
//   word file deleted (DeleteList)                        repaired: the delete journal finishes it
//   word file built, imported (WordFileBatch::Commit)     as before, or whole after the decisive rename
//   recordings (RecordingBatch)                           as before, or whole after its journal
//   options, profiles, exercise options, registries       as before (file replaced whole)
#include <string>

class [[nodiscard]] WriteResult {
public:
    WriteResult() = default;
    static WriteResult Failed(std::string file, int error) { return WriteResult(std::move(file), error); }

    bool Ok() const { return error_ == 0; }
    explicit operator bool() const { return Ok(); }
    const std::string &File() const { return file_; }
    int Error() const { return error_; }
    // strerror of the error.
    std::string Reason() const;
    // "Vokabo could not save your progress to FILE: REASON. ..." (empty when it succeeded).
    std::string Message() const;

private:
    WriteResult(std::string file, int error) : file_(std::move(file)), error_(error) {}
    std::string file_;
    int error_ = 0;
};

// Runs the steps in order and stops at the first that fails: Then(a(), [&] { return b(); }).
template <class Next> WriteResult Then(WriteResult first, Next next)
{
    if (!first) return first;
    return next();
}
