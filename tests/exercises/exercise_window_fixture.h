/*
 * Lets tests drive real widgets without a real mouse, screen or sound output. SetUp points the
 * kit's hooks at members of the fixture, so the kit reads the pointer from cursor and its sounds
 * land in sounds. Mouse and its wrappers move cursor and send the matching event in one step.
 * TearDown deletes closed windows first, then unhooks the kit, and lets the store go last.
 */
#pragma once
// Exercise windows on the offscreen platform: a stand-in main window, the generated resource
// modules, a fake cursor, counted interface sounds, the fake audio system, and synthetic mouse input.
#include "exercise_fixture.h"
#include "store.h"

#include "fake_audio_system.h"
#include "kit_env.h"
#include "kit_setup.h"
#include "message_box.h"
#include "message_box_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <memory>

#include "frame_box.h"

// Every frame box of the window shows its right border as the box draws it: no control sitting
// in the frame paints over it.
inline void ExpectFrameBordersShow(QWidget *window)
{
    // The window's picture includes siblings painted over a frame; the frame's own picture does
    // not. Any difference is therefore something covering the border.
    const QImage whole = window->grab().toImage();
    int frames = 0;
    for (QObject *child : window->children()) {
        auto *frame = dynamic_cast<kit::FrameBox *>(child);
        if (!frame) continue;
        ++frames;
        const QImage own = frame->grab().toImage();
        int wrong = 0;
        // Compares the three rightmost columns and leaves out 13 rows at each end: for a frame of
        // 200 by 100, x runs from 197 to 199 and y from 13 to 86.
        for (int y = 13; y < frame->height() - 13; ++y)
            for (int x = frame->width() - 3; x < frame->width(); ++x)
                if (own.pixel(x, y) != whole.pixel(frame->x() + x, frame->y() + y)) ++wrong;
        EXPECT_EQ(wrong, 0) << "frame at " << frame->x() << "," << frame->y();
    }
    // Without this, a window with no frame among its direct children would pass unchecked.
    EXPECT_GT(frames, 0);
}

class ExerciseWindowTest : public ExerciseTest {
protected:
    static void SetUpTestSuite()
    {
        // This runs once per derived suite, but a process can have only one QApplication.
        if (qApp) return;
        // QApplication keeps referring to argc and argv, so they must live as long as it does.
        static int argc = 1;
        static char name[] = "exercise_window_tests";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        kit::InitialiseKit(QString::fromStdString(testsupport::OutDir().string()) + "/");
    }

    void SetUp() override
    {
        ExerciseTest::SetUp();
        mainWindow = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        mainWindow->setGeometry(200, 150, 580, 501);
        mainWindow->show();
        kit::SetMainWindow(mainWindow.get());
        // The store is looked up at each call, so the options come from whichever one is current
        // then.
        kit::SetMessageBoxOptions([](int slot) { return GetOption(CurrentStore(), slot); },
                                  [](int slot, int value) { SetOption(CurrentStore(), slot, value); });
        kit::SetCursorSource([this] { return cursor; });
        kit::SetBeepHandler([] {});
        kit::SetSoundHandler([this](kit::InterfaceSound id) { sounds.push_back(static_cast<int>(id)); });
    }

    void TearDown() override
    {
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletes alone, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kit::SetCursorSource({});
        kit::SetSoundHandler({});
        kit::SetBeepHandler({});
        // The kit must drop its pointer before the widget is destroyed.
        kit::SetMainWindow(nullptr);
        mainWindow.reset();
        ExerciseTest::TearDown();
    }

    void Mouse(QWidget *w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // Set before the event goes out, so a handler that asks the cursor source sees the same
        // position.
        cursor = w->mapToGlobal(local);
        QMouseEvent event(type, QPointF(local), QPointF(cursor), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &event);
    }
    void Move(QWidget *w, QPoint local, Qt::MouseButtons held = Qt::NoButton)
    {
        Mouse(w, QEvent::MouseMove, local, Qt::NoButton, held);
    }
    void Press(QWidget *w, QPoint local, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(w, QEvent::MouseButtonPress, local, button, button);
    }
    void Release(QWidget *w, QPoint local, Qt::MouseButton button = Qt::LeftButton)
    {
        // Qt reports the buttons still held after the event, so none on release.
        Mouse(w, QEvent::MouseButtonRelease, local, button, Qt::NoButton);
    }
    void Click(QWidget *w, QPoint local)
    {
        Move(w, local);
        Press(w, local);
        Release(w, local);
    }

    // Answers the next message box with OK.
    void AnswerNextMessageBox()
    {
        QTimer::singleShot(20, [this] {
            auto *box = dynamic_cast<kit::MessageBoxWindow *>(kit::CurrentMessageBox());
            if (!box) {
                // May be called before the box exists: it tries again every 20 ms until one is
                // open.
                AnswerNextMessageBox();
                return;
            }
            ++boxesAnswered;
            Click(box->OkOrYes(), QPoint(10, 10));
        });
    }

    // Runs events until pred holds or timeoutMs of real time pass.
    static bool WaitUntil(const std::function<bool()> &pred, int timeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        // The condition is tested before the clock, so one that already holds returns at once.
        while (!pred()) {
            if (t.elapsed() > timeoutMs) return false;
            QTest::qWait(5);
        }
        return true;
    }

    static void FlushDeletes()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    sound::FakeAudioSystem audio;
    std::unique_ptr<QWidget> mainWindow;
    QPoint cursor;
    std::vector<int> sounds;
    int boxesAnswered = 0;
};
