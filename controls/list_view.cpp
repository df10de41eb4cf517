/*
 * Puts a QTreeWidget, used as a flat list, into a rounded panel and tells the owner through one
 * callback what the user does. A row carries an int value under Qt::UserRole in column 0, but no
 * colour: the delegate asks the list for that while painting. Clicks, the focus and the keyboard
 * all choose a row through ReportChosen, and an event filter on the tree and its viewport supplies
 * the other events. The two-column list builds on this with multiple selection, colours picked by
 * row value and a caption below the rows.
 */
#include "list_view.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "draw_helpers.h"
#include "fonts.h"
#include "palette.h"

namespace kit {

namespace {

// Draws each row in the colour its list gives it at paint time: rows hold no colour of their own,
// so recolouring any number of rows costs one repaint of what is on screen.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(const ListView *list, QObject *parent) : QStyledItemDelegate(parent), list_(list) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width stays what the style asks for; the height is fixed, and SetCaption relies on
        // that when it counts whole rows.
        return {QStyledItemDelegate::sizeHint(option, index).width(), ListView::kRowHeight};
    }

protected:
    // The row under the mouse is underlined, not shaded.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->state & QStyle::State_MouseOver) {
            option->font.setUnderline(true);
            option->state &= ~QStyle::State_MouseOver;
        }
        // The option belongs to this one row, so the colours don't spread to others. Both roles
        // are set because a selected row is drawn with HighlightedText.
        option->palette.setColor(QPalette::Text, list_->ColourAt(index.row()));
        option->palette.setColor(QPalette::HighlightedText, list_->SelectedColourAt(index.row()));
    }

private:
    const ListView *list_;
};

const QColor kDisabledItem(210, 210, 210);

}  // namespace

ListView::ListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent)
    : ListView(owner, x, y, w, h, std::move(onEvent), 1)
{
    setObjectName(QStringLiteral("LVCW"));
}

ListView::ListView(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent, int columns)
    : QWidget(owner), tree_(new QTreeWidget(this)), onEvent_(std::move(onEvent))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // ItemColour falls back on the first colour, so the list must never be empty.
    colours_ << colour::Text;
    tree_->setColumnCount(columns);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    // The tree may measure one row for all, which holds because the delegate gives each the same
    // height.
    tree_->setUniformRowHeights(true);
    tree_->setFrameShape(QFrame::NoFrame);
    // The view doesn't take ownership of a delegate, so the tree is made its parent.
    tree_->setItemDelegate(new RowDelegate(this, tree_));
    tree_->setFont(KitFont(kShellDlg, 13, true));
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setFocusPolicy(Qt::StrongFocus);
    // Without tracking, mouse moves would arrive only while a button is held.
    tree_->setMouseTracking(true);
    tree_->header()->setStretchLastSection(true);
    QPalette palette = tree_->palette();
    // Both groups get the same colours, so the selection looks alike with and without the window's
    // focus.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(218, 226, 248));
        palette.setColor(group, QPalette::HighlightedText, colour::Text);
    }
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, kDisabledItem);
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText, kDisabledItem);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(242, 242, 242));
    tree_->setPalette(palette);
    // Keys and focus changes go to the tree, mouse events to its viewport, so both are watched.
    tree_->installEventFilter(this);
    tree_->viewport()->installEventFilter(this);
    QObject::connect(tree_, &QTreeWidget::itemClicked, [this](QTreeWidgetItem *item, int) {
        const int index = tree_->indexOfTopLevelItem(item);
        ReportChosen(index);
    });
    setGeometry(x, y, w, h);
    // This leaves 6 pixels above and 6 below: with h = 100 the tree covers y from 6 to 93.
    LayOutList(h - 12);
    show();
}

ListView::~ListView()
{
    // From here on the tree's events, such as a focus loss during destruction, no longer reach the
    // owner.
    tree_->removeEventFilter(this);
    tree_->viewport()->removeEventFilter(this);
}

void ListView::LayOutList(int listHeight)
{
    // Kept for resizeEvent, which lays out again with it: a resize changes the tree's width but
    // not its height.
    listHeight_ = listHeight;
    tree_->setGeometry(5, 6, width() - 12, listHeight);
}

void ListView::resizeEvent(QResizeEvent *)
{
    LayOutList(listHeight_);
}

void ListView::Report(ListEvent event, int index, const QString &text)
{
    if (onEvent_) {
        // Run directly, onEvent_ would be destroyed in mid-call along with the list. For the same
        // reason no member is touched after the call.
        EventCallback report = onEvent_;  // the owner may destroy the list
        report(event, index, text);
    }
}

