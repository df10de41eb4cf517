/*
 * Lets the user join entries of two columns by dragging a line between them. An item is a single
 * int: positive for the left column, negative for the right, 0 for none, and comparing signs tells
 * whether two items lie in different columns. SetUpRows stores the fitted texts and hit rectangles
 * that painting and ItemAt work from, so it must run again when the engine gets a new group.
 * Press, move and release carry the drag, and the result goes out through callbacks; the engine is
 * only read.
 */
#include "connect_choice_area.h"

#include "connect_engine.h"
#include "connect_text.h"
#include "draw_helpers.h"
#include "fonts.h"
#include "panel_text.h"
#include "resource_modules.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace exercises {

namespace {

constexpr int RowPitch = 30;
constexpr int LeftTextEnd = 200;
constexpr int RightTextStart = 300;

// SetUpRows measures with these two fonts and paintEvent draws with them; if they differed, the
// hit rectangles would no longer cover the texts.
QFont LeftFont()
{
    return kit::KitFont(kit::kArial, 16, true);
}
QFont RightFont()
{
    return kit::KitFont(kit::kTahoma, 16, true);
}

// Rectangle from (left, top) to (right, bottom), the far edges outside it.
QRect Span(int left, int top, int right, int bottom)
{
    // QRect counts its second corner as inside, hence the -1: from 279 to 330 gives a width of 51.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

ConnectChoiceArea::ConnectChoiceArea(QWidget *parent, const ConnectEngine &engine, Callbacks callbacks)
    : QWidget(parent), engine_(engine), callbacks_(std::move(callbacks))
{
    setObjectName(QStringLiteral("CE_Select"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setGeometry(10, 10, 500, 200);
}

// Drops hover and drop target first, since they refer to the old rows, then fits and measures each
// text of the group.
void ConnectChoiceArea::SetUpRows()
{
    left_.clear();
    right_.clear();
    hovered_ = dropTarget_ = 0;
    press_.Leave();
    const QFontMetrics leftMetrics(LeftFont()), rightMetrics(RightFont());
    const auto fit = [](const QFontMetrics &m, const std::u16string &text) {
        return QString::fromStdU16String(FitConnectText(
            text, [&m](const std::u16string &t) { return m.horizontalAdvance(QString::fromStdU16String(t)); }));
    };
    for (int row = 0; row < engine_.GroupSize(); ++row) {
        const int y = RowPitch * row;
        Row l {fit(leftMetrics, engine_.LeftText(row)), {}};
        const int lw = leftMetrics.horizontalAdvance(l.text);
        // Left texts end at 200, so the rectangle starts at the text's own left edge and runs on
        // past the bullet at 207. A text 80 wide in row 1 covers x 120 to 221 from y 30.
        l.hit = Span(LeftTextEnd - lw, y, 221, y + leftMetrics.height());
        left_.push_back(l);
        Row r {fit(rightMetrics, engine_.RightText(row)), {}};
        // The mirror image: from the bullet at 279 to the end of the text.
        r.hit = Span(279, y, RightTextStart + rightMetrics.horizontalAdvance(r.text), y + rightMetrics.height());
        right_.push_back(r);
    }
    update();
}

// An item of 0 would be looked up in the right column, so callers must pass a real one. A row that
// does not exist makes at() throw.
const ConnectChoiceArea::Row &ConnectChoiceArea::RowOf(int item) const
{
    const auto &column = item > 0 ? left_ : right_;
    return column.at(static_cast<std::size_t>(ItemRow(item)));
}

QRect ConnectChoiceArea::HitRect(int item) const
{
    return RowOf(item).hit;
}
// The reference holds only until the next SetUpRows, which clears the rows.
const QString &ConnectChoiceArea::RowText(int item) const
{
    return RowOf(item).text;
}

int ConnectChoiceArea::ItemAt(QPoint point) const
{
    for (std::size_t row = 0; row < left_.size(); ++row)
        if (left_[row].hit.contains(point)) return LeftItem(static_cast<int>(row));
    for (std::size_t row = 0; row < right_.size(); ++row)
        if (right_[row].hit.contains(point)) return RightItem(static_cast<int>(row));
    return 0;
}

// A point 7 pixels into the item's bullet, where lines start and end: left row 2 gives (214, 70).
QPoint ConnectChoiceArea::StartPoint(int item)
{
    return QPoint(item > 0 ? 214 : 286, 10 + RowPitch * ItemRow(item));
}

QColor ConnectChoiceArea::TextColour(int item) const
{
    // Done comes first, so a finished item stays faint even under the cursor.
    if (engine_.ItemDone(item)) return ink::Faint;
    return item == hovered_ || item == dropTarget_ ? ink::Blue : ink::Navy;
}

void ConnectChoiceArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    for (std::size_t i = 0; i < left_.size(); ++i) {
        const int row = static_cast<int>(i), y = RowPitch * row;
        const int item = LeftItem(row);
        p.setFont(LeftFont());
        p.setPen(TextColour(item));
        kit::DrawTextAt(p, LeftTextEnd - p.fontMetrics().horizontalAdvance(left_[i].text), y, left_[i].text);
        p.drawPixmap(207, y + 3, kit::ArtpakBitmap(engine_.LeftDone(row) ? 5079 : 5078));
    }
    for (std::size_t i = 0; i < right_.size(); ++i) {
        const int row = static_cast<int>(i), y = RowPitch * row;
        const int item = RightItem(row);
        p.setFont(RightFont());
        p.setPen(TextColour(item));
        kit::DrawTextAt(p, RightTextStart, y, right_[i].text);
        p.drawPixmap(279, y + 3, kit::ArtpakBitmap(engine_.RightDone(row) ? 5079 : 5078));
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::FromColorRef(0xF0F0F0), 5));
    // Walking the left column alone draws each finished pair once. The lines come after the texts
    // and bullets and so lie over them, with the dragged line on top.
    for (std::size_t i = 0; i < left_.size(); ++i) {
        const int row = static_cast<int>(i);
        if (engine_.LeftDone(row))
            p.drawLine(StartPoint(LeftItem(row)), StartPoint(RightItem(engine_.PartnerRow(row))));
    }
    if (Dragging()) {
        p.setPen(QPen(ink::DarkBlue, 5));
        p.drawLine(StartPoint(dragStart_), lineEnd_);
    }
}

void ConnectChoiceArea::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int item = ItemAt(at);
    if (event->button() == Qt::RightButton) {
        // Plays at the press, not the release, and only for the left column; it works for finished
        // items too.
        if (item > 0 && callbacks_.playLeftRow) callbacks_.playLeftRow(ItemRow(item));
        return;
    }
    if (event->button() != Qt::LeftButton || item == 0 || engine_.ItemDone(item)) return;
    // The press grabs the mouse: the drag goes on outside the area until the button is let go.
    press_.Press();
    dragStart_ = item;
    dropTarget_ = 0;
    // The line starts with no length, so no end point from an earlier drag is drawn before the
    // first move.
    lineEnd_ = StartPoint(item);
    update();
}

void ConnectChoiceArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int item = ItemAt(at);
    // Without a drag only a change of item matters. hovered_ is left alone while dragging, and
    // dropTarget_ follows the cursor instead.
    if (!Dragging()) {
        if (item != hovered_) {
            hovered_ = item;
            if (item != 0)
                press_.Enter();
            else
                press_.EndHover();
            update();
        }
        return;
    }
    dropTarget_ = item;
    const bool otherColumn = item != 0 && (item > 0) != (dragStart_ > 0);
    // Over an item of the other column the line snaps to its bullet; elsewhere, also over the
    // starting column, it ends at the cursor.
    lineEnd_ = otherColumn ? StartPoint(item) : at;
    update();
}

void ConnectChoiceArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !Dragging()) return;
    const int start = dragStart_;
    const int item = ItemAt(event->position().toPoint());
    press_.EndPress();
    if (hovered_ == 0) press_.EndHover();  // pressed with no move onto the item first
    dropTarget_ = 0;
    // Called only for two items in different columns; the press has ended and the drop target is
    // cleared by then.
    if (item != 0 && (item > 0) != (start > 0) && callbacks_.connect) callbacks_.connect(start, item);
    update();
    // Reported after each drag, joined or not, and after connect.
    if (callbacks_.dragEnded) callbacks_.dragEnded();
}

void ConnectChoiceArea::leaveEvent(QEvent *)
{
    // A drag goes on outside the area, so leaving it must not end the press.
    if (Dragging() || hovered_ == 0) return;
    hovered_ = 0;
    press_.EndHover();
    update();
}

}  // namespace exercises
