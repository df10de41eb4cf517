/*
 * Shows a selected text with an arrow and opens a separate top-level window to choose another. A
 * left release on the box toggles the list; a release on the list goes through Pick, which closes
 * it, stores the index and calls the owner back. Two 50 ms polls run beside this: leave_ ends the
 * hover of the box, and the list's own timer closes the list once the cursor is over neither
 * window. The list reads its items from the box through a plain pointer, so the box must close it
 * before going away.
 */
#include "drop_down_box.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "draw_helpers.h"
#include "fonts.h"
#include "kit_env.h"
#include "palette.h"
#include "resource_modules.h"
#include "text_fit.h"

namespace kit {

namespace {
constexpr int kItemHeight = 15;
constexpr int kPollMs = 50;
// Arrow cells: normal, hover, pressed; the arrow is never disabled itself.
constexpr StateCells kArrowCells {0, 1, 2, 0};
}  // namespace

// The list overlaps the box by one row on either side. With a work area ending at row 1079 and a
// list 49 high, a box on rows 100 to 119 gets its list at 119. A box on rows 1050 to 1069 would
// need 1069 + 49 = 1118, past 1080, so the list starts at 1002 and ends on row 1050.
QPoint DropDownListPosition(const QRect &boxRect, int listHeight, const QRect &workArea)
{
    const int below = boxRect.bottom();  // the box's bottom edge - 1
    if (below + listHeight > workArea.bottom() + 1) return {boxRect.left(), boxRect.top() + 1 - listHeight};
    return {boxRect.left(), below};
}

// selectedIndex is stored unchecked because there are no items yet. Painting and GetSelectedText
// test the range, so the index may be given before the items are added.
DropDownBox::DropDownBox(QWidget *owner, int x, int y, int width, int height, ChangeCallback onChange,
                         int selectedIndex, int userValue)
    : QWidget(owner), onChange_(std::move(onChange)), userValue_(userValue), selection_(selectedIndex),
      leave_(this, kPollMs)
{
    setObjectName(QStringLiteral("DropDownBoxClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(x, y, width, height);
    // An open list counts as inside, so the box keeps its hover look while the cursor is on the
    // list.
    leave_.inside = [this](QPoint local) { return list_ || rect().contains(local); };
    leave_.onLeave = [this] {
        box_.Leave();
        arrow_.Leave();
        update();
    };
    show();
}

DropDownBox::~DropDownBox()
{
    // The list is a child of the main window, not of the box, so it would otherwise outlive the
    // box it points to.
    CloseList();
}

QWidget *DropDownBox::List() const
{
    return list_;
}

// Texts are cut to 255 characters. The result is the new count, so the index of the added item is
// one less.
int DropDownBox::AddItem(const QString &text)
{
    items_ << text.left(255);
    update();
    return Count();
}

// Removes the first match. The selection goes to the first item whichever text was named, or to -1
// when nothing is left, and the owner is not called back.
void DropDownBox::RemoveItem(const QString &text)
{
    selection_ = 0;
    items_.removeOne(text);
    if (items_.isEmpty()) selection_ = -1;
    update();
}

void DropDownBox::SetSelection(int index)
{
    // -1 is allowed and means no selection; other indexes out of range are ignored. The callback
    // is left to Pick.
    if (index >= Count() || index < -1) return;
    selection_ = index;
    update();
}

QString DropDownBox::GetSelectedText() const
{
    return (selection_ >= 0 && selection_ < Count()) ? items_.at(selection_) : QString();
}

void DropDownBox::Enable(bool enabled)
{
    box_.Enable(enabled);
    if (!enabled) CloseList();
    update();
}

void DropDownBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor text = DrawValueBox(p, rect(), box_.State());
    if (!items_.isEmpty() && selection_ >= 0 && selection_ < Count()) {
        const QFont font = KitFont(kArial, 12);
        QString shown = items_.at(selection_);
        // Text starts at 3 and may be width() - 20 wide, so it ends where the arrow begins, at
        // width() - 17. The fitting works on a copy, which leaves the stored item whole.
        FitTextWithEllipsis(MeasureWith(font), width() - 20, shown);
        p.setFont(font);
        p.setPen(text);
        DrawTextAt(p, 3, 1, shown);
    }
    Blit(p, width() - 17, 2, VexilBitmap(7200), CellOf(arrow_.State(), kArrowCells) * 16, 0, 16, 15);
}

void DropDownBox::mouseMoveEvent(QMouseEvent *)
{
    if (!box_.Enabled()) return;
    if (box_.Enter()) leave_.Start();
    arrow_.Enter();
    update();
    instructions_.Show();
}

void DropDownBox::mousePressEvent(QMouseEvent *event)
{
    if (!box_.Enabled() || event->button() != Qt::LeftButton) return;
    if (arrow_.Press()) update();
}

void DropDownBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (!box_.Enabled() || event->button() != Qt::LeftButton) return;
    ToggleList();
}

void DropDownBox::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && box_.Enabled() &&
        arrow_.State() == PressState::Pressed)
        ToggleList();
    else
        QWidget::keyPressEvent(event);
}

