#pragma once
#include <functional>

#include "caption_toggle.h"
#include "tab_links.h"

namespace kit {

class InstructionsPanel;

// A check box with an Arial caption of one or two lines.
class CheckBox : public CaptionToggle {
public:
    using ToggleCallback = std::function<void(int userValue, bool checked)>;

    // background: the owner's rendering to copy from at (x, y); none = ruled
    // white with lines from firstLine. maxWidth -1 = no limit.
    CheckBox(QWidget *parent, const QPixmap *background, const QString &caption, int x, int y, int maxWidth,
             int firstLine, bool checked, ToggleCallback onToggle, int userValue);

    void SetChecked(bool checked) { SetValue(checked ? 2 : 0); }
    bool IsChecked() const { return value_ >= 2; }
    void Enable(bool enabled);
    bool IsEnabled() const { return enabled_; }
    void Lock(bool locked);
    void Fade(bool faded);
    void SetFocus() { setFocus(Qt::OtherFocusReason); }
    void SetTabOrder(QWidget *next, QWidget *previous) { tabs_.Set(next, previous); }
    void Simulate(int event);  // 0 leave, 1 sticky hover, 2 press, 3 release
    void SetInstructionTopic(int id) { instructions_.topic = id; }
    void AttachInstructions(InstructionsPanel *panel) { instructions_.panel = panel; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;
    void focusInEvent(QFocusEvent *) override;
    void focusOutEvent(QFocusEvent *) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool Usable() const { return enabled_ && !locked_; }
    void Press();
    void Release();

    bool enabled_ = true;
    bool locked_ = false;
    bool faded_ = false;
    bool focused_ = false;
    TabLinks tabs_;
    ToggleCallback onToggle_;
    int userValue_;
};

// A radio button; keeping a group exclusive is the owner's job.
class RadioButton : public CaptionToggle {
public:
    using SelectCallback = std::function<void(int one, int userValue)>;

    RadioButton(QWidget *parent, const QPixmap *background, const QString &caption, int x, int y, int maxWidth,
                bool selected, bool linedBackground, SelectCallback onSelect, int userValue);

    void SetSelected(bool selected) { SetValue(selected ? 2 : 0); }
    bool IsSelected() const { return value_ >= 2; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    SelectCallback onSelect_;
    int userValue_;
};

}  // namespace kit
