#pragma once
#include <gtest/gtest.h>

#include <QPoint>
#include <QWidget>
#include <memory>
#include <vector>

// Controls on the offscreen platform with a fake clock and cursor, counted
// beeps and interface sounds, and the generated resource modules loaded.
class KitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Synthetic mouse input at a point of a widget; moves the fake cursor there.
    void Move(QWidget *w, QPoint local);
    void Press(QWidget *w, QPoint local, Qt::MouseButton button = Qt::LeftButton);
    void Release(QWidget *w, QPoint local, Qt::MouseButton button = Qt::LeftButton);
    void Click(QWidget *w, QPoint local)
    {
        Press(w, local);
        Release(w, local);
    }
    void Key(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Puts the fake cursor on a point of a widget without an event.
    void PlaceCursor(QWidget *w, QPoint local);
    // Lets real time pass with events running (for real timers).
    static void Wait(int ms);
    // Runs the kit's 10 ms polls at the fake clock, advancing it by ms.
    void Advance(qint64 ms);

    static QColor PixelAt(QWidget *w, QPoint local);

    std::unique_ptr<QWidget> host;
    qint64 now = 100000;
    QPoint cursor;
    Qt::MouseButtons held = Qt::NoButton;  // buttons down between Press and Release
    int beeps = 0;
    std::vector<int> sounds;
};
