/*
 * Shows a fixed-size progress box centred on its owner during a blocking operation. The caller
 * creates it with the total, calls SetProgress as work advances and destroys it at the end; each
 * step calls PumpMessages, as the busy caller does not return to the event loop meanwhile.
 */
#include "progress_dialogue.h"

#include <QPainter>

#include "caption_bar.h"
#include "draw_helpers.h"
#include "kit_env.h"
#include "palette.h"

namespace kit {

ProgressDialogue::ProgressDialogue(QWidget *owner, const QString &text, int total)
    : QWidget(owner), text_(text), total_(total < 1 ? 1 : total)
{
    setObjectName(QStringLiteral("PWClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(290, 125);
    if (owner) move((owner->width() - 290) / 2, (owner->height() - 125) / 2);
    caption_ = std::make_unique<CaptionBar>(this, 290, QStringLiteral("Progress Dialogue"), false);
    // Hover and drag like any caption; a long import must not be cancelled by its close box.
    caption_->WatchOwner();
    show();
    raise();
    PumpMessages();
}

ProgressDialogue::~ProgressDialogue()
{
    hide();
    PumpMessages();
}

void ProgressDialogue::SetProgress(int done)
{
    // Widened before multiplying so that a large count cannot overflow int; total_ is at least 1,
    // so the division is defined. With a total of 3, done = 1 gives 33.
    const long long value = static_cast<long long>(done) * 100 / total_;
    percent_ = static_cast<int>(std::clamp<long long>(value, 0, 100));
    raise();
    update();
    PumpMessages();
}

void ProgressDialogue::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    caption_->Paint(p);
    DrawLinedBackground(p, 2, 20, 288, 103, true);
    DrawStyledText(p, 20, 36, text_, 12, 2, true);
    const QRect bar = BarRect();
    p.fillRect(bar, Qt::white);
    DrawOutline(p, bar, Grey(192));
    // Two pixels stay free on each side: 244 of the 248 can fill, so 50 percent draws 122.
    const int filled = (bar.width() - 4) * percent_ / 100;
    p.fillRect(QRect(bar.left() + 2, bar.top() + 2, filled, bar.height() - 4), Grey(192));
    DrawWindowFrame(p, width(), height(), false);
}

}  // namespace kit
