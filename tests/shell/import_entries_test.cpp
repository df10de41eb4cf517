// How word files reach the import from outside the program: the command line, a second copy, drops.
#include "shell_fixture.h"

#include "import_entries.h"
#include "main_window.h"
#include "single_instance.h"
#include "window_entries.h"

#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QUrl>

namespace {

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
    SingleInstance first(QString::fromStdString(Root()));
    first.Listen([&] { ++raised; }, [&](const QStringList &files) { handed.push_back(files); });

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QString::fromStdString(Root()));
    second.start(StartFolder() + "vokabo",
                 {"--data-root", QString::fromStdString(Root()), "Deutsch/Wortschatz.XFL", "/tmp/zwei wörter.txt"});
    ASSERT_TRUE(second.waitForStarted(5000));
    for (int i = 0; i < 200 && second.state() != QProcess::NotRunning; ++i) QTest::qWait(50);
    ASSERT_EQ(second.state(), QProcess::NotRunning);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(raised, 0);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], QStringList({QString::fromStdString(Root()) + "Deutsch/Wortschatz.XFL",
                                      QString::fromUtf8("/tmp/zwei wörter.txt")}));
}

TEST_F(ImportEntriesTest, FilesDroppedOnTheMainWindowGoToTheImport)
{
    std::vector<QStringList> imported;
    Entries().importFiles = [&](const QStringList &files) { imported.push_back(files); };
    window = std::make_unique<MainWindow>(StartFolder());
    window->show();

    const auto drop = [&](const QList<QUrl> &urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        QTest::qWait(20);
        return true;
    };
    EXPECT_TRUE(drop({QUrl::fromLocalFile("/home/l/Deutsch/A.xfl"), QUrl::fromLocalFile("/home/l/b.TXT")}));
    EXPECT_FALSE(drop({QUrl("https://example.org/c.xfl")}));
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0], QStringList({"/home/l/Deutsch/A.xfl", "/home/l/b.TXT"}));
}

}  // namespace
