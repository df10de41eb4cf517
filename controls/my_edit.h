#pragma once
#include <QLineEdit>
#include <QWidget>
#include <functional>

#include "hover_tracker.h"
#include "tab_links.h"

namespace kit {

// Extra styles of MyEdit, by their traditional values.
enum EditStyle : int {
    kEditCentre = 0x1,
    kEditRight = 0x2,
    kEditPassword = 0x20,
    kEditReadOnly = 0x800,
    kEditNumber = 0x2000,
};

class MyEditField;

// A framed single-line edit box.
class MyEdit : public QWidget {
public:
    using ChangeCallback = std::function<void(const int *length)>;

    // h = 0 means fontSize + 8.
    MyEdit(QWidget *owner, int x, int y, int w, int h, int fontSize, int editStyles, ChangeCallback onChange);

    // The text, at most the read limit less one character (254 without a limit).
    QString GetText() const;
    void SetText(const QString &text);
    void SetFocus();
    void Enable(bool enabled);
    bool IsEnabled() const { return enabled_; }
    void SetWidth(int w);
    void SetMaxLength(int n) { maxLength_ = n; }
    void SetTabOrder(QWidget *next, QWidget *previous) { tabs_.Set(next, previous); }
    void SetOnEnter(std::function<void()> onEnter) { onEnter_ = std::move(onEnter); }
    void SetInstructionTopic(int id) { instructions_.topic = id; }
    void AttachInstructions(InstructionsPanel *panel) { instructions_.panel = panel; }
    void SetTextColour(const QColor &colour);
    QLineEdit *Field() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    friend class MyEditField;
    void Changed();

    MyEditField *field_;
    bool enabled_ = true;
    int maxLength_ = -1;
    int length_ = 0;
    TabLinks tabs_;
    ChangeCallback onChange_;
    std::function<void()> onEnter_;
    InstructionsHook instructions_;
};

}  // namespace kit
