#include "import_command.h"

#include "import_host.h"
#include "import_options_window.h"
#include "text_import.h"
#include "words.h"
#include "xfl_import.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QThread>

#include <deque>

namespace exchange {
namespace {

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
    auto post = [](std::function<void()> f, Qt::ConnectionType type) { QMetaObject::invokeMethod(qApp, std::move(f), type); };
    ExchangeCallbacks queued;
    queued.beginProgress = [gui, post](const std::string &title, int total) {
        post([gui, title, total] { gui.Begin(title, total); }, Qt::QueuedConnection);
    };
    queued.advanceProgress = [gui, post](int step) { post([gui, step] { gui.Advance(step); }, Qt::QueuedConnection); };
    queued.endProgress = [gui, post] { post([gui] { gui.End(); }, Qt::QueuedConnection); };
    queued.showMessage = [gui, post](const std::string &text) {
        post([gui, text] { gui.Message(text); }, Qt::BlockingQueuedConnection);
    };
    return queued;
}

QString ChooseFile()
{
    const ImportHost &host = ImportWindowsHost();
    if (host.chooseFile) return host.chooseFile(host.mainWindow);
    QFileDialog dialog(host.mainWindow, QStringLiteral("Import Word File"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Memora XFZ file (*.xfz)"), QStringLiteral("Memora XFL file (*.xfl)"),
                           QStringLiteral("Tab Delimited file (*.txt)"), QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("xfl"));
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
}

void Finish()
{
    running = false;
    SetMain(true);
}

// Imports the next waiting file; the last one gives the main window back.
void ImportNext()
{
    if (waiting.empty()) return Finish();
    const QString path = waiting.front();
    waiting.pop_front();
    if (ShowImportOptions(ImportWindowsHost().mainWindow, path) != ImportOptionsOk) return ImportNext();
    const ImportOptions options = LoadImportOptions();
    // The path stays as chosen: file names are case-sensitive here.
    const std::string file = QFile::encodeName(path).toStdString();
    if (IsXflPath(file)) {
        QThread *worker = QThread::create([file, options, callbacks = FromWorker(Dialogues())] {
            try {
                ImportXfl(file, options, callbacks);
            } catch (const DamagedRecord &damage) {
                // The batch cut short removes what it wrote (past its decisive step the next start completes it).
                callbacks.End();
                callbacks.Message(damage.what());
            }
        });
        QObject::connect(worker, &QThread::finished, qApp, [worker] {
            worker->deleteLater();
            ImportNext();
        });
        worker->start();
        return;
    }
    ImportTextFile(file, QFileInfo(path).fileName().toStdString(), options, Dialogues());
    ImportNext();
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

void ImportWordFile()
{
    if (running) return;
    running = true;
    SetMain(false);
    const QString path = ChooseFile();
    if (path.isEmpty()) return Finish();
    waiting = {path};
    ImportNext();
}

void ImportFiles(const QStringList &paths)
{
    if (paths.isEmpty()) return;
    if (running) return Tell(BusyMessage);
    const ImportHost &host = ImportWindowsHost();
    if (host.mainAvailable && !host.mainAvailable()) return Tell(HeldMessage);
    running = true;
    SetMain(false);
    waiting.assign(paths.begin(), paths.end());
    ImportNext();
}

}  // namespace exchange
