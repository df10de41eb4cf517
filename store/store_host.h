#pragma once
// What the store asks of the program around it: a message for the learner and a refresh of the
// main window's list of word files. The windows install these; without them nothing is shown.
#include <functional>
#include <string>

#include "write_result.h"

struct Store;

struct StoreHost {
    // A message box with OK only, owned by the main window.
    std::function<void(const std::string &text)> showMessage;
    // The list of installed word files changed.
    std::function<void()> wordFilesChanged;
};

void SetStoreHost(Store &store, StoreHost host);
const StoreHost &CurrentStoreHost(Store &store);
void StoreShowMessage(Store &store, const std::string &text);
void StoreWordFilesChanged(Store &store);
// Tells the learner about a failed write: the first failure shows its message, later ones stay
// quiet until a write succeeds again (reported here too), so one full disk gives one message.
// Returns whether the write succeeded.
bool StoreReport(Store &store, const WriteResult &result);

// The writes of one exercise session (or one window): they go on while they succeed; after the
// first failure (reported through StoreReport) the session records nothing more rather than
// pretend. A new session writes again.
class SessionWrites {
public:
    explicit SessionWrites(Store &store) : store_(store) {}

    // Runs write() unless the session has stopped; whether it is still recording.
    template <class Write> bool operator()(Write write)
    {
        if (!stopped_ && !StoreReport(store_, write())) stopped_ = true;
        return !stopped_;
    }

private:
    Store &store_;
    bool stopped_ = false;
};
