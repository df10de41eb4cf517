/*
 * Runs one export from start to finish: it reads the word file's header, asks for the export type,
 * then for a target path, and hands that path to the text or xfl writer while progress is shown. A
 * cancelled question or an unreadable header skips the remaining steps, and control still reaches
 * the closing lines that give the main window back. The path chooser is shared state for the whole
 * file, consulted whenever a path is needed.
 */
#include "export_word_file.h"

#include "data_root.h"
#include "export_type_window.h"
#include "manage_host.h"
#include "message_box.h"
#include "progress_steps.h"
#include "store.h"
#include "text_export.h"
#include "word_files.h"
#include "xfl_export.h"

#include <QFile>
#include <QFileDialog>

namespace manage {
namespace {

SaveFileChooser chooser;

QString AskForFile(QWidget *owner, const QString &proposed, const QString &filter, const QString &suffix)
{
    // An empty std::function tests false, so the Qt dialogue below serves until a chooser is set,
    // and again once an empty one is set.
    if (chooser) return chooser(owner, proposed, filter, suffix);
    QFileDialog dialog(owner, QString(), proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(proposed);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                   : QString();
}

// A word file's name as a file name: no folder separators.
QString FileNameOf(const ListHeader &header)
{
    QString name = QString::fromStdU16String(header.Name());
    // A slash would make the front of the name look like a folder: "a/b" is proposed as "a_b".
    name.replace(u'/', u'_');
    return name.isEmpty() ? QStringLiteral("wordfile") : name;
}

}  // namespace

void SetSaveFileChooser(SaveFileChooser c)
{
    chooser = std::move(c);
}

QString ExportFailedMessage(const QString &path)
{
    return QStringLiteral("The file \"%1\" could not be written.\nNothing was exported.").arg(path);
}

bool ExportWordFile(QWidget *owner, std::int32_t listId)
{
    bool written = false;
    ListHeader header;
    if (ReadListHeader(CurrentStore(), listId, header)) {
        const int type = ShowExportType(owner);
        if (type != ExportCancelled) {
            const bool text = type == ExportText;
            // The two parts are joined as they are, so the data root has to end with a separator.
            const QString folder = QString::fromStdString(DataRoot(CurrentStore())) + QStringLiteral("exports/");
            const QString path =
                text
                    ? AskForFile(owner, folder + FileNameOf(header) + QStringLiteral(".txt"),
                                 QStringLiteral("Text (tab delimited) (*.txt);;All Files (*.*)"), QStringLiteral("txt"))
                    : AskForFile(owner, folder + FileNameOf(header) + QStringLiteral(".xfl"),
                                 QStringLiteral("Memora Files (*.xfl);;All Files (*.*)"), QStringLiteral("xfl"));
            if (!path.isEmpty()) {
                ProgressSteps progress(owner);
                // Filled in through the reports; while it stays false after a failed write, the
                // message below is still owed to the user.
                bool reported = false;
                const auto reports = progress.ExchangeReports(&reported);
                const std::string target = QFile::encodeName(path).toStdString();
                written = text ? exchange::WriteTextExport(target, listId, reports)
                               : exchange::WriteXfl(type == ExportXflWithRecordings, target, header, listId, reports);
                progress.End();
                if (!written && !reported) kit::MyMessageBox(owner, ExportFailedMessage(path), kit::kMessageOk);
            }
        }
    }
    // Also reached after a cancel or a failure; an early return above would leave the main window
    // greyed.
    SetMainEnabled(true);
    return written;
}

}  // namespace manage
