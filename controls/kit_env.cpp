/*
 * Keeps the kit's replaceable services and its main window in function-local statics. A service
 * looks up its handler on each call, so a newly set one counts from the next call on. With no
 * handler, time, cursor and beep come from Qt, and interface sounds are dropped.
 */
#include "kit_env.h"

#include "popup_windows.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace kit {
namespace {
std::function<qint64()> &TickSource()
{
    static std::function<qint64()> f;
    return f;
}
std::function<QPoint()> &CursorSource()
{
    static std::function<QPoint()> f;
    return f;
}
std::function<void()> &BeepHandler()
{
    static std::function<void()> f;
    return f;
}
std::function<void(InterfaceSound)> &SoundHandler()
{
    static std::function<void(InterfaceSound)> f;
    return f;
}
QPointer<QWidget> &MainWindowRef()
{
    // QPointer becomes null when the window is destroyed, so MainWindow() then returns null and
    // not a dangling pointer.
    static QPointer<QWidget> w;
    return w;
}
}  // namespace

qint64 Tick()
{
    if (TickSource()) return TickSource()();
    static QElapsedTimer clock;
    // The real clock starts at its first use, so it counts from there.
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

QPoint CursorPos()
{
    return CursorSource() ? CursorSource()() : QCursor::pos();
}

void Beep()
{
    if (BeepHandler())
        BeepHandler()();
    else
        QApplication::beep();
}

void PlaySound(InterfaceSound sound)
{
    if (SoundHandler()) SoundHandler()(sound);
}

void SetTickSource(std::function<qint64()> source)
{
    TickSource() = std::move(source);
}
void SetCursorSource(std::function<QPoint()> source)
{
    CursorSource() = std::move(source);
}
void SetBeepHandler(std::function<void()> handler)
{
    BeepHandler() = std::move(handler);
}
void SetSoundHandler(std::function<void(InterfaceSound)> handler)
{
    SoundHandler() = std::move(handler);
}

QWidget *MainWindow()
{
    return MainWindowRef();
}
void SetMainWindow(QWidget *window)
{
    MainWindowRef() = window;
    if (window) TrackPopupWindows();
}

void PumpMessages()
{
    // This includes user input, so handlers may have changed the caller's state by the time it
    // returns.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace kit
