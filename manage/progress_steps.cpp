#include "progress_steps.h"

#include "message_box.h"
#include "progress_dialogue.h"

namespace manage {

ProgressSteps::ProgressSteps(QWidget *owner) : owner_(owner) {}

ProgressSteps::~ProgressSteps() = default;

void ProgressSteps::Begin(const QString &title, int total)
{
    dialogue_ = std::make_unique<kit::ProgressDialogue>(owner_, title, total);
}

void ProgressSteps::Advance(int done)
{
    if (dialogue_) dialogue_->SetProgress(done);
}

void ProgressSteps::End()
{
    dialogue_.reset();
}

exchange::ExchangeCallbacks ProgressSteps::ExchangeReports(bool *messageShown)
{
    exchange::ExchangeCallbacks callbacks;
    callbacks.beginProgress = [this](const std::string &title, int total) { Begin(QString::fromStdString(title), total); };
    callbacks.advanceProgress = [this](int done) { Advance(done); };
    callbacks.endProgress = [this] { End(); };
    callbacks.showMessage = [this, messageShown](const std::string &text) {
        if (messageShown) *messageShown = true;
        kit::MyMessageBox(owner_, QString::fromStdString(text), kit::kMessageOk);
    };
    return callbacks;
}

DeleteListUi ProgressSteps::DeleteReports()
{
    DeleteListUi ui;
    ui.ask = [this](const std::string &question, const std::string &checkBoxText) {
        return kit::MyMessageBoxWithCheck(owner_, QString::fromStdString(question), QString::fromStdString(checkBoxText));
    };
    ui.beginProgress = [this](const std::string &title, int total) { Begin(QString::fromStdString(title), total); };
    ui.advanceProgress = [this](int done) { Advance(done); };
    ui.endProgress = [this] { End(); };
    return ui;
}

}  // namespace manage
