// One copy per data folder: where its socket lives, and what a second copy brings to the front.
#include "shell_fixture.h"

#include "help_window.h"
#include "main_window.h"
#include "popup_windows.h"
#include "single_instance.h"
#include "window_entries.h"

#include <QFileInfo>
#include <QProcess>
#include <QWindow>

#include <sys/stat.h>

namespace {

class SingleInstanceTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        runtime = Root() + "run";
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
    }

    void TearDown() override
    {
        window.reset();
        Entries() = {};
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        ShellTest::TearDown();
    }

    // Runs `vokabo --data-root ROOT` to its end; the answer comes through this process's event loop.
    void StartSecondCopy()
    {
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        second.setProcessEnvironment(env);
        second.start(StartFolder() + "vokabo", {"--data-root", QString::fromStdString(Root())});
        ASSERT_TRUE(second.waitForStarted(5000));
        for (int i = 0; i < 400 && second.state() != QProcess::NotRunning; ++i) QTest::qWait(50);
        ASSERT_EQ(second.state(), QProcess::NotRunning);
        EXPECT_EQ(second.exitCode(), 0);
    }

    std::string runtime;
    QByteArray savedRuntime;
    std::unique_ptr<MainWindow> window;
};

// The socket is the user's own, in the runtime folder, and gone once the program ends.
TEST_F(SingleInstanceTest, TheSocketLivesInTheRuntimeFolderUntilTheEnd)
{
    const QString name = SingleInstance::ServerName(QString::fromStdString(Root()));
    EXPECT_EQ(QFileInfo(name).absolutePath(), QString::fromStdString(runtime));
    {
        SingleInstance first(QString::fromStdString(Root()));
        first.Listen([] {});
        struct stat st {};
        ASSERT_EQ(::lstat(name.toLocal8Bit().constData(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;
    }
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_EQ(QDir(QString::fromStdString(runtime)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList());

    // A runtime folder others may enter is no place for it: each copy then runs on its own.
    ASSERT_EQ(::chmod(runtime.c_str(), 0755), 0);
    const QString unsafe = SingleInstance::ServerName(QString::fromStdString(Root()));
    if (!unsafe.isEmpty())
        EXPECT_EQ(QFileInfo(QFileInfo(unsafe).absolutePath()).permissions() & (QFile::ReadOther | QFile::ExeOther), 0);
}

// A second copy brings the program to the front with the window the learner works in on top:
// every popup is transient for its owner, the one opened last gets the focus.
TEST_F(SingleInstanceTest, ASecondCopyRaisesTheActivePopupOverTheMainWindow)
{
    window = NewMainWindow();
    window->show();
    QWidget *help = OpenHelpWindow(window.get(), StartFolder() + "help/index.html");
    ASSERT_NE(help, nullptr);
    QTRY_VERIFY(help->isVisible());
    // A window without a parent, as a message box is.
    QWidget box(nullptr, Qt::Window | Qt::FramelessWindowHint);
    box.resize(200, 100);
    box.show();
    ASSERT_TRUE(help->windowHandle() && box.windowHandle());
    EXPECT_EQ(help->windowHandle()->transientParent(), window->windowHandle());
    EXPECT_EQ(box.windowHandle()->transientParent(), help->windowHandle());
    EXPECT_TRUE(kit::AnyPopupOpen());

    window->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
    SingleInstance first(QString::fromStdString(Root()));
    first.Listen([this] { window->BringToFront(); });
    StartSecondCopy();
    QTRY_COMPARE(QGuiApplication::focusWindow(), box.windowHandle());

    box.close();
    window->activateWindow();
    QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
    StartSecondCopy();
    QTRY_COMPARE(QGuiApplication::focusWindow(), help->windowHandle());
    help->close();
    QTRY_VERIFY(!kit::AnyPopupOpen());
}

}  // namespace
