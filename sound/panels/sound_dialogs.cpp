#include "sound_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "kit_env.h"
#include "message_box.h"

namespace sound {

namespace {
std::function<void(const QString &)> gMessageHandler;
std::function<QString()> gChooser;
// The folder a WAVE file was last loaded from in this run.
QString gLastFolder;
}  // namespace

void SetSoundMessageHandler(std::function<void(const QString &)> handler)
{
    gMessageHandler = std::move(handler);
}

void SetWaveFileChooser(std::function<QString()> chooser)
{
    gChooser = std::move(chooser);
}

void ShowSoundMessage(QWidget *owner, const QString &text)
{
    if (gMessageHandler) {
        gMessageHandler(text);
        return;
    }
    kit::MyMessageBox(kit::MainWindow() ? kit::MainWindow() : owner, text, kit::kMessageOk);
}

QString ChooseWaveFile(QWidget *owner)
{
    if (gChooser) return gChooser();
    QFileDialog dialog(kit::MainWindow() ? kit::MainWindow() : owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("WAVE file (*.wav)"), QStringLiteral("All Files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    // The last folder, else the learner's documents (their home while there is no such folder):
    // never the program's own folder, where the dialogue falls back to for a missing folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    dialog.setDirectory(!gLastFolder.isEmpty()         ? gLastFolder
                        : QFileInfo(documents).isDir() ? documents
                                                       : QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    gLastFolder = QFileInfo(dialog.selectedFiles().first()).absolutePath();
    return dialog.selectedFiles().first();
}

}  // namespace sound
