#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

namespace kit {

class FrameWindow;
class KeyArea;

// The German (QWERTZ) on-screen keyboard. Clicked keys and, while it has the
// focus, physical keys (letters by position, other marks as typed) reach the
// owner as single characters.
class KeyBoard {
public:
    using CharCallback = std::function<void(char16_t ch)>;

    KeyBoard(QWidget *parent, int x, int y, CharCallback onChar);
    ~KeyBoard();
    KeyBoard(const KeyBoard &) = delete;
    KeyBoard &operator=(const KeyBoard &) = delete;

    void Enable(bool enabled);
    bool IsEnabled() const { return enabled_; }
    void SetFocus();
    bool ShiftOn() const { return shift_; }
    int DownKey() const { return downKey_; }
    QWidget *Frame() const;
    QWidget *Area() const;

    // Draws the keys with one key down (-1 none).
    void Draw(int downKey);

private:
    friend class KeyArea;
    void PressAt(QPoint point);
    void PhysicalKey(int key, bool upper);

    FrameWindow *frame_;
    KeyArea *area_;
    QImage surface_;
    CharCallback onChar_;
    bool enabled_ = true;
    bool shift_ = false;
    int downKey_ = -1;
};

}  // namespace kit
