#include "manage_window.h"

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
#include <QTreeWidget>
#include <QPainter>

namespace manage {

TabStop::TabStop(kit::SkinnedButton *button)
    : target(button), link([button](QWidget *n, QWidget *p) { button->SetTabOrder(n, p); })
{
}
TabStop::TabStop(kit::CheckBox *box) : target(box), link([box](QWidget *n, QWidget *p) { box->SetTabOrder(n, p); }) {}
TabStop::TabStop(kit::ListView *list)
    : target(list->Window()), link([list](QWidget *n, QWidget *p) { list->SetTabOrder(n, p); })
{
}
TabStop::TabStop(kit::MyEdit *edit)
    : target(edit->Field()), link([edit](QWidget *n, QWidget *p) { edit->SetTabOrder(n, p); })
{
}

ManageWindow::ManageWindow(QWidget *owner, const QString &className, const QString &title, int w, int h)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(className);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFixedSize(w, h);
    caption_ = std::make_unique<kit::CaptionBar>(this, w, title, false);
    caption_->SetOnClose([this] { CloseRequested(); });
}

ManageWindow::~ManageWindow() = default;

void ManageWindow::AddInstructions(int x, int y, int w, int h, int backgroundTopic, int closeTopic)
{
    instructions_ = new kit::InstructionsPanel(this, x, y, w, h);
    backgroundTopic_ = backgroundTopic;
    caption_->AttachInstructions(instructions_);
    caption_->SetCloseTopic(closeTopic);
    if (backgroundTopic >= 0) instructions_->ShowTopic(backgroundTopic);
}

kit::Button *ManageWindow::AddButton(int x, int y, const QString &caption, const QString &tooltip, int topic,
                                     std::function<void()> action)
{
    auto *button = new kit::Button(this, x, y, caption, 12, {}, std::move(action), tooltip, topic, 0);
    button->AttachInstructions(instructions_);
    return button;
}

void ManageWindow::AddHeading(int x, int y, const QString &text, int size, int style)
{
    headings_.push_back({x, y, text, size, style});
}

void ManageWindow::SetWindowWidth(int w)
{
    setFixedSize(w, height());
    caption_->SetWidth(w);
    update();
}

bool ManageWindow::FollowGrip(const GripWidth &rule, int &width, int dx, int phase)
{
    if (phase == 0) {
        if (!rule.Accepts(width, dx)) return false;
        SetWindowWidth(width + dx);
        return true;
    }
    width = rule.Released(width, dx, phase);
    SetWindowWidth(width);
    LayOutWidth();
    return true;
}

void ManageWindow::Dispose()
{
    if (disposed_) return;
    disposed_ = true;
    // A click or key queued before the window closed must not run its handlers now.
    kit::IgnoreInputFrom(this);
    hide();
    close();
}

void ManageWindow::SetTabChain(const std::vector<TabStop> &stops, QWidget *initial)
{
    const std::size_t n = stops.size();
    for (std::size_t k = 0; k < n; ++k) stops[k].link(stops[(k + 1) % n].target, stops[(k + n - 1) % n].target);
    firstStop_ = n ? stops.front().target : nullptr;
    initialStop_ = initial;
}

void ManageWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        CloseRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ManageWindow::focusNextPrevChild(bool next)
{
    // Tab from a control outside the chain (or from none) starts the chain again.
    if (!firstStop_) return QWidget::focusNextPrevChild(next);
    // A disabled stop hands the focus on along the chain.
    firstStop_->setFocus(Qt::TabFocusReason);
    return true;
}

void ManageWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!focusWidget() && initialStop_) initialStop_->setFocus(Qt::OtherFocusReason);
}

bool ManageWindow::event(QEvent *event)
{
    // The window itself never keeps the focus while a stop can take it.
    if (event->type() == QEvent::WindowActivate && (!focusWidget() || focusWidget() == this) && initialStop_)
        initialStop_->setFocus(Qt::OtherFocusReason);
    return QWidget::event(event);
}

void ManageWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    kit::DrawLinedBackground(p, 2, 20, width() - 2, height() - 22, true);
    PaintContent(p);
    for (const Heading &h : headings_) kit::DrawStyledText(p, h.x, h.y, h.text, h.size, h.style, true);
    caption_->Paint(p);
    kit::DrawWindowFrame(p, width(), height(), false);
}

void ManageWindow::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (instructions_ && backgroundTopic_ >= 0) instructions_->ShowTopic(backgroundTopic_);
}

void ManageWindow::closeEvent(QCloseEvent *event)
{
    if (!disposed_) {
        event->ignore();
        CloseRequested();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace manage
