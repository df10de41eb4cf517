/*
 * Connects the import and export code to the control kit's dialogues. The progress callbacks share
 * one holder, so the dialogue that begin creates is the one advance updates and end destroys, even
 * when the callbacks are copied.
 */
#include "exchange_dialogues.h"

#include "message_box.h"
#include "progress_dialogue.h"
#include "store.h"
#include "xfl_import.h"

#include <QFile>
#include <QString>

#include <memory>

exchange::ExchangeCallbacks DialogueCallbacks(QWidget *owner)
{
    // The dialogue lives from the first progress report to the last.
    auto dialogue = std::make_shared<std::unique_ptr<kit::ProgressDialogue>>();
    exchange::ExchangeCallbacks callbacks;
    callbacks.beginProgress = [owner, dialogue](const std::string &title, int total) {
        *dialogue = std::make_unique<kit::ProgressDialogue>(owner, QString::fromStdString(title), total);
    };
    callbacks.advanceProgress = [dialogue](int step) {
        // Steps reported before begin or after end are ignored.
        if (*dialogue) (*dialogue)->SetProgress(step);
    };
    callbacks.endProgress = [dialogue] { dialogue->reset(); };
    callbacks.showMessage = [owner](const std::string &text) {
        kit::MyMessageBox(owner, QString::fromStdString(text), kit::kMessageOk);
    };
    return callbacks;
}

bool InstallShippedWordFile(Store &store, QWidget *owner, const QString &path)
{
    // encodeName gives the path in the form the file system expects before it becomes a plain
    // string.
    return exchange::ImportWordFileDirect(store, QFile::encodeName(path).toStdString(), DialogueCallbacks(owner))
        .imported;
}
