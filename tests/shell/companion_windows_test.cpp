// The splash, fading, the About window, help, and the list's hover.
#include "store.h"
#include "store_calls.h"
#include "shell_fixture.h"

#include "about_window.h"
#include "fade.h"
#include "help_window.h"
#include "instructions_panel.h"
#include "main_window.h"
#include "splash.h"
#include "window_entries.h"
#include "word_file_list.h"

#include <QTextBrowser>

namespace {

// The window is destroyed first on the way down, while the window entries and whatever ShellTest
// tears down are still in place.
class CompanionTest : public ShellTest {
protected:
    void TearDown() override
    {
        window.reset();
        Entries() = {};
        ShellTest::TearDown();
    }
    std::unique_ptr<MainWindow> window;
};

TEST(FadeCalibration, DelayFromTheMeasuredFade)
{
    // The expected values fit 2600 divided by the measured milliseconds, with bit 1 flipped: 2600
    // / 260 = 10 gives 8, 2600 / 2600 = 1 gives 3, and 2600 / 1 gives 2602.
    EXPECT_EQ(CalibratedFadeDelay(260), 8);  // 10 with bit 1 inverted
    EXPECT_EQ(CalibratedFadeDelay(2600), 3);
    EXPECT_EQ(CalibratedFadeDelay(0), 2602);  // a zero measurement counts as 1 ms
    EXPECT_GE(CalibratedFadeDelay(100000), 1);
}

TEST_F(CompanionTest, ALaterStartShowsTheSplashThenTheWindowAndCalibratesOnce)
{
    // Option 32 at 1 means the first start is over; option 85 at 0 means no fade delay is stored
    // yet, so this start has to measure one.
    SetOption(CurrentStore(), 32, 1);
    SetOption(CurrentStore(), 85, 0);
    Entries().installDemoWordFile = [](const QString &) { return true; };
    window = NewMainWindow();
    bool splashSeen = false;
    // Queued before Start so that it fires in whichever event loop runs next, while the splash
    // should still be up.
    QTimer::singleShot(30, [&] { splashSeen = FindChild<Splash>(window.get()) != nullptr; });
    AnswerNextMessageBox(MessageButton::No);  // the demonstration offer at the end: No
    window->Start();
    for (int i = 0; i < 200 && boxesAnswered == 0; ++i) QTest::qWait(50);
    EXPECT_TRUE(splashSeen);
    EXPECT_EQ(boxesAnswered, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(FindChild<Splash>(window.get()), nullptr);
    // The splash's fade measured the machine; later fades use the stored delay.
    const int stored = GetOption(CurrentStore(), 85);
    EXPECT_GE(stored, 1);
    // For a fade of 260 ms or longer the quotient is at most 10; 9 becomes 11 and 10 becomes 8, so
    // 11 is the highest result.
    EXPECT_LE(stored, 11);
    EXPECT_EQ(FadeDelay(CurrentStore()), stored);
}

// Rows between top and bottom (exclusive) holding ink darker than the light ruling, in the middle
// of the picture.
std::vector<int> InkedRows(const QImage &image, int top, int bottom)
{
    std::vector<int> rows;
    for (int y = top; y < bottom; ++y)
        for (int x = 20; x < image.width() - 20; ++x)
            if (qGray(image.pixel(x, y)) < 200) {
                // One hit is enough for a row, so each row is listed once and in rising order;
                // front() and back() are then the first and last inked rows.
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST_F(CompanionTest, TheSplashShowsOneLineOfTextUnderItsPicture)
{
    const QString path = StartFolder() + "res/splash.bmp";
    const QImage picture(path);
    ASSERT_EQ(picture.size(), QSize(Splash::Width, Splash::Height));
    // The bare picture is checked first, so any ink found in this band of the grabbed splash was
    // drawn by the splash itself.
    EXPECT_TRUE(InkedRows(picture, 170, 236).empty()) << "the picture leaves the notice's band empty";
    Splash splash(nullptr, path);
    const std::vector<int> rows = InkedRows(splash.grab().toImage(), 170, 236);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 211);
    EXPECT_LE(rows.back() - rows.front(), 14) << "one line of text";
}

TEST_F(CompanionTest, AboutShowsTheTextAndVersionAndEndsTheBusyState)
{
    window = NewMainWindow();
    window->show();
    int closed = 0;
    AboutWindow *about = OpenAbout(window.get(), [&] { ++closed; });
    EXPECT_EQ(about->VersionText(), "Version: 1.7.2305");
    EXPECT_GT(about->Text().size(), 300);
    // Beside the frame box only the ruled background: no picture there.
    const QImage shot = about->grab().toImage();
    // The copy has its own coordinates: its columns 20 to 254 are the window's 300 to 534, and its
    // rows start at the window's row 30.
    EXPECT_TRUE(InkedRows(shot.copy(280, 30, 275, 380), 0, 380).empty());
    // The logo lets the ruling through beside its name.
    EXPECT_EQ(shot.pixelColor(AboutWindow::LogoAt + QPoint(69, 11)), QColor(220, 220, 220));
    auto *close = FindChild<kit::Button>(about);
    ASSERT_NE(close, nullptr);
    Click(close, QPoint(10, 10));
    // The second click goes through the same pointer, so the window must outlive the first one,
    // and the callback must still run only once.
    Click(close, QPoint(10, 10));
    EXPECT_EQ(closed, 1);
}

TEST_F(CompanionTest, HelpOpensTheQuestionsAndAnswers)
{
    QWidget *help = OpenHelpWindow(nullptr, StartFolder() + "help/index.html");
    auto *browser = help->findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("learning list"));
    EXPECT_EQ(OpenHelpWindow(nullptr, StartFolder() + "help/index.html"), help);  // one at a time
    help->close();
}

TEST_F(CompanionTest, HoveringTheListExplainsItUntilTheMouseLeaves)
{
    CreateList(CurrentStore(), u"Tiere", 0, 1, 0);
    window = NewMainWindow();
    window->show();
    WordFileList *list = window->List();
    cursor = list->mapToGlobal(QPoint(50, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 5), QPointF(cursor), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list, &move);
    EXPECT_TRUE(list->Hovered());
    EXPECT_EQ(window->Instructions()->CurrentTopic(), 2);
    EXPECT_EQ(list->TextColour(0), QColor(0, 0, 255));
    // No event is sent this time, only the cursor position changes, so the list has to notice by
    // itself within the wait that the mouse has gone.
    cursor = list->mapToGlobal(QPoint(300, 5));
    QTest::qWait(250);
    EXPECT_FALSE(list->Hovered());
    EXPECT_EQ(window->Instructions()->CurrentTopic(), 1);
}

}  // namespace
