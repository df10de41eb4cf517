#pragma once
// A progress dialogue over a window for the store's and the exchange's long operations.
#include "exchange_callbacks.h"
#include "word_files.h"

#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

struct Store;

class QWidget;
namespace kit {
class ProgressDialogue;
}

namespace manage {

class ProgressSteps {
public:
    ProgressSteps(Store &store, QWidget *owner);
    ~ProgressSteps();

    void Begin(const QString &title, int total);
    void Advance(int done);
    void End();

    // Runs work on a worker thread and returns when it has ended (rethrowing what it threw).
    // Meanwhile the windows repaint, and this object's reports and the store's messages reach the
    // GUI thread; a question waits there for its answer. owner is disabled for the time.
    void Run(const std::function<void()> &work);

    // Reports of an export, with its messages shown over owner; messageShown tells whether one was.
    exchange::ExchangeCallbacks ExchangeReports(bool *messageShown);
    // What deleting a word file asks and shows.
    DeleteListUi DeleteReports();

    // Calls f on the GUI thread, waiting for it when called from the worker.
    void OnGui(const std::function<void()> &f);

private:
    Store &store_;
    QPointer<QWidget> owner_;
    std::unique_ptr<kit::ProgressDialogue> dialogue_;
    std::atomic<int> done_ {0};
};

}  // namespace manage
