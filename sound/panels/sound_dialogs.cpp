#include "sound/panels/sound_dialogs.h"

#include <QFileDialog>

#include "kit_env.h"
#include "message_box.h"

namespace sound {

namespace {
std::function<void(const QString &)> gMessageHandler;
std::function<QString()> gChooser;
}  // namespace

void SetSoundMessageHandler(std::function<void(const QString &)> handler) { gMessageHandler = std::move(handler); }

void SetWaveFileChooser(std::function<QString()> chooser) { gChooser = std::move(chooser); }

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
    if (gChooser)
        return gChooser();
    QFileDialog dialog(kit::MainWindow() ? kit::MainWindow() : owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("WAVE file (*.wav)"), QStringLiteral("All Files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

}  // namespace sound
