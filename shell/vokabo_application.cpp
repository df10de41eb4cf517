/*
 * Keeps one damaged record from ending the program. An exception thrown while an event is handled
 * is caught in notify, which reports it, closes the other visible windows and lets the event loop
 * go on. Exceptions of other types pass through unchanged.
 */
#include "vokabo_application.h"

#include "main_window.h"
#include "message_box.h"
#include "words.h"

bool VokaboApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DamagedRecord &damage) {
        ReportDamagedRecord(damage.what());
        // True tells Qt the event was dealt with, although its handler was cut short.
        return true;
    }
}

void ReportDamagedRecord(const std::string &message)
{
    // Closing a window may read the same record again: one message is enough.
    static bool reporting = false;
    if (reporting) return;
    reporting = true;
    kit::MyMessageBox(TheMainWindow(), QString::fromStdString(message), kit::kMessageOk);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == TheMainWindow() || !w->isVisible()) continue;
        try {
            w->close();
        } catch (const DamagedRecord &) {
            // A window whose closing throws again is at least taken off the screen, and the loop
            // goes on to the next.
            w->hide();
        }
    }
    // Enabled last, once the windows that may have greyed it are closed or hidden.
    SetMainEnabled(true);
    reporting = false;
}

std::unique_ptr<QMessageBox> FatalErrorBox(const FatalErrorInfo &info, QWidget *owner)
{
    const auto icon = info.icon == FatalIcon::Warning ? QMessageBox::Warning : QMessageBox::Critical;
    auto box = std::make_unique<QMessageBox>(icon, QString::fromStdString(info.caption),
                                             QString::fromStdString(info.message), QMessageBox::Ok, owner);
    box->setTextFormat(Qt::PlainText);
    return box;
}
