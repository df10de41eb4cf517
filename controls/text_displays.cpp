/*
 * Draws text in framed or lined boxes, from single captions to a group of pieces that behaves as
 * one link. The setters store their values and request a repaint; fonts, line breaks and positions
 * are worked out again at each paint, so a resize needs no extra step. The link control also
 * tracks the cursor and reports entering, leaving and left button events to its owner through a
 * callback. A pointer shared by these link controls ensures that the old one reports its leave
 * before a new one reports its entry.
 */
#include "text_displays.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "draw_helpers.h"
#include "fonts.h"
#include "kit_env.h"
#include "palette.h"
#include "text_fit.h"

namespace kit {

DescriptionDisplay::DescriptionDisplay(QWidget *owner, int x, int y, int w, int h, const QString &text, int wordType,
                                       const QString &customType)
    : QWidget(owner), text_(text), customType_(customType), wordType_(wordType)
{
    setObjectName(QStringLiteral("DescriptionDisplayClass"));
    // Qt does not clear the background of such a widget, so covering the whole area is left to
    // paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(x, y, w, h);
    show();
}

void DescriptionDisplay::SetText(const QString &text, int wordType, const QString &customType)
{
    text_ = text;
    wordType_ = wordType;
    customType_ = customType;
    update();
}

QString DescriptionDisplay::TypeLabel(int wordType, const QString &customType)
{
    static const char *names[] = {"Verb", "Noun", "Adjective", "Other"};
    // A type outside 0 to 3, such as the default -1, gives an empty string, and paintEvent then
    // draws no label.
    if (wordType < 0 || wordType > 3) return {};
    // The custom text counts for type 3 alone: with "Phrase", type 3 gives "(Phrase)" but type 1
    // still gives "(Noun)".
    const QString name = (wordType == 3 && !customType.isEmpty()) ? customType : QString::fromLatin1(names[wordType]);
    return u'(' + name + u')';
}

void DescriptionDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawPanelFrame(p, width(), height(), false);
    p.setFont(KitFont(kShellDlg, 14));
    p.setPen(colour::Hover);
    // The text starts 8 pixels from the left and ends 23 before the right edge: a box 300 wide
    // leaves 269 for each line.
    p.drawText(QRect(8, 5, width() - 23 - 8, height() - 10), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
    const QString type = TypeLabel(wordType_, customType_);
    if (!type.isEmpty()) {
        p.setFont(KitFont(kShellDlg, 10));
        p.setPen(QColor(90, 0, 0));
        // Right-aligned with a margin of 8: a label 40 pixels wide in a box of 300 starts at x =
        // 252.
        DrawTextAt(p, width() - p.fontMetrics().horizontalAdvance(type) - 8, 7, type);
    }
}

UnicodeDisplay::UnicodeDisplay(QWidget *owner, int x, int y, int w, int h, const QString &text, bool bold, int textY,
                               int fontReduction)
    : QWidget(owner), text_(text), bold_(bold), textY_(textY), reduction_(fontReduction), face_(kArial)
{
    setObjectName(QStringLiteral("UnicodeDisplayClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setGeometry(x, y, w, h);
    show();
}

void UnicodeDisplay::SetText(const QString &text)
{
    text_ = text;
    update();
}

void UnicodeDisplay::SetColour(const QColor &colour)
{
    colour_ = colour;
    update();
}

void UnicodeDisplay::SetFace(const QString &face)
{
    face_ = face;
    update();
}

// Tries three layouts in turn: one line in the large font, one line in a font of about half the
// size, then two lines in that smaller font. Empty text returns no lines, which paintEvent takes
// as a sign to draw just the frame.
UnicodeDisplay::Layout UnicodeDisplay::ComputeLayout() const
{
    Layout layout;
    if (text_.isEmpty()) return layout;
    const int w = width(), h = height();
    layout.pixelSize = h - reduction_;
    // Measured with the same face, size and weight that paintEvent draws with. If the two
    // differed, text judged to fit could run over the edge.
    QFontMetrics metrics(KitFont(face_, layout.pixelSize, bold_));
    if (metrics.horizontalAdvance(text_) <= w - 10) {
        layout.lines << text_;
        // textY_ applies to this layout alone; the smaller ones set their own height.
        layout.positions << QPoint(w / 50 + 3, textY_);
        return layout;
    }
    // With h = 40 and a reduction of 10 the first size is 30 and this one 30 / 2 - 40 / 20 = 13.
    // The left inset below is then 40 / 10 + 3 = 7.
    layout.pixelSize = (h - reduction_) / 2 - h / 20;
    const QFont smaller = KitFont(face_, layout.pixelSize, bold_);
    metrics = QFontMetrics(smaller);
    const int x = h / 10 + 3;
    if (metrics.horizontalAdvance(text_) <= w - 10) {
        layout.lines << text_;
        layout.positions << QPoint(x, 3);
        return layout;
    }
    int scanned = 0, blank = -1;
    // Counts the leading characters that fit, up to 30, and remembers the last blank among them.
    while (scanned < 30 && scanned < text_.size() && metrics.horizontalAdvance(text_.left(scanned + 1)) < w - 10) {
        if (text_.at(scanned) == u' ') blank = scanned;
        ++scanned;
    }
    // Breaks at the last blank, which is dropped: if 11 characters of "der lange Weg" fit, the
    // blank at 9 gives "der lange" and "Weg". A blank at 0 is ignored, as it would leave the first
    // line empty. Without a usable blank the word is cut where the scan ended, after at least one
    // character, so a very narrow box still gets a first line.
    const int cut = blank > 0 ? blank : std::max(1, scanned);
    QString rest = text_.mid(blank > 0 ? cut + 1 : cut);
    FitTextWithEllipsis(MeasureWith(smaller), w - 10, rest);
    // Two lines of the smaller font, centred in the box.
    const int lineHeight = metrics.height();
    const int top = std::max(1, (h - 2 * lineHeight) / 2);
    layout.lines << text_.left(cut) << rest;
    layout.positions << QPoint(x, top) << QPoint(x, top + lineHeight);
    return layout;
}

void UnicodeDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawPanelFrame(p, width(), height(), false);
    const Layout layout = ComputeLayout();
    if (layout.lines.isEmpty()) return;
    p.setFont(KitFont(face_, layout.pixelSize, bold_));
    p.setPen(colour_);
    for (int i = 0; i < layout.lines.size(); ++i)
        DrawTextAt(p, layout.positions[i].x(), layout.positions[i].y(), layout.lines[i]);
}

void UnicodeDisplay::mouseMoveEvent(QMouseEvent *)
{
    instructions_.Show();
}

UnicodeDisplayMulti::UnicodeDisplayMulti(QWidget *owner, int x, int y, int w, int h, const QString &text, int fontSize)
    : QWidget(owner), text_(text), fontSize_(fontSize)
{
    setObjectName(QStringLiteral("UnicodeDisplay_MultiClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(x, y, w, h);
    show();
}

void UnicodeDisplayMulti::SetText(const QString &text)
{
    text_ = text;
    update();
}

void UnicodeDisplayMulti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawPanelFrame(p, width(), height(), false);
    p.setFont(KitFont(kArial, fontSize_));
    p.setPen(colour::Hover);
    p.drawText(QRect(5, 5, width() - 15, height() - 15), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
}

namespace {
// The link under the cursor, shared by all MultiTextControl objects. QPointer turns null by itself
// when that control is destroyed.
QPointer<MultiTextControl> hoveredMultiText;
}

MultiTextControl::MultiTextControl(QWidget *owner, int x, int y, int w, int h, const QList<Piece> &pieces,
                                   EventCallback onEvent, int userValue)
    : QWidget(owner), pieces_(pieces), onEvent_(std::move(onEvent)), userValue_(userValue), leave_(this, kHoverPollMs)
{
    setObjectName(QStringLiteral("MTCW"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Shortens the control's own copy; the caller's list stays as it was.
    for (Piece &piece : pieces_) piece.text = piece.text.left(59);
    leave_.onLeave = [this] { EndHover(); };
    setGeometry(x, y, w, h);
    show();
}

void MultiTextControl::Enable(bool enabled)
{
    enabled_ = enabled;
    update();
}

void MultiTextControl::EndHover()
{
    leave_.Stop();
    // Returns without an event if no hover was active, so the leave is reported once, whether the
    // watcher or another link notices it first.
    if (!press_.EndHover()) return;
    if (hoveredMultiText == this) hoveredMultiText = nullptr;
    if (onEvent_) onEvent_(0, userValue_);
    update();
}

void MultiTextControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawLinedBackground(p, 0, 0, width(), height() + 1, true);
    // The hover can outlast Enable(false), so enabled_ is tested as well to keep a disabled link
    // from looking active.
    const bool hot = IsHovered() && enabled_;
    p.setFont(KitFont(kArial, 12, false, hot));
    p.setPen(!enabled_ ? colour::Shadow : (hot ? colour::Hover : colour::Text));
    for (const Piece &piece : pieces_) DrawTextAt(p, piece.position.x(), piece.position.y(), piece.text);
}

void MultiTextControl::mouseMoveEvent(QMouseEvent *)
{
    // Enter() succeeds on the way in and not on later moves, so the owner gets one event 1 per
    // visit.
    if (!enabled_ || locked_ || !press_.Enter()) return;
    update();
    // The other link's watcher may not have noticed the leave yet. Ending its hover first gives
    // its owner event 0 before this link sends event 1.
    if (hoveredMultiText && hoveredMultiText != this) hoveredMultiText->EndHover();
    hoveredMultiText = this;
    leave_.Start();
    if (onEvent_) onEvent_(1, userValue_);
}

void MultiTextControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) return;
    // A refused press beeps and sends no event.
    if (!enabled_ || locked_) {
        Beep();
        return;
    }
    if (onEvent_) onEvent_(2, userValue_);
}

void MultiTextControl::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that took the press, so event 3 can arrive with the
    // cursor already outside.
    if (event->button() == Qt::LeftButton && enabled_ && !locked_ && onEvent_) onEvent_(3, userValue_);
}

}  // namespace kit
