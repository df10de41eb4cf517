// How word files reach the import from outside the program: the command line, a second copy, drops.
#include "shell_fixture.h"
#include "store.h"

#include "import_command.h"
#include "import_entries.h"
#include "import_host.h"
#include "import_options_window.h"
#include "text_preview_window.h"
#include "main_window.h"
#include "single_instance.h"
#include "window_entries.h"

#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <fstream>

namespace {

// The window goes before the entries, which can hold callbacks that refer to a test's local
// variables; clearing them keeps such callbacks out of the next test.
class ImportEntriesTest : public ShellTest {
protected:
    void TearDown() override
    {
        window.reset();
        Entries() = {};
        ShellTest::TearDown();
    }

    std::unique_ptr<MainWindow> window;
};

// A copy started with files while the program runs hands them over, once, and ends.
TEST_F(ImportEntriesTest, ASecondCopyHandsItsFilesToTheFirst)
{
    std::vector<QStringList> handed;
    int raised = 0;
    // Both copies are given the same data root, and it is by this that the second finds the first.
    SingleInstance first(QString::fromStdString(Root()));
    first.Listen([&] { ++raised; }, [&](const QStringList &files) { handed.push_back(files); });

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the second copy start without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    // The relative name must be resolved where the second copy was started, so its working
    // directory is set to a folder whose path the test can expect.
    second.setWorkingDirectory(QString::fromStdString(Root()));
    second.start(StartFolder() + "vokabo",
                 {"--data-root", QString::fromStdString(Root()), "Deutsch/Wortschatz.XFL", "/tmp/zwei wörter.txt"});
    ASSERT_TRUE(second.waitForStarted(5000));
    // The wait, up to 10 seconds, has to run this process's event loop, because the first copy
    // takes the files there; a blocking wait would leave the second without its answer.
    for (int i = 0; i < 200 && second.state() != QProcess::NotRunning; ++i) QTest::qWait(50);
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitCode(), 0);
    // Files go to the second callback in place of the first, so handing them over does not count
    // as a raise.
    EXPECT_EQ(raised, 0);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], QStringList({QString::fromStdString(Root()) + "Deutsch/Wortschatz.XFL",
                                      QString::fromUtf8("/tmp/zwei wörter.txt")}));
}

TEST_F(ImportEntriesTest, FilesDroppedOnTheMainWindowGoToTheImport)
{
    std::vector<QStringList> imported;
    Entries().importFiles = [&](const QStringList &files) { imported.push_back(files); };
    window = NewMainWindow();
    window->show();

    const auto drop = [&](const QList<QUrl> &urls) {
        // The drag events only point to the data, so it has to live until both have been handled.
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // Qt sends no drop to a window that refused the drag, so the helper stops here too and
        // reports the refusal.
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        // Lets anything the drop handler has queued run before the result is checked.
        QTest::qWait(20);
        return true;
    };
    EXPECT_TRUE(drop({QUrl::fromLocalFile("/home/l/Deutsch/A.xfl"), QUrl::fromLocalFile("/home/l/b.TXT")}));
    EXPECT_FALSE(drop({QUrl("https://example.org/c.xfl")}));
    // Two files dropped together arrive in one call, and the web address, refused on entering,
    // adds none.
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0], QStringList({"/home/l/Deutsch/A.xfl", "/home/l/b.TXT"}));
}

// Closing the main window from the desktop while a word file is imported keeps the program until the
// import is done, then ends it: the word file is not lost.
TEST_F(ImportEntriesTest, ClosingTheMainWindowDuringAnImportFinishesTheImportFirst)
{
    window = NewMainWindow();
    window->show();
    exchange::ImportHost &host = exchange::ImportWindowsHost();
    // The host is shared by the whole program, so it is cleared first and filled only with what
    // this import needs.
    host = {};
    host.mainWindow = window.get();
    host.setMainEnabled = [](bool on) { SetMainEnabled(on); };
    std::vector<std::string> messages;
    host.dialogueCallbacks = [&messages](QWidget *) {
        exchange::ExchangeCallbacks c;
        c.showMessage = [&messages](const std::string &text) { messages.push_back(text); };
        return c;
    };
    const std::string path = Root() + "liste.txt";
    // UTF-16 little-endian with its byte order mark: 2 bytes, then 10 characters of 2 bytes each,
    // 22 in all. The length is given because the text would otherwise end at its first zero byte.
    // The unnamed stream is closed at the end of the statement, so the file is complete before the
    // import reads it.
    std::ofstream(path, std::ios::binary) << std::string("\xFF\xFEH\0u\0n\0d\0\t\0d\0o\0g\0\r\0\n\0", 22);

    bool shownAfterClose = false;
    std::function<void()> answerPreview = [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = dynamic_cast<exchange::TextPreviewWindow *>(w); p && p->isVisible())
                return Click(p->OkButton(), QPoint(10, 10));
        // No preview yet: looks again in 20 ms. The function is captured by reference and must
        // therefore outlive its timers.
        QTimer::singleShot(20, answerPreview);
    };
    std::function<void()> answer = [&] {
        exchange::ImportOptionsWindow *options = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *o = dynamic_cast<exchange::ImportOptionsWindow *>(w); o && o->isVisible()) options = o;
        if (!options) return QTimer::singleShot(20, answer);
        window->close();  // as the window manager closes it
        QTest::qWait(300);
        // Both must hold: the window has refused to go, and the reason, the running import, is
        // still there.
        shownAfterClose = window->isVisible() && exchange::ImportRunning();
        // Queued before OK is clicked, since the preview may open while that click is still being
        // handled.
        QTimer::singleShot(20, answerPreview);
        Click(options->OkButton(), QPoint(10, 10));
    };
    QTimer::singleShot(20, answer);
    exchange::ImportFiles(CurrentStore(), {QString::fromStdString(path)});
    QTRY_VERIFY_WITH_TIMEOUT(!exchange::ImportRunning(), 10000);
    EXPECT_TRUE(shownAfterClose);
    EXPECT_EQ(ListIds(CurrentStore()).size(), 1u);
    // The earlier close is remembered and not dropped: the window goes by itself once the import
    // is done.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    // The host's callbacks refer to this test's window and messages, so they are dropped before
    // those go.
    host = {};
}

}  // namespace
