/*
 * Holds a copy of each word file's name and count as rows and draws them itself; the value of the
 * child scroll bar is the first row shown. The marked row, the focus row and the row under the
 * pointer are kept apart, and each can change alone. A click is turned into a row by RowAtPoint,
 * marked, and then passed to the owner's callback, while the arrow keys only move the mark. While
 * the list is busy it is drawn greyed and ignores clicks and row keys.
 */
#include "word_file_list.h"

#include "fonts.h"
#include "instructions_panel.h"
#include "kit_env.h"
#include "palette.h"
#include "resource_modules.h"
#include "store.h"
#include "word_files.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {
constexpr int ListTopic = 2;
constexpr int MainTopic = 1;
constexpr int FirstRowImage = 7500;
constexpr int ImageSize = 16;
}  // namespace

WordFileList::WordFileList(Store &store, QWidget *parent, kit::InstructionsPanel *instructions, Callbacks callbacks)
    : QWidget(parent), store_(store), instructions_(instructions), callbacks_(std::move(callbacks)),
      scrollBar_(Qt::Vertical, this)
{
    setObjectName(QStringLiteral("WordFileList"));
    setGeometry(31, 70, 239, 130);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    scrollBar_.setSingleStep(1);
    scrollBar_.hide();
    QObject::connect(&scrollBar_, &QScrollBar::valueChanged, this, [this] { update(); });
    hoverPoll_.setInterval(100);
    QObject::connect(&hoverPoll_, &QTimer::timeout, this, [this] { EndHoverIfLeft(); });
}

void WordFileList::Refill()
{
    std::vector<Row> rows;
    for (const std::int32_t id : ListIds(store_)) {
        // An unreadable header still adds a row, without a name and with count 0, so that row
        // numbers keep matching registry positions.
        ListHeader h;
        Row row;
        if (ReadListHeader(store_, id, h)) {
            row.name = QString::fromStdU16String(h.Name()).left(100);
            row.members = h.MemberCount;
            row.custom = h.IsCustom != 0;
        }
        rows.push_back(row);
    }
    SetRows(std::move(rows));
}

// Positions in the old rows mean nothing in the new ones, so the mark is dropped; a caller that
// wants to keep it must call MarkSelected afterwards.
void WordFileList::SetRows(std::vector<Row> rows)
{
    setUpdatesEnabled(false);
    rows_ = std::move(rows);
    selected_ = -1;
    hotRow_ = -1;
    UpdateScrollBar();
    setUpdatesEnabled(true);
    update();
}

void WordFileList::UpdateScrollBar()
{
    // Only whole rows count: 130 / 17 gives 7. Ten rows therefore give a range of 0 to 3, and the
    // last page shows rows 3 to 9.
    const int visible = height() / RowHeight;
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    scrollBar_.setGeometry(width() - extent, 0, extent, height());
    scrollBar_.setRange(0, std::max(0, RowCount() - visible));
    scrollBar_.setPageStep(visible);
    scrollBar_.setVisible(RowCount() > visible);
}

int WordFileList::NameColumnWidth() const
{
    // From 8 word files on the list scrolls, and the name column gives way to the scroll bar.
    return RowCount() >= 8 ? NameColumn - style()->pixelMetric(QStyle::PM_ScrollBarExtent) : NameColumn;
}

void WordFileList::SetBusy(bool busy)
{
    busy_ = busy;
    scrollBar_.setEnabled(!busy);
    update();
}

void WordFileList::MarkSelected(int row)
{
    // A row outside the list clears the mark but leaves the focus row and the scroll position
    // alone.
    selected_ = row >= 0 && row < RowCount() ? row : -1;
    if (selected_ >= 0) {
        focusRow_ = selected_;
        const int visible = height() / RowHeight;
        // Scrolls no further than needed: with 7 rows visible from row 0, marking row 9 sets the
        // value to 9 - 7 + 1 = 3, which makes it the bottom row.
        if (selected_ < scrollBar_.value())
            scrollBar_.setValue(selected_);
        else if (selected_ >= scrollBar_.value() + visible)
            scrollBar_.setValue(selected_ - visible + 1);
    }
    update();
}

// Hovering changes the colour of all rows, not just the one under the pointer; busy overrides both
// looks.
QColor WordFileList::TextColour(int row) const
{
    if (busy_) return kit::colour::Greyed;
    const bool custom = RowAt(row).custom;
    if (hover_) return custom ? kit::colour::Hover : kit::colour::Emphasis;
    return custom ? kit::colour::Text : kit::colour::Hover;
}

int WordFileList::RowImage(int row) const
{
    // Four images lie in sequence: a custom row in a busy list gives 2 + 1 = 3, image 7503.
    return (RowAt(row).custom ? 2 : 0) + (busy_ ? 1 : 0);
}

