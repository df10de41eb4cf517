/*
 * Runs the import of one chosen file or a queue of files, one after another. ImportWordFile and
 * ImportFiles set running, disable the main window and fill waiting; ImportNext then takes file
 * after file until Finish undoes both. Files that IsXflPath accepts are imported on a worker
 * thread whose end triggers the next file, whereas text lists go through a preview and are
 * imported directly on the GUI thread. A file that is cancelled or refused does not stop those
 * behind it.
 */
#include "import_command.h"

#include "import_file_dialogue.h"
#include "import_host.h"
#include "import_options_window.h"
#include "store.h"
#include "text_preview_window.h"
#include "text_import.h"
#include "words.h"
#include "xfl_import.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QThread>

#include <deque>
#include <memory>

namespace exchange {
namespace {

// Stays true from the first dialogue until Finish, also while a worker runs and control is back in
// the event loop.
bool running = false;
std::deque<QString> waiting;

const char BusyMessage[] = "A word file is being imported.\nPlease wait until the import has finished.";
const char HeldMessage[] = "Please close the open window first, then import the word files again.";

void SetMain(bool on)
{
    if (ImportWindowsHost().setMainEnabled) ImportWindowsHost().setMainEnabled(on);
}

ExchangeCallbacks Dialogues()
{
    const ImportHost &host = ImportWindowsHost();
    return host.dialogueCallbacks ? host.dialogueCallbacks(host.mainWindow) : ExchangeCallbacks {};
}

void Tell(const char *text)
{
    Dialogues().Message(text);
}

// The same callbacks for a worker thread: each report runs on the GUI thread in order; a message
// waits for the learner's answer.
ExchangeCallbacks FromWorker(const ExchangeCallbacks &gui)
{
    // Each report captures its own copy of the callbacks and arguments, as it may run after the
    // worker has moved on.
    auto post = [](std::function<void()> f, Qt::ConnectionType type) {
        QMetaObject::invokeMethod(qApp, std::move(f), type);
    };
    ExchangeCallbacks queued;
    queued.beginProgress = [gui, post](const std::string &title, int total) {
        post([gui, title, total] { gui.Begin(title, total); }, Qt::QueuedConnection);
    };
    queued.advanceProgress = [gui, post](int step) { post([gui, step] { gui.Advance(step); }, Qt::QueuedConnection); };
    queued.endProgress = [gui, post] { post([gui] { gui.End(); }, Qt::QueuedConnection); };
    queued.showMessage = [gui, post](const std::string &text) {
        // Blocks the caller until the GUI thread has run the message. Called on the GUI thread
        // itself it would deadlock, so these callbacks are for workers only.
        post([gui, text] { gui.Message(text); }, Qt::BlockingQueuedConnection);
    };
    return queued;
}

QString ChooseFile()
{
    const ImportHost &host = ImportWindowsHost();
    // A chooser supplied by the host replaces the file dialogue entirely, including the
    // remembering of the folder. An empty path means that nothing was chosen.
    if (host.chooseFile) return host.chooseFile(host.mainWindow);
    QFileDialog dialog(host.mainWindow);
    SetUpImportFileDialogue(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    RememberImportFolder(dialog.selectedFiles().first());
    return dialog.selectedFiles().first();
}

void Report(const QString &path, const ImportResult &result)
{
    const ImportHost &host = ImportWindowsHost();
    if (result.imported && host.imported)
        host.imported(ImportSummary(QFileInfo(path).fileName().toStdString(), result), result.listId);
}

void Finish()
{
    running = false;
    SetMain(true);
}

// Imports the next waiting file; the last one gives the main window back.
void ImportNext(Store &store)
{
    if (waiting.empty()) return Finish();
    const QString path = waiting.front();
    waiting.pop_front();
    // The options are asked for each file, and cancelling skips just this one.
    if (ShowImportOptions(store, ImportWindowsHost().mainWindow, path) != ImportOptionsOk) return ImportNext(store);
    const ImportOptions options = LoadImportOptions(store);
    // The path stays as chosen: file names are case-sensitive here.
    const std::string file = QFile::encodeName(path).toStdString();
    if (IsXflPath(file)) {
        // Shared by the worker and the finished handler, because this function returns while the
        // import still runs. The store is captured by reference and must outlive the worker.
        auto result = std::make_shared<ImportResult>();
        QThread *worker = QThread::create([&store, file, options, result, callbacks = FromWorker(Dialogues())] {
            try {
                *result = ImportXfl(store, file, options, callbacks);
            } catch (const DamagedRecord &damage) {
                // The batch cut short removes what it wrote (past its decisive step the next start completes it).
                callbacks.End();
                callbacks.Message(damage.what());
            }
        });
        // With qApp as context the handler runs on the GUI thread, behind the progress reports
        // already queued there. It is connected before start so that a quick finish is not missed.
        QObject::connect(worker, &QThread::finished, qApp, [&store, worker, path, result] {
            worker->deleteLater();
            Report(path, *result);
            ImportNext(store);
        });
        worker->start();
        // The queue must not go on here; the finished handler calls ImportNext.
        return;
    }
    // A list the preview cannot read at all is refused with its reason at once.
    const TextList list = ReadTextList(file);
    // NoColumns and NothingImportable pass on to the preview, since another separator or other
    // roles can change that result.
    if (list.status == TextList::Status::CannotOpen || list.status == TextList::Status::NotUnicode) {
        Dialogues().Message(TextListProblem(file, list));
        return ImportNext(store);
    }
    TextListChoices choices;
    if (!ShowTextPreview(ImportWindowsHost().mainWindow, path, choices)) return ImportNext(store);
    // Uses the plain callbacks, as this call is already on the GUI thread.
    Report(path, ImportTextFile(store, file, QFileInfo(path).fileName().toStdString(), options, Dialogues(), choices));
    ImportNext(store);
}

}  // namespace

ImportHost &ImportWindowsHost()
{
    static ImportHost host;
    return host;
}

bool ImportRunning()
{
    return running;
}

void ImportWordFile(Store &store)
{
    if (running) return;
    // Set before the file dialogue opens, because its event loop could deliver another import
    // request meanwhile.
    running = true;
    SetMain(false);
    const QString path = ChooseFile();
    if (path.isEmpty()) return Finish();
    waiting = {path};
    ImportNext(store);
}

void ImportFiles(Store &store, const QStringList &paths)
{
    if (paths.isEmpty()) return;
    // Both refusals come before any state changes, so a refused call leaves a running import and
    // its queue untouched.
    if (running) return Tell(BusyMessage);
    const ImportHost &host = ImportWindowsHost();
    if (host.mainAvailable && !host.mainAvailable()) return Tell(HeldMessage);
    running = true;
    SetMain(false);
    waiting.assign(paths.begin(), paths.end());
    ImportNext(store);
}

}  // namespace exchange