void DropDownBox::ToggleList()
{
    arrow_.Release();
    update();
    if (list_)
        CloseList();
    else
        OpenList();
}

void DropDownBox::OpenList()
{
    if (list_ || items_.isEmpty()) return;
    const QRect global(mapToGlobal(QPoint(0, 0)), size());
    // Must match the height set in DropDownList's constructor, or the list would be placed wrongly
    // above the box. Three items give 3 * 15 + 4 = 49, the 4 being 2 px of margin at top and
    // bottom.
    const int listHeight = Count() * kItemHeight + 4;
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    list_ = new DropDownList(this, DropDownListPosition(global, listHeight, screen->availableGeometry()));
    list_->show();
}

void DropDownBox::CloseList()
{
    if (!list_) return;
    list_->Close();
    // Cleared before leave_ checks, because its inside test would otherwise still count the list
    // as open.
    list_ = nullptr;
    leave_.Check();
}

// Compares before anything changes, then closes the list, so the callback runs with the list gone
// and the new selection in place. Choosing the current item just closes the list.
void DropDownBox::Pick(int index)
{
    const bool changed = index != selection_ && index >= 0 && index < Count();
    CloseList();
    if (!changed) return;
    selection_ = index;
    update();
    if (onChange_) onChange_(selection_, userValue_);
}

DropDownList::DropDownList(DropDownBox *box, QPoint topLeft)
    : QWidget(MainWindow(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), box_(box),
      highlight_(box->Selection())
{
    setObjectName(QStringLiteral("DropDownBoxDropDownClass"));
    // Showing the list does not activate it, so the active window keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setGeometry(QRect(topLeft, QSize(box->width(), box->Count() * kItemHeight + 4)));
    watch_.setInterval(kPollMs);
    // Both rectangles are in screen coordinates, as geometry() of a top-level window is. The timer
    // is a member, so the captured pointer cannot outlive the connection.
    QObject::connect(&watch_, &QTimer::timeout, [this] {
        const QPoint cursor = CursorPos();
        const bool overBox = QRect(box_->mapToGlobal(QPoint(0, 0)), box_->size()).contains(cursor);
        if (!overBox && !geometry().contains(cursor)) box_->CloseList();
    });
    watch_.start();
}

void DropDownList::Close()
{
    // Its box may be gone before the deletion runs.
    watch_.stop();
    hide();
    // Deletion has to wait for the event loop, since Close can be reached from the list's own
    // mouse handler or timer.
    deleteLater();
}

int DropDownList::ItemAt(QPoint local) const
{
    // Rows start below the 2-px margin: y 16 gives 14 / 15 = 0 and y 17 gives 1. The inner max
    // keeps the upper bound at 0 for an empty box, as std::clamp needs bounds in order.
    return std::clamp((local.y() - 2) / kItemHeight, 0, std::max(0, box_->Count() - 1));
}

void DropDownList::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    DrawOutline(p, rect(), colour::Hover);
    const QFont font = KitFont(kArial, 12);
    p.setFont(font);
    const TextMeasure measure = MeasureWith(font);
    for (int i = 0; i < box_->Count(); ++i) {
        const int y = 2 + i * kItemHeight;
        QString text = box_->items_.at(i);
        FitTextWithEllipsis(measure, width() - 5, text);
        if (i == highlight_) {
            // QRect built from two points includes both, so the band is exactly kItemHeight rows
            // high.
            const QRect band(QPoint(2, y), QPoint(width() - 3, y + kItemHeight - 1));
            p.fillRect(band, colour::Text);
            DrawOutline(p, band, colour::Hover);
            p.setPen(Qt::white);
        } else {
            p.setPen(colour::Text);
        }
        DrawTextAt(p, 3, y, text);
    }
}

void DropDownList::mouseMoveEvent(QMouseEvent *event)
{
    const int item = ItemAt(event->position().toPoint());
    if (item == highlight_) return;
    highlight_ = item;
    update();
}

void DropDownList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    // Worked out again from the release point, so the item under the cursor is picked even if no
    // move came before.
    highlight_ = ItemAt(event->position().toPoint());
    box_->Pick(highlight_);
}

}  // namespace kit
