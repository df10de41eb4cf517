#include "manage_window.h"

#include "button.h"
#include "caption_bar.h"
#include "draw_helpers.h"
#include "instructions_panel.h"

#include <QCloseEvent>
#include <QPainter>

namespace manage {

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
    hide();
    close();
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
