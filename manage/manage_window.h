#pragma once
// What every management window shares: a borderless popup with the caption bar, a ruled
// background with headings, an optional instructions panel, and one way to close.
#include "grip_width.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kit {
class Button;
class CaptionBar;
class CheckBox;
class InstructionsPanel;
class ListView;
class MyEdit;
class SkinnedButton;
}  // namespace kit

namespace manage {

// A control in a window's Tab order: where the focus goes and how its own Tab links are set.
struct TabStop {
    TabStop(kit::SkinnedButton *button);
    TabStop(kit::CheckBox *box);
    TabStop(kit::ListView *list);
    TabStop(kit::MyEdit *edit);
    QWidget *target;
    std::function<void(QWidget *next, QWidget *previous)> link;
};

class ManageWindow : public QWidget {
public:
    kit::CaptionBar *Caption() const { return caption_.get(); }
    kit::InstructionsPanel *Instructions() const { return instructions_; }

protected:
    // className becomes the object name (the window class the window is known by).
    ManageWindow(QWidget *owner, const QString &className, const QString &title, int w, int h);
    ~ManageWindow() override;

    // The close box, Alt+F4 and the desktop's close all come here; the window closes itself.
    virtual void CloseRequested() = 0;
    // Drawn over the ruled background and under the headings, the caption bar and the frame.
    virtual void PaintContent(QPainter &) {}

    void AddInstructions(int x, int y, int w, int h, int backgroundTopic, int closeTopic);
    // A command button (font 12, no lamp) explained in the instructions panel.
    kit::Button *AddButton(int x, int y, const QString &caption, const QString &tooltip, int topic,
                           std::function<void()> action);
    void AddHeading(int x, int y, const QString &text, int size = 12, int style = 2);
    void SetWindowWidth(int w);
    // Follows the resize grip's report (see kit::ResizeGrip) for a window of width `width`:
    // widens while dragging when the rule accepts it, and at release settles and lays out.
    bool FollowGrip(const GripWidth &rule, int &width, int dx, int phase);
    // Places the controls that follow the window's width.
    virtual void LayOutWidth() {}
    // Hides and deletes the window once control returns to the event loop.
    void Dispose();
    // Tab goes round the stops in order and Shift+Tab back, starting at the first when no control
    // has the focus; `initial` takes the focus whenever the window is shown or activated with none.
    void SetTabChain(const std::vector<TabStop> &stops, QWidget *initial);

    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void closeEvent(QCloseEvent *) override;
    // Escape closes, as the close box does.
    void keyPressEvent(QKeyEvent *) override;
    void showEvent(QShowEvent *) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *) override;

private:
    struct Heading {
        int x, y;
        QString text;
        int size, style;
    };
    std::unique_ptr<kit::CaptionBar> caption_;
    kit::InstructionsPanel *instructions_ = nullptr;
    int backgroundTopic_ = -1;
    std::vector<Heading> headings_;
    bool disposed_ = false;
    QPointer<QWidget> firstStop_;
    QPointer<QWidget> initialStop_;
};

}  // namespace manage

namespace manage {

// Shows a window just created in front and keeps it as the one of its kind.
template <class W>
W *ShowInFront(QPointer<W> &slot, W *window)
{
    slot = window;
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace manage
