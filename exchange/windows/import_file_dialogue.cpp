/*
 * Prepares the dialogue that picks one file to import and starts it in a folder held in memory:
 * RememberImportFolder stores the folder of a chosen file, and SetUpImportFileDialogue gets it
 * back through ImportStartFolder.
 */
#include "import_file_dialogue.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace exchange {
namespace {

QString &LastFolder()
{
    static QString folder;
    return folder;
}

}  // namespace

void SetUpImportFileDialogue(QFileDialog &dialog)
{
    dialog.setWindowTitle(QStringLiteral("Import Word File"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialogue matches patterns without regard to case, so Wortschatz.XFL shows too.
    dialog.setNameFilters({QStringLiteral("Word files (*.xfz *.xfl *.txt)"), QStringLiteral("Memora XFZ file (*.xfz)"),
                           QStringLiteral("Memora XFL file (*.xfl)"), QStringLiteral("Tab Delimited file (*.txt)"),
                           QStringLiteral("All Files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("xfl"));
    dialog.setDirectory(ImportStartFolder());
}

QString ImportStartFolder()
{
    // The folder may have been deleted or unplugged since the last import, so it is tested again
    // on each call.
    if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberImportFolder(const QString &chosenFile)
{
    // An empty path, as from a cancelled dialogue, leaves the remembered folder as it was.
    if (!chosenFile.isEmpty()) LastFolder() = QFileInfo(chosenFile).absolutePath();
}

}  // namespace exchange
