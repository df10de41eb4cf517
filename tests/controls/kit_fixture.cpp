/*
 * Gives the control tests a visible host window and replaces the kit's clock, cursor, beep and
 * sound with fields of the fixture. The input helpers first move the fake cursor and then send the
 * event directly to the widget, so the event and the kit's own cursor query agree. SetUp installs
 * the replacements for every test and TearDown takes them out again.
 */
#include "kit_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "kit_env.h"
#include "kit_setup.h"
#include "temp_dir.h"

void KitTest::SetUpTestSuite()
{
    if (!qApp) {
        // QApplication keeps references to argc and argv for its whole life, so they are static.
        static int argc = 1;
        static char name[] = "controls_window_test";
        static char *argv[] = {name, nullptr};
        // The platform is chosen while QApplication is constructed, so this has to come first; a
        // value already set is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        kit::InitialiseKit(QString::fromStdString(testsupport::OutDir().string()));
    }
}

void KitTest::SetUp()
{
    host = std::make_unique<QWidget>();
    host->setGeometry(100, 100, 600, 400);
    host->show();
    kit::SetMainWindow(host.get());
    kit::SetTickSource([this] { return now; });
    kit::SetCursorSource([this] { return cursor; });
    kit::SetBeepHandler([this] { ++beeps; });
    kit::SetSoundHandler([this](kit::InterfaceSound id) { sounds.push_back(static_cast<int>(id)); });
}

void KitTest::TearDown()
{
    host.reset();
    // The handlers capture this fixture and must not outlive it. The host goes before them, so its
    // widgets still have a clock and cursor while being destroyed.
    kit::SetTickSource({});
    kit::SetCursorSource({});
    kit::SetBeepHandler({});
    kit::SetSoundHandler({});
    kit::SetMainWindow(nullptr);
    QCoreApplication::processEvents();
}

void KitTest::PlaceCursor(QWidget *w, QPoint local)
{
    cursor = w->mapToGlobal(local);
}

void KitTest::Move(QWidget *w, QPoint local)
{
    PlaceCursor(w, local);
    // Passing the held button makes a move between Press and Release look like a drag.
    QMouseEvent event(QEvent::MouseMove, local, cursor, Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void KitTest::Press(QWidget *w, QPoint local, Qt::MouseButton button)
{
    PlaceCursor(w, local);
    held = button;
    QMouseEvent event(QEvent::MouseButtonPress, local, cursor, button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void KitTest::Release(QWidget *w, QPoint local, Qt::MouseButton button)
{
    PlaceCursor(w, local);
    // Cleared before the event is built, as a release reports the buttons still down afterwards.
    held = Qt::NoButton;
    QMouseEvent event(QEvent::MouseButtonRelease, local, cursor, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void KitTest::Key(QWidget *w, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
}

void KitTest::Wait(int ms)
{
    QTest::qWait(ms);
}

// Works in whole steps of 10, rounding up: 25 gives three steps and moves the clock by 30.
void KitTest::Advance(qint64 ms)
{
    // The polls are real 10 ms timers; step the fake clock with them.
    for (qint64 t = 0; t < ms; t += 10) {
        now += 10;
        // One ms more than the timer's interval, so a poll can fire in each step and see the new
        // time.
        QTest::qWait(11);
    }
}

QColor KitTest::PixelAt(QWidget *w, QPoint local)
{
    return w->grab().toImage().pixelColor(local);
}
