#pragma once
// How an import or export talks to whoever runs it: a progress dialogue and a message box in the
// program, a progress bar and standard error in the command-line tool, nothing in tests. Any of
// them may be empty. An import on a worker thread gets callbacks that queue to the GUI thread.
#include <functional>
#include <string>

namespace exchange {

struct ExchangeCallbacks {
    std::function<void(const std::string &title, int total)> beginProgress;
    std::function<void(int step)> advanceProgress;
    std::function<void()> endProgress;
    std::function<void(const std::string &text)> showMessage;

    void Begin(const std::string &title, int total) const
    {
        if (beginProgress) beginProgress(title, total);
    }
    void Advance(int step) const
    {
        if (advanceProgress) advanceProgress(step);
    }
    void End() const
    {
        if (endProgress) endProgress();
    }
    void Message(const std::string &text) const
    {
        if (showMessage) showMessage(text);
    }
};

}  // namespace exchange