void ListView::AppendRow(const QStringList &texts, int value)
{
    auto *item = new QTreeWidgetItem(texts);
    item->setData(0, Qt::UserRole, value);
    tree_->addTopLevelItem(item);
}

void ListView::AddItem(const QString &text, int value)
{
    AppendRow({text}, value);
    // The row just added is the last one, so the view follows the newest entry.
    tree_->scrollToItem(tree_->topLevelItem(Count() - 1));
}

void ListView::Clear()
{
    tree_->clear();
}

void ListView::AddColour(const QColor &colour)
{
    // The constructor's text colour holds index 0, so the first colour added here gets index 1.
    colours_ << colour;
    RefreshColours();
}

QColor ListView::ItemColour(int index) const
{
    // Here the row index picks the colour: with three colours, row 2 gets the last and row 5 falls
    // back on the first.
    if (index < 0 || index >= colours_.size()) return colours_.front();
    return colours_.at(index);
}

QColor ListView::ColourAt(int index) const
{
    return enabled_ ? ItemColour(index) : kDisabledItem;
}

// A selected row is shown in the plain text colour, whatever its own colour is.
QColor ListView::SelectedItemColour(int) const
{
    return colour::Text;
}

QColor ListView::SelectedColourAt(int index) const
{
    return enabled_ ? SelectedItemColour(index) : kDisabledItem;
}

void ListView::RefreshColours()
{
    tree_->viewport()->update();
}

int ListView::Count() const
{
    return tree_->topLevelItemCount();
}

// An index without a row gives 0, which can't be told from a stored 0.
int ListView::ValueAt(int index) const
{
    const QTreeWidgetItem *item = tree_->topLevelItem(index);
    return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

QString ListView::TextAt(int index, int column) const
{
    const QTreeWidgetItem *item = tree_->topLevelItem(index);
    return item ? item->text(column) : QString();
}

int ListView::Selected() const
{
    const QModelIndexList rows = tree_->selectionModel()->selectedRows();
    // With several rows selected this is the first one the selection model lists, not necessarily
    // the topmost.
    return rows.isEmpty() ? -1 : rows.front().row();
}

// An index without a row, such as -1, only clears the selection. The owner isn't told from here,
// so a caller for whom this is a choice has to report it.
void ListView::SetSelected(int index)
{
    tree_->clearSelection();
    if (QTreeWidgetItem *item = tree_->topLevelItem(index)) {
        item->setSelected(true);
        tree_->setCurrentItem(item);
    }
}

void ListView::Enable(bool enabled)
{
    enabled_ = enabled;
    tree_->setEnabled(enabled);
    RefreshColours();  // the items' own colours would hide the greyed look
    update();
}

void ListView::SetMultipleSelection(bool on)
{
    tree_->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ListView::SetRedraw(bool on)
{
    tree_->setUpdatesEnabled(on);
    if (on) tree_->viewport()->update();
}

// Returning true keeps an event from the tree. The viewport's events are passed on, except for a
// left click beside the rows.
bool ListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tree_->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: Report(ListEvent::MouseMove); break;
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            const QModelIndex index = tree_->indexAt(mouse->position().toPoint());
            // Such a click ends the selection and is reported as ClickBeside rather than as a
            // choice.
            if (!index.isValid() && mouse->button() == Qt::LeftButton) {
                tree_->clearSelection();
                Report(ListEvent::ClickBeside);
                return true;
            }
            break;
        }
        // Reported wherever in the viewport it falls, even with no row under the mouse.
        case QEvent::MouseButtonDblClick: Report(ListEvent::DoubleClick); break;
        default: break;
        }
        return false;
    }
    if (watched == tree_) {
        if (event->type() == QEvent::FocusOut) {
            Report(ListEvent::FocusLost);
        } else if (event->type() == QEvent::FocusIn) {
            // An empty list has nothing to choose, so it hands the focus to the next control if
            // there is one.
            if (Count() == 0) {
                if (tabs_.next) tabs_.next->setFocus(Qt::TabFocusReason);
            } else if (Selected() < 0) {
                SetSelected(0);
                ReportChosen(0);  // the item the focus chose is the owner's current one
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // Shift+Tab may arrive as Backtab or as Tab with the Shift modifier; both move
                // backwards.
                tabs_.Move(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
                const int index = Selected();
                if (index >= 0) ReportChosen(index);
                return true;
            }
            // A key that moves to another item (arrows, pages, typing its start) chooses it as a
            // click does, so the owner never acts on one item while another is highlighted.
            const int before = tree_->currentIndex().row();
            // The tree handles the key at once, so that the row before and after can be compared;
            // returning true then prevents a second delivery. Calling event() directly passes by
            // the event filters, so this doesn't re-enter itself. The cast is needed because
            // event() is public in QObject but protected in the tree.
            static_cast<QObject *>(tree_)->event(event);
            const int now = tree_->currentIndex().row();
            // In extended selection Ctrl with an arrow key moves the current row without selecting
            // it, and that doesn't count as a choice.
            if (now != before && tree_->currentItem() && tree_->currentItem()->isSelected()) ReportChosen(now);
            return true;
        }
    }
    return false;
}

