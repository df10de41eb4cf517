#pragma once
// Driving the sound panels with synthetic mouse events on the offscreen platform.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "resource_modules.h"
#include "temp_dir.h"

namespace testfix {

inline void Mouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::NoButton)
{
    const Qt::MouseButtons held = (type == QEvent::MouseButtonPress || (type == QEvent::MouseMove && button))
                                      ? Qt::MouseButtons(Qt::LeftButton)
                                      : Qt::MouseButtons(Qt::NoButton);
    const Qt::MouseButton which = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), which, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
inline void Move(QWidget *w, QPoint pos, bool held = false)
{
    Mouse(w, QEvent::MouseMove, pos, held ? Qt::LeftButton : Qt::NoButton);
}
inline void Press(QWidget *w, QPoint pos)
{
    Mouse(w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
}
inline void Release(QWidget *w, QPoint pos)
{
    Mouse(w, QEvent::MouseButtonRelease, pos, Qt::LeftButton);
}
inline void Click(QWidget *w, QPoint pos)
{
    Move(w, pos);
    Press(w, pos);
    Release(w, pos);
}
inline void Leave(QWidget *w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

// Runs events until pred holds or timeoutMs of real time pass.
inline bool WaitUntil(const std::function<bool()> &pred, int timeoutMs = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

inline void RunEvents(int ms)
{
    QElapsedTimer t;
    t.start();
    WaitUntil([&] { return t.elapsed() >= ms; }, ms + 1000);
}

// The main of a panel test binary: an offscreen application with the resource modules loaded.
inline int RunPanelTests(int argc, char **argv)
{
    // Test discovery runs the binary without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kit::LoadResourceModules(QString::fromStdString(testsupport::OutDir().string()));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace testfix
