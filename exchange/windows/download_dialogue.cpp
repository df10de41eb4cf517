/*
 * Shows the instructions for getting word files and leads on to the import. ShowImportDialogue
 * disables the main window and opens the dialogue, or returns the one already visible. From there
 * two ways lead out: Close enables the main window again, while GoToImport hands over to
 * ImportWordFile, which gives the window back when it finishes. The flag closed_ makes sure that
 * only the first of them takes effect.
 */
#include "download_dialogue.h"

#include "button.h"
#include "check_box.h"
#include "draw_helpers.h"
#include "frame_box.h"
#include "hyperlink.h"
#include "import_command.h"
#include "import_host.h"
#include "option_slots.h"
#include "options.h"
#include "store.h"
#include "window_placement.h"
#include "store_host.h"

#include <QPainter>
#include <QPointer>

namespace exchange {

const char WordFileSourcesSection[] = "wordfilesources";

namespace {

// Becomes null by itself when the dialogue is destroyed, so it never dangles.
QPointer<DownloadDialogue> current;

const char Introduction[] =
    "Word files with German words, their meanings and recordings come with Vokabo as demonstration files, "
    "from other learners, or you build them yourself from a word list.";
// The empty lines after step 1 leave room for the link, a separate control placed at y 189 while
// this text starts at y 164. Changes to the wording or font size must keep that gap.
const char Steps[] = "1. Read where word files come from:\n\n\n\n2. Download and save the wordfiles on your PC.\n\n"
                     "3. Use the 'Import WordFile...' button to load the wordfiles.";

}  // namespace

DownloadDialogue::DownloadDialogue(Store &store, QWidget *owner)
    : PopupWindow(owner, QStringLiteral("ImportDialogueWindow"), QStringLiteral("WordFile Downloads and Imports"),
                  Width, Height, EscapeCloses | TracksMouse),
      store_(store)
{
    new kit::FrameBox(this, 20, 144, 410, 183);
    link_ = new kit::Hyperlink(
        this, 54, 189, QStringLiteral("Where do word files come from?"), 13, {},
        [](kit::Hyperlink *, int) {
            if (ImportWindowsHost().openHelp) ImportWindowsHost().openHelp(QString::fromLatin1(WordFileSourcesSection));
        },
        QStringLiteral("Click to read where word files come from"));
    import_ = AddButton(47, 290, QStringLiteral("Import WordFile..."),
                        QStringLiteral("Click to locate the wordfile to import"), -1, [this] { GoToImport(); });
    doNotShow_ = new kit::CheckBox(this, nullptr, QStringLiteral("Do not show again"), 20, 356, -1, 0, false, {}, 0);
    close_ = AddButton(372, 350, QStringLiteral("Close"), QStringLiteral("Click to close this dialogue window"), -1,
                       [this] { Close(true); });
    kit::CentreOver(this, owner);
}

void DownloadDialogue::PaintContent(QPainter &p)
{
    p.save();
    QFont heading(QStringLiteral("Arial"));
    heading.setPixelSize(16);
    heading.setBold(true);
    p.setFont(heading);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRect(20, 30, 410, 18), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("German Audio WordFiles - Instructions"));
    p.setPen(QPen(QColor(168, 168, 168), 2));
    p.drawLine(20, 48, 430, 48);
    QFont text(QStringLiteral("Arial"));
    text.setPixelSize(13);
    text.setBold(true);
    p.setFont(text);
    p.setPen(QColor(0, 0, 128));
    p.drawText(QRect(20, 65, 410, 75), Qt::TextWordWrap, QString::fromLatin1(Introduction));
    p.setPen(QColor(0, 0, 182));
    p.drawText(QRect(35, 164, 395, 160), Qt::TextWordWrap, QString::fromLatin1(Steps));
    p.restore();
}

void DownloadDialogue::Close(bool keepChoice)
{
    if (closed_) return;
    closed_ = true;
    // The box is read before Dispose takes the window down. Only a ticked box is stored; an
    // unticked one leaves the option as it was.
    if (keepChoice && doNotShow_->IsChecked())
        StoreReport(store_, SetOption(store_, OptionSlot::DownloadDialogueUsed, 1));
    Dispose();
    if (ImportWindowsHost().setMainEnabled) ImportWindowsHost().setMainEnabled(true);
}

// Unlike Close, this leaves the main window disabled, because the import that follows needs it so,
// and it does not store the check box.
void DownloadDialogue::GoToImport()
{
    if (closed_) return;
    closed_ = true;
    Dispose();
    ImportWordFile(store_);
}

DownloadDialogue *ShowImportDialogue(Store &store)
{
    // Returning early keeps the main window from being disabled a second time for the same
    // dialogue.
    if (DownloadDialogue *open = CurrentImportDialogue()) return open;
    const ImportHost &host = ImportWindowsHost();
    if (host.setMainEnabled) host.setMainEnabled(false);
    return kit::ShowInFront(current, new DownloadDialogue(store, host.mainWindow));
}

DownloadDialogue *CurrentImportDialogue()
{
    // The visibility test matters for a dialogue that is hidden but not yet deleted: it counts as
    // closed, and a new one may be opened.
    return current && current->isVisible() ? current.data() : nullptr;
}

}  // namespace exchange
