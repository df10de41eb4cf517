/*
 * Runs long work on a worker thread while the GUI thread stays in a local event loop, and carries
 * progress, messages and questions between the two. Run starts the worker and waits; the work
 * reports through the callbacks from ExchangeReports or DeleteReports, which use OnGui for
 * whatever touches a widget. dialogue_ is used on the GUI thread only, while done_ is atomic
 * because the worker writes it and the timer in Run reads it.
 */
#include "progress_steps.h"

#include "message_box.h"
#include "progress_dialogue.h"
#include "store.h"
#include "store_host.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <thread>

namespace manage {

ProgressSteps::ProgressSteps(QWidget *owner) : owner_(owner)
{}

ProgressSteps::~ProgressSteps() = default;

void ProgressSteps::Begin(const QString &title, int total)
{
    OnGui([&] {
        done_ = 0;
        dialogue_ = std::make_unique<kit::ProgressDialogue>(owner_, title, total);
    });
}

void ProgressSteps::Advance(int done)
{
    // From the worker the bar follows at the next tick: a step costs no hand-over.
    done_ = done;
    // The thread is tested first, so the worker never reads dialogue_.
    if (QThread::currentThread() == qApp->thread() && dialogue_) dialogue_->SetProgress(done);
}

void ProgressSteps::End()
{
    OnGui([&] { dialogue_.reset(); });
}

// The lambdas passed in capture locals by reference, which holds because both branches return only
// after f has run. The thread test is needed: a blocking queued call from the GUI thread to itself
// would deadlock.
void ProgressSteps::OnGui(const std::function<void()> &f)
{
    if (QThread::currentThread() == qApp->thread())
        f();
    else
        QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
}

void ProgressSteps::Run(const std::function<void()> &work)
{
    // Kept to be put back after the work. The temporary host refers to this local, so it must be
    // replaced before Run returns.
    const StoreHost host = CurrentStoreHost(CurrentStore());
    SetStoreHost(CurrentStore(),
                 {[this, &host](const std::string &text) {
                      OnGui([&] {
                          if (host.showMessage) host.showMessage(text);
                      });
                  },
                  [this, &host] {
                      OnGui([&] {
                          if (host.wordFilesChanged) host.wordFilesChanged();
                      });
                  }});
    const bool wasEnabled = owner_ && owner_->isEnabled();
    if (owner_) owner_->setEnabled(false);
    std::exception_ptr failure;
    std::atomic<bool> finished {false};
    QEventLoop loop;
    QTimer tick;
    // The end is noticed by polling, so the loop stops at the first tick after finished is set,
    // normally within about 30 ms.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (dialogue_) dialogue_->SetProgress(done_);
        if (finished) loop.quit();
    });
    tick.start(30);
    std::thread worker([&] {
        // An exception that left the thread function would end the program, so it is stored here
        // and thrown again in the caller's thread.
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    // The loop must run before join: it serves the worker's blocking OnGui calls, and a plain join
    // would leave both threads waiting for each other.
    loop.exec();
    worker.join();
    SetStoreHost(CurrentStore(), host);
    if (owner_ && wasEnabled) owner_->setEnabled(true);
    // Thrown last, so the store host and the owner are restored after a failure too.
    if (failure) std::rethrow_exception(failure);
}

exchange::ExchangeCallbacks ProgressSteps::ExchangeReports(bool *messageShown)
{
    exchange::ExchangeCallbacks callbacks;
    callbacks.beginProgress = [this](const std::string &title, int total) {
        Begin(QString::fromStdString(title), total);
    };
    callbacks.advanceProgress = [this](int done) { Advance(done); };
    callbacks.endProgress = [this] { End(); };
    // messageShown may be null. It is only ever set to true, so the caller must start it at false
    // and keep it alive as long as the callbacks.
    callbacks.showMessage = [this, messageShown](const std::string &text) {
        if (messageShown) *messageShown = true;
        OnGui([&] { kit::MyMessageBox(owner_, QString::fromStdString(text), kit::kMessageOk); });
    };
    return callbacks;
}

DeleteListUi ProgressSteps::DeleteReports()
{
    DeleteListUi ui;
    ui.ask = [this](const std::string &question, const std::string &checkBoxText) {
        MessageAnswer answer;
        OnGui([&] {
            answer = kit::MyMessageBoxWithCheck(owner_, QString::fromStdString(question),
                                                QString::fromStdString(checkBoxText));
        });
        return answer;
    };
    ui.beginProgress = [this](const std::string &title, int total) { Begin(QString::fromStdString(title), total); };
    ui.advanceProgress = [this](int done) { Advance(done); };
    ui.endProgress = [this] { End(); };
    return ui;
}

}  // namespace manage
