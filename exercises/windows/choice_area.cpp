/*
 * Draws five answer rows and turns mouse input into calls of onAnswer_ and onRightClick_. A move
 * sets hovered_, repaints and opens a popup when the row's text was cut; a release answers the
 * hovered row, and a press on the popup takes the same path through Release. The engine is only
 * read here, for texts and state, so whoever changes it must call Redraw. A timer, not a leave
 * event, ends the hover.
 */
#include "choice_area.h"

#include "draw_helpers.h"
#include "fonts.h"
#include "kit_env.h"
#include "multichoice_engine.h"
#include "panel_text.h"
#include "resource_modules.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace exercises {

// The whole text of a shortened row, over the row itself.
class ChoicePopup : public QWidget {
public:
    // The parent is the area's window, not the area, so the popup is not deleted with the area.
    // Closing it deletes it, and it is shown without taking the focus from the window.
    ChoicePopup(ChoiceArea *area, const QString &className, const QString &text, const QFont &font, QRect geometry)
        : QWidget(area->window(), Qt::ToolTip | Qt::FramelessWindowHint), area_(area), text_(text), font_(font)
    {
        setObjectName(className);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setGeometry(geometry);
        show();
    }
    QString Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), kit::FromColorRef(0xF5FFFF));
        kit::DrawOutline(p, rect(), kit::FromColorRef(0x808080));
        p.setFont(font_);
        p.setPen(ink::Blue);
        kit::DrawTextAt(p, 5, 8, text_);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && area_) area_->PopupPressed();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton && area_) area_->PopupRightReleased();
    }

private:
    QPointer<ChoiceArea> area_;
    QString text_;
    QFont font_;
};

// The engine is held by reference and must outlive the area. Mouse tracking is needed to get moves
// with no button down, on which the hover depends.
ChoiceArea::ChoiceArea(QWidget *parent, QPoint at, const ChoiceAreaLook &look, const MultichoiceEngine &engine,
                       std::function<void(int)> onAnswer, std::function<void(int)> onRightClick)
    : QWidget(parent), look_(look), engine_(engine), onAnswer_(std::move(onAnswer)),
      onRightClick_(std::move(onRightClick))
{
    setObjectName(look.classPrefix + QStringLiteral("_Select"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setGeometry(at.x(), at.y(), Width, Height);
    poll_.setInterval(50);
    QObject::connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    show();
}

ChoiceArea::~ChoiceArea()
{
    // The popup is a child of the window and would otherwise stay on screen after the area has
    // gone.
    ClosePopup();
}

QWidget *ChoiceArea::Popup() const
{
    return popup_.data();
}

QString ChoiceArea::RowText(int row, bool &shortened) const
{
    QString text = QString::fromStdU16String(engine_.RowText(row));
    // The fit call shortens text in place and tells whether it did; texts under 6 characters are
    // never cut.
    shortened = text.size() >= 6 && kit::FitTextWithEllipsis(kit::MeasureWith(look_.rowFont), look_.fitWidth, text);
    return text;
}

void ChoiceArea::Redraw()
{
    // Only the flags are kept, since paintEvent works out the texts again. mouseMoveEvent reads
    // them right after this call.
    for (int r = 0; r < 5; ++r) RowText(r, shortened_[static_cast<std::size_t>(r)]);
    update();
}

void ChoiceArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(look_.rowFont);
    const AnswerState state = engine_.State();
    const bool settled = state == AnswerState::Correct || state == AnswerState::AnswerShown;
    const bool pressed = Pressed();
    const QPixmap &bullets = kit::ArtpakBitmap(16000);
    for (int r = 0; r < 5; ++r) {
        bool cut = false;
        const QString text = RowText(r, cut);
        QColor colour = ink::Navy;
        if (settled)
            colour = r == engine_.CorrectPosition() ? ink::MidBlue : ink::Label;
        else if (state == AnswerState::Complete)
            colour = ink::Faint;
        else if (r == hovered_)
            colour = ink::Blue;
        p.setPen(colour);
        const int shift = r == hovered_ && pressed ? 1 : 0;
        kit::DrawTextAt(p, 33 + shift, RowPitch * r + shift, text);

        // Offset into a strip of cells 26 pixels wide. With row 2 hovered it gets 52 and the
        // others 26; with no row hovered all get 0.
        int cell = hovered_ == -1 ? 0 : (r == hovered_ ? 52 : 26);
        if (state == AnswerState::Correct || state == AnswerState::Complete) cell = 78;
        kit::Blit(p, 0, 4 + RowPitch * r, bullets, cell, 0, 26, 25);
    }
}

void ChoiceArea::mouseMoveEvent(QMouseEvent *event)
{
    const AnswerState state = engine_.State();
    if (state == AnswerState::Correct || state == AnswerState::AnswerShown) return;
    // Started before the Complete check, so the timer also runs in that state.
    if (!poll_.isActive()) poll_.start();
    if (state == AnswerState::Complete) return;
    // Dividing by the pitch gives the row: y 100 is row 2. The clamp covers a drag beyond the
    // area, where y 180 would give 5.
    const int row = std::clamp(event->position().toPoint().y() / RowPitch, 0, 4);
    if (popup_ && popupRow_ != row) ClosePopup();
    if (row == hovered_) return;
    hovered_ = row;
    press_.Enter();
    Redraw();
    if (shortened_[static_cast<std::size_t>(row)]) OpenPopup(row);
}

// The popup is a window of its own, so a cursor moving onto it leaves this widget. Comparing the
// global cursor position with the area's rectangle keeps the row hovered there, while a cursor
// outside the rectangle ends the hover and closes the popup.
void ChoiceArea::Poll()
{
    const QRect area(mapToGlobal(QPoint(0, 0)), size());
    if (area.contains(kit::CursorPos())) return;
    hovered_ = -1;
    press_.Leave();
    Redraw();
    ClosePopup();
    poll_.stop();
}

void ChoiceArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    const AnswerState state = engine_.State();
    if (state == AnswerState::Correct || state == AnswerState::Complete || engine_.CorrectLocked()) return;
    press_.Press();
    Redraw();
}

void ChoiceArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        if (onRightClick_ && hovered_ >= 0) onRightClick_(hovered_);
        return;
    }
    if (event->button() == Qt::LeftButton) Release();
}

void ChoiceArea::Release()
{
    const AnswerState state = engine_.State();
    if (state == AnswerState::Correct || state == AnswerState::AnswerShown || engine_.CorrectLocked()) return;
    // The row under the cursor at release counts, not the one pressed. It is -1 when the cursor
    // never moved onto a row.
    if (onAnswer_) onAnswer_(hovered_);
    press_.EndPress();
    if (hovered_ < 0) press_.EndHover();  // pressed with no move onto a row first
    Redraw();
}

void ChoiceArea::OpenPopup(int row)
{
    // Comes first because it resets popupRow_, which is set again at the end.
    ClosePopup();
    const QString text = QString::fromStdU16String(engine_.RowText(row));
    const int width = std::max(kit::MeasureWith(look_.popupFont)(text) + look_.popupExtraWidth, look_.popupMinWidth);
    const QPoint topLeft = mapToGlobal(QPoint(look_.popupLeft, RowPitch * row - 2));
    popup_ = new ChoicePopup(this, look_.classPrefix + QStringLiteral("_PopupWindow"), text, look_.popupFont,
                             QRect(topLeft, QSize(width, look_.popupHeight)));
    popupRow_ = row;
}

void ChoiceArea::ClosePopup()
{
    if (popup_) popup_->close();
    // Qt deletes the closed popup later, not inside close(), so the pointer is cleared by hand.
    // This also lets the popup be closed from its own mouse handler.
    popup_ = nullptr;
    popupRow_ = -1;
}

void ChoiceArea::PopupPressed()
{
    // Copied before ClosePopup resets popupRow_ to -1.
    const int row = popupRow_;
    ClosePopup();
    hovered_ = row;
    Release();
}

void ChoiceArea::PopupRightReleased()
{
    if (onRightClick_ && popupRow_ >= 0) onRightClick_(popupRow_);
}

}  // namespace exercises
