/*
 * Shows the help page in a single window that is built on first use and reused while it is open.
 * Closing deletes it, which clears the guarded pointer, so the next call builds a new one with the
 * page given then.
 */
#include "help_window.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

QWidget *OpenHelpWindow(QWidget *owner, const QString &page, const QString &section)
{
    static QPointer<QWidget> window;
    if (!window) {
        window = new QWidget(owner, Qt::Window);
        window->setObjectName(QStringLiteral("Help"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Vokabo Help"));
        window->resize(640, 560);
        auto *layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("HelpBrowser"));
        browser->setOpenExternalLinks(true);
        browser->setSource(QUrl::fromLocalFile(page));
        layout->addWidget(browser);
    }
    // A window that is already open keeps its page; only the section is followed.
    if (!section.isEmpty())
        if (auto *browser = window->findChild<QTextBrowser *>(QStringLiteral("HelpBrowser")))
            browser->scrollToAnchor(section);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
