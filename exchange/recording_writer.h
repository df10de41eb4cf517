#pragma once
// Writes the recordings of the words an XFL import creates. Creating thousands of small files is
// what an import waits for, so slices of words go to background tasks while the import goes on
// reading records and writing their files into another folder; at most a few run at once.
#include "byte_source.h"
#include "exchange_callbacks.h"
#include "write_result.h"
#include "xfl_check.h"

#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

struct Store;

namespace exchange {

class RecordingWriter {
public:
    // A created word: its record's index in the file and its new identifier.
    using CreatedWord = std::pair<std::size_t, std::int32_t>;
    // Which of a created word's two recordings were installed.
    struct Installed {
        CreatedWord word;
        bool sound = false, exampleSound = false;
    };

    RecordingWriter(Store &store, const ByteSource &source, const XflContents &contents);
    // Waits for every task.
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter &) = delete;
    RecordingWriter &operator=(const RecordingWriter &) = delete;

    // Starts writing the recordings of these words.
    void Add(std::vector<CreatedWord> words);
    // Waits for the rest, advancing the progress to the number of words whose recordings are
    // written; gives what was installed for every word added.
    std::vector<Installed> Finish(const ExchangeCallbacks &callbacks);
    // The first recording that could not be written, once Finish has returned.
    WriteResult Failure() const;

private:
    Store &store_;
    std::vector<Installed> Install(const std::vector<CreatedWord> &words) const;
    void Keep(WriteResult r) const;

    const ByteSource &source_;
    const XflContents &contents_;
    std::deque<std::pair<std::future<std::vector<Installed>>, std::size_t>>
        running_;  // task, words written once it ends
    std::vector<Installed> done_;
    std::size_t started_ = 0;
    mutable std::mutex failureLock_;
    mutable WriteResult failure_;
};

}  // namespace exchange
