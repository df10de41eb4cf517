#pragma once
// The frame every popup window of the program shares: a borderless window owned by another, with
// the caption bar, the ruled background, headings, an optional instructions panel and the frame,
// one way to close, and an optional modal wait for an answer.
#include <QEventLoop>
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

// A control in a window's Tab order: where the focus goes and how its own Tab links are set.
struct TabStop {
    TabStop(SkinnedButton *button);
    TabStop(CheckBox *box);
    TabStop(ListView *list);
    TabStop(MyEdit *edit);
    QWidget *target;
    std::function<void(QWidget *next, QWidget *previous)> link;
};

// Where a popup window opens and how it keeps that place for the next time. The layer that keeps
// places supplies both, so the kit reads no store; either may be empty.
struct Placement {
    std::function<void(QWidget *window)> place;       // moves the window, already sized
    std::function<void(const QWidget *window)> keep;  // remembers where the window is now
};

class PopupWindow : public QWidget {
public:
    enum Option {
        NoOptions = 0,
        EscapeCloses = 1,  // Escape asks to close, as the close box does
        TracksMouse = 2,   // moves over the background show the instructions' background topic
        StaysOnTop = 4,
    };

    CaptionBar *Caption() const { return caption_.get(); }
    InstructionsPanel *Instructions() const { return instructions_; }
    // True once Dispose ran: the window is going away and takes no more input.
    bool IsClosing() const { return disposed_; }
    // Moves the window to where its placement says it opens.
    void MoveToPlace();

protected:
    // className becomes the object name (the window class the window is known by).
    PopupWindow(QWidget *owner, const QString &className, const QString &title, int w, int h, int options = NoOptions);
    ~PopupWindow() override;

    // The close box, the desktop's close (and Escape with EscapeCloses) all come here; the window
    // decides whether and how it closes.
    virtual void CloseRequested() = 0;
    // Drawn over the ruled background and under the headings, the caption bar and the frame.
    virtual void PaintContent(QPainter &) {}

    void AddInstructions(int x, int y, int w, int h, int backgroundTopic, int closeTopic);
    // A command button (font 12, no lamp) explained in the instructions panel.
    Button *AddButton(int x, int y, const QString &caption, const QString &tooltip, int topic,
                      std::function<void()> action);
    void AddHeading(int x, int y, const QString &text, int size = 12, int style = 2);
    void SetWindowWidth(int w);
    // The window opens where `placement` says (see MoveToPlace) and keeps its place when disposed.
    void SetPlacement(Placement placement);
    // Places the controls that follow the window's width.
    virtual void LayOutWidth() {}
    // Keeps the window's place, hides it, drops any input still queued for it and deletes it once
    // control returns to the event loop. Only for windows made with new.
    void Dispose();
    // Tab goes round the stops in order and Shift+Tab back, starting at the first when no control
    // has the focus; `initial` takes the focus whenever the window is shown or activated with none.
    void SetTabChain(const std::vector<TabStop> &stops, QWidget *initial);

    // Shows the window in front and waits in a local event loop until EndModal; then hides it and
    // returns the answer given, or `unanswered` when the loop ended otherwise.
    int RunModal(int unanswered);
    void EndModal(int answer);

    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void closeEvent(QCloseEvent *) override;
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
    int options_;
    std::unique_ptr<CaptionBar> caption_;
    InstructionsPanel *instructions_ = nullptr;
    int backgroundTopic_ = -1;
    std::vector<Heading> headings_;
    bool disposed_ = false;
    Placement placement_;
    QPointer<QWidget> firstStop_;
    QPointer<QWidget> initialStop_;
    QEventLoop modalLoop_;
    int modalAnswer_ = 0;
};

// Shows a window just created in front and keeps it as the one of its kind.
template <class W> W *ShowInFront(QPointer<W> &slot, W *window)
{
    slot = window;
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace kit
