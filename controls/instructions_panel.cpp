#include "instructions_panel.h"

#include <QPainter>

#include "draw_helpers.h"
#include "fonts.h"
#include "instruction_texts.h"
#include "palette.h"

namespace kit {

InstructionsPanel::InstructionsPanel(QWidget *owner, int x, int y, int w, int h) : QWidget(owner)
{
    setObjectName(QStringLiteral("InstructionsWindowClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(x, y, w, h);
    show();
}

void InstructionsPanel::ShowTopic(int id)
{
    if (id == topic_ || !active_) return;
    topic_ = id;
    const InstructionTexts &texts = LoadedInstructions();
    if (auto title = texts.Text(id * 100)) title_ = *title;
    if (auto body = texts.Text(id * 100 + 1)) body_ = *body;
    update();
}

void InstructionsPanel::SetActive(int state)
{
    const bool active = state != 0;
    if (state != -1 && active == active_) return;
    if (state != -1) active_ = active;
    update();
}

void InstructionsPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawLinedBackground(p, 0, 0, width(), height(), active_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(active_ ? colour::PanelBorderActive : colour::Greyed);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 10, 10);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (topic_ == -1) return;
    p.setFont(KitFont(kArial, 11));
    p.setPen(active_ ? Grey(128) : colour::Greyed);
    DrawTextAt(p, 10, 8, title_);
    p.setPen(active_ ? Grey(168) : colour::Greyed);
    p.drawText(QRect(10, 25, width() - 20, height() - 30), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, body_);
}

}  // namespace kit