void ListView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(rect(), Qt::white);
    // The corner squares get the ruled background first; the white rounded rectangle then covers
    // them except outside its curves, where the ruling stays visible.
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 20, 0), QPoint(0, h - 20), QPoint(w - 20, h - 20)})
        DrawLinedBackground(p, corner.x(), corner.y(), 20, 20, true);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(enabled_ ? Grey(192) : colour::Greyed);
    p.setBrush(Qt::white);
    // The half pixel puts the thin border on pixel centres, so antialiasing doesn't smear its
    // straight sides over two pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 10, 10);
}

ListView2::ListView2(QWidget *owner, int x, int y, int w, int h, EventCallback onEvent)
    : ListView(owner, x, y, w, h, std::move(onEvent), 2)
{
    setObjectName(QStringLiteral("LVCW2"));
    tree_->setColumnWidth(0, 80);
    // The second column takes what is left, however narrow the list: long texts are cut short,
    // never scrolled sideways.
    tree_->header()->setMinimumSectionSize(1);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    tree_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetMultipleSelection(true);
}

QColor ListView2::ItemColour(int index) const
{
    // The colour depends on the value, so it stays with its row when rows above are removed. Value
    // 2 picks the second colour added; a value outside the list gets the first entry.
    const int value = ValueAt(index);
    return (value >= 0 && value < colours_.size()) ? colours_.at(value) : colours_.front();
}

void ListView2::AddItem(const QString &text1, const QString &text2, int value)
{
    AppendRow({text1, text2}, value);
}

void ListView2::AddItems(const QList<Item> &items)
{
    // The rows are built apart from the tree and inserted in one call, which spares it an update
    // for each row.
    QList<QTreeWidgetItem *> rows;
    rows.reserve(items.size());
    for (const Item &i : items) {
        auto *row = new QTreeWidgetItem(QStringList {i.text1, i.text2});
        row->setData(0, Qt::UserRole, i.value);
        rows << row;
    }
    tree_->addTopLevelItems(rows);
}

void ListView2::RemoveItem(int index)
{
    // Taking the item passes its ownership to this call. A wrong index yields null, which delete
    // accepts.
    delete tree_->takeTopLevelItem(index);
}

void ListView2::SetItem(int index, const QString &text1, const QString &text2)
{
    if (QTreeWidgetItem *item = tree_->topLevelItem(index)) {
        item->setText(0, text1);
        item->setText(1, text2);
    }
}

void ListView2::SetValue(int index, int value)
{
    if (QTreeWidgetItem *item = tree_->topLevelItem(index)) {
        item->setData(0, Qt::UserRole, value);
    }
}

int ListView2::IndexOfText(const QString &text1) const
{
    for (int i = 0; i < Count(); ++i)
        if (TextAt(i) == text1) return i;
    return -1;
}

bool ListView2::HasMultipleSelection() const
{
    return tree_->selectionModel()->selectedRows().size() > 1;
}

int ListView2::GetSelected(QList<int> &out) const
{
    out.clear();
    for (const QModelIndex &row : tree_->selectionModel()->selectedRows()) out << row.row();
    // The selection model promises no row order. With ascending indexes a caller can remove rows
    // from the back without shifting those still to come.
    std::sort(out.begin(), out.end());
    return static_cast<int>(out.size());
}

void ListView2::SetCaption(const QString &text)
{
    // For the caption 23 pixels are set aside, and the integer division rounds the rest down to
    // whole rows. If rows were 20 high, a list of height 200 would use 160 of the remaining 177.
    caption_ = text;
    // Whole rows only: a last row cut in half would sit on the caption line.
    LayOutList((height() - 23) / kRowHeight * kRowHeight);
    update();
}

void ListView2::paintEvent(QPaintEvent *event)
{
    // The base class fills the whole panel, so it has to paint before the caption.
    ListView::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter p(this);
    p.setFont(KitFont(kArial, 10));
    p.setPen(colour::Greyed);
    DrawTextAt(p, 12, height() - 16, caption_);
}

}  // namespace kit
