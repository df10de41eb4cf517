/*
 * Shows one line of text in a small borderless window sized to fit it. The constructor measures
 * the text and places the window near the cursor, and painting repeats the same font and margins.
 */
#include "explain_popup.h"

#include <QFontMetrics>
#include <QPainter>

#include "draw_helpers.h"
#include "fonts.h"
#include "hover_rules.h"
#include "kit_env.h"
#include "palette.h"

namespace kit {

ExplainPopup::ExplainPopup(const QString &text, const QColor &background, QPoint cursor, bool clampToCursor,
                           const QString &name)
    : QWidget(MainWindow(), Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), text_(text),
      background_(background)
{
    setObjectName(name);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Closing also deletes the popup, so a plain pointer to it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    const QFontMetrics metrics(KitFont(kArial, 11));
    textSize_ = QSize(metrics.horizontalAdvance(text_), metrics.height());
    // Leaves 5 px at the sides and 2 px above and below, matching the (5, 2) text origin in
    // paintEvent.
    setFixedSize(textSize_.width() + 10, textSize_.height() + 4);
    move(ExplainPopupPosition(cursor, textSize_, clampToCursor));
}

void ExplainPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), background_);
    p.setFont(KitFont(kArial, 11));
    p.setPen(colour::Text);
    DrawTextAt(p, 5, 2, text_);
    DrawOutline(p, rect(), Qt::black);
}

}  // namespace kit