int WordFileList::RowAtPoint(QPoint p) const
{
    if (p.x() < 0 || p.x() >= width() - (scrollBar_.isVisible() ? scrollBar_.width() : 0)) return -1;
    const int row = p.y() / RowHeight + scrollBar_.value();
    // The sign of y needs its own test, because integer division rounds towards zero and -5 / 17
    // would count as the first visible row.
    return p.y() >= 0 && row < RowCount() ? row : -1;
}

void WordFileList::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QFont font = kit::KitFont(kit::kArial, 13, true);
    QFont hot = font;
    hot.setUnderline(true);
    const int nameWidth = NameColumnWidth();
    const int first = scrollBar_.value();
    // The condition also admits a row that fits only in part: the eighth starts at 7 * 17 = 119,
    // below 130, and is cut off at the edge.
    for (int row = first; row < RowCount() && (row - first) * RowHeight < height(); ++row) {
        const int y = (row - first) * RowHeight;
        const QRect line(0, y, nameWidth + CountColumn, RowHeight);
        if (row == selected_) p.fillRect(line, busy_ ? kit::colour::VeryLight : QColor(226, 232, 246));
        const QPixmap &image = kit::VexilBitmap(FirstRowImage + RowImage(row));
        if (!image.isNull()) p.drawPixmap(2, y + (RowHeight - ImageSize) / 2, image, 0, 0, ImageSize, ImageSize);
        p.setFont(row == hotRow_ && !busy_ ? hot : font);
        p.setPen(TextColour(row));
        // The text starts at 22, right of the image, and with the full column of 190 is 166 wide,
        // so it ends 2 pixels before the counts.
        const QRect name(ImageSize + 6, y, nameWidth - ImageSize - 8, RowHeight);
        p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(RowAt(row).name, Qt::ElideRight, name.width()));
        p.drawText(QRect(nameWidth, y, CountColumn - 4, RowHeight), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(RowAt(row).members));
        if (row == focusRow_ && hasFocus() && !busy_) {
            p.setPen(QPen(kit::colour::Shadow, 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(line.adjusted(0, 0, -1, -1));
        }
    }
}

void WordFileList::ShowTopic(int topic)
{
    if (instructions_) instructions_->ShowTopic(topic);
}

void WordFileList::mouseMoveEvent(QMouseEvent *event)
{
    if (!isEnabled() || busy_) return;
    const int hot = RowAtPoint(event->position().toPoint());
    if (hot != hotRow_) {
        hotRow_ = hot;
        update();
    }
    if (!hover_) {
        hover_ = true;
        hoverPoll_.start();
        update();
        ShowTopic(ListTopic);
    }
}

// Runs every 100 ms from the first mouse move until the pointer is outside a rectangle slightly
// larger than the list, then stops its own timer.
void WordFileList::EndHoverIfLeft()
{
    const QPoint pos = mapFromGlobal(kit::CursorPos());
    if (QRect(0, 0, 242, 132).contains(pos)) return;
    hoverPoll_.stop();
    hover_ = false;
    hotRow_ = -1;
    update();
    ShowTopic(MainTopic);
}

void WordFileList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || busy_) return;
    setFocus(Qt::MouseFocusReason);
    const int row = RowAtPoint(event->position().toPoint());
    // Marked before the callback runs, so the owner already finds the new selection; a click on
    // empty space clears it and reports -1.
    MarkSelected(row);
    if (callbacks_.click) callbacks_.click(row);
}

void WordFileList::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || busy_) return;
    const int row = RowAtPoint(event->position().toPoint());
    MarkSelected(row);
    if (callbacks_.doubleClick) callbacks_.doubleClick(row);
}

void WordFileList::keyPressEvent(QKeyEvent *event)
{
    if (busy_ || RowCount() == 0) return;
    // Without a mark the move starts from the focus row: after row 4 was marked and cleared by a
    // click on empty space, Down marks row 5 if there is one.
    int row = selected_ >= 0 ? selected_ : focusRow_;
    switch (event->key()) {
    case Qt::Key_Up: row = std::max(0, row - 1); break;
    case Qt::Key_Down: row = std::min(RowCount() - 1, row + 1); break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = RowCount() - 1; break;
    default: QWidget::keyPressEvent(event); return;
    }
    focusRow_ = row;
    MarkSelected(row);
}

void WordFileList::keyReleaseEvent(QKeyEvent *event)
{
    // Holding the key down sends repeated releases; only the real one counts, and only with a row
    // marked.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && !busy_ && selected_ >= 0 && callbacks_.spaceReleased)
        callbacks_.spaceReleased();
}

void WordFileList::wheelEvent(QWheelEvent *event)
{
    scrollBar_.setValue(scrollBar_.value() - event->angleDelta().y() / 120);
}

// Returning true tells Qt the focus change is settled, so it does not look for another widget.
bool WordFileList::focusNextPrevChild(bool next)
{
    if (next) return true;  // Tab alone stays in the list
    if (callbacks_.shiftTab) {
        callbacks_.shiftTab();
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}
