#pragma once
// A progress dialogue over a window for the store's and the exchange's long operations.
#include "exchange_callbacks.h"
#include "word_files.h"

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;
namespace kit { class ProgressDialogue; }

namespace manage {

class ProgressSteps {
public:
    explicit ProgressSteps(QWidget *owner);
    ~ProgressSteps();

    void Begin(const QString &title, int total);
    void Advance(int done);
    void End();

    // Reports of an export, with its messages shown over owner; messageShown tells whether one was.
    exchange::ExchangeCallbacks ExchangeReports(bool *messageShown);
    // What deleting a word file asks and shows.
    DeleteListUi DeleteReports();

private:
    QPointer<QWidget> owner_;
    std::unique_ptr<kit::ProgressDialogue> dialogue_;
};

}  // namespace manage
