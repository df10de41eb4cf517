/*
 * Builds the shared popup frame: caption bar, instructions panel, Tab ring, painting and the ways
 * to close. The close box, Escape when enabled, and closeEvent lead to CloseRequested, where the
 * derived class decides; Dispose is the one-way exit that ends in deletion. RunModal blocks in
 * modalLoop_ until EndModal stores an answer and quits it. AddInstructions has to run before
 * AddButton, which hands on whatever panel pointer exists at that moment.
 */
#include "popup_window.h"

#include "button.h"
#include "caption_bar.h"
#include "check_box.h"
#include "draw_helpers.h"
#include "input_guard.h"
#include "instructions_panel.h"
#include "list_view.h"
#include "my_edit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTreeWidget>

namespace kit {

TabStop::TabStop(SkinnedButton *button)
    : target(button), link([button](QWidget *n, QWidget *p) { button->SetTabOrder(n, p); })
{}
TabStop::TabStop(CheckBox *box) : target(box), link([box](QWidget *n, QWidget *p) { box->SetTabOrder(n, p); })
{}
// The focus goes to the inner widget, but the links are set through the list object, which the
// lambda holds by plain pointer, so it must still exist when SetTabChain runs.
TabStop::TabStop(ListView *list)
    : target(list->Window()), link([list](QWidget *n, QWidget *p) { list->SetTabOrder(n, p); })
{}
TabStop::TabStop(MyEdit *edit)
    : target(edit->Field()), link([edit](QWidget *n, QWidget *p) { edit->SetTabOrder(n, p); })
{}

PopupWindow::PopupWindow(QWidget *owner, const QString &className, const QString &title, int w, int h, int options)
    : QWidget(owner,
              Qt::Window | Qt::FramelessWindowHint | ((options & StaysOnTop) ? Qt::WindowStaysOnTopHint : Qt::Widget)),
      options_(options)
{
    setObjectName(className);
    setWindowTitle(title);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (options & TracksMouse) setMouseTracking(true);
    setFixedSize(w, h);
    caption_ = std::make_unique<CaptionBar>(this, w, title, false);
    caption_->SetOnClose([this] { CloseRequested(); });
}

PopupWindow::~PopupWindow() = default;

void PopupWindow::AddInstructions(int x, int y, int w, int h, int backgroundTopic, int closeTopic)
{
    instructions_ = new InstructionsPanel(this, x, y, w, h);
    backgroundTopic_ = backgroundTopic;
    caption_->AttachInstructions(instructions_);
    caption_->SetCloseTopic(closeTopic);
    if (backgroundTopic >= 0) instructions_->ShowTopic(backgroundTopic);
}

Button *PopupWindow::AddButton(int x, int y, const QString &caption, const QString &tooltip, int topic,
                               std::function<void()> action)
{
    auto *button = new Button(this, x, y, caption, 12, {}, std::move(action), tooltip, topic);
    button->AttachInstructions(instructions_);
    return button;
}

void PopupWindow::AddHeading(int x, int y, const QString &text, int size, int style)
{
    headings_.push_back({x, y, text, size, style});
}

void PopupWindow::SetWindowWidth(int w)
{
    setFixedSize(w, height());
    caption_->SetWidth(w);
    update();
}

void PopupWindow::SetPlacement(Placement placement)
{
    placement_ = std::move(placement);
}

void PopupWindow::MoveToPlace()
{
    if (placement_.place) placement_.place(this);
}

void PopupWindow::Dispose()
{
    // The flag is set first, so a second call, even one made from inside keep, does nothing. The
    // place is kept before the window is hidden, and deleteLater leaves the object alive for calls
    // still on the stack, such as a button's action.
    if (disposed_) return;
    disposed_ = true;
    if (placement_.keep) placement_.keep(this);
    IgnoreInputFrom(this);
    hide();
    deleteLater();
}

void PopupWindow::SetTabChain(const std::vector<TabStop> &stops, QWidget *initial)
{
    const std::size_t n = stops.size();
    // Links each stop to its neighbours in a ring. With three stops, k = 0 gets next 1 and
    // previous (0 + 3 - 1) % 3 = 2; adding n before subtracting keeps the unsigned index from
    // wrapping. A single stop is linked to itself.
    for (std::size_t k = 0; k < n; ++k) stops[k].link(stops[(k + 1) % n].target, stops[(k + n - 1) % n].target);
    // With no stops this stays null, and focusNextPrevChild falls back to Qt's own order.
    firstStop_ = n ? stops.front().target : nullptr;
    initialStop_ = initial;
}

int PopupWindow::RunModal(int unanswered)
{
    // Set before the loop starts, so a loop that ends without EndModal returns this value and not
    // an answer left from an earlier run.
    modalAnswer_ = unanswered;
    show();
    raise();
    activateWindow();
    modalLoop_.exec();
    hide();
    return modalAnswer_;
}

void PopupWindow::EndModal(int answer)
{
    modalAnswer_ = answer;
    modalLoop_.quit();
}

void PopupWindow::keyPressEvent(QKeyEvent *event)
{
    if ((options_ & EscapeCloses) && event->key() == Qt::Key_Escape) {
        CloseRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PopupWindow::focusNextPrevChild(bool next)
{
    // Tab from a control outside the chain (or from none) starts the chain again.
    if (!firstStop_) return QWidget::focusNextPrevChild(next);
    // A disabled stop hands the focus on along the chain.
    firstStop_->setFocus(Qt::TabFocusReason);
    return true;
}

void PopupWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget() && initialStop_) initialStop_->setFocus(Qt::OtherFocusReason);
}

bool PopupWindow::event(QEvent *event)
{
    // The window itself never keeps the focus while a stop can take it.
    if (event->type() == QEvent::WindowActivate && (!focusWidget() || focusWidget() == this) && initialStop_)
        initialStop_->setFocus(Qt::OtherFocusReason);
    return QWidget::event(event);
}

void PopupWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    DrawLinedBackground(p, 2, 20, width() - 2, height() - 22, true);
    PaintContent(p);
    for (const Heading &h : headings_) DrawStyledText(p, h.x, h.y, h.text, h.size, h.style, true);
    caption_->Paint(p);
    DrawWindowFrame(p, width(), height(), false);
}

void PopupWindow::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (instructions_ && backgroundTopic_ >= 0) instructions_->ShowTopic(backgroundTopic_);
}

void PopupWindow::closeEvent(QCloseEvent *event)
{
    // CloseRequested may call Dispose, so the flag is tested again afterwards: the close is
    // accepted only once the window is disposed, and a window that declines stays open.
    if (!disposed_) CloseRequested();
    if (disposed_)
        event->accept();
    else
        event->ignore();
}

}  // namespace kit
