/*
 * Shows a topic's title and body in a rounded panel, copying both out of the program-wide
 * instruction texts when the topic changes, so that painting needs only the panel's own members.
 */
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
    // While the panel is inactive the id is dropped, not remembered, so the topic has to be asked
    // for again afterwards.
    if (id == topic_ || !active_) return;
    topic_ = id;
    const InstructionTexts &texts = LoadedInstructions();
    // Topic 7 takes its title from key 700 and its body from key 701.
    if (auto title = texts.Text(id * 100)) title_ = *title;
    if (auto body = texts.Text(id * 100 + 1)) body_ = *body;
    update();
}

void InstructionsPanel::SetActive(int state)
{
    if (ApplyActiveState(active_, state)) update();
}

void InstructionsPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DrawRoundedPanel(p, width(), height(), active_);
    // Until a first topic is accepted only the empty panel is drawn.
    if (topic_ == -1) return;
    p.setFont(KitFont(kArial, 11));
    p.setPen(active_ ? Grey(128) : colour::Greyed);
    DrawTextAt(p, 10, 8, title_);
    p.setPen(active_ ? Grey(168) : colour::Greyed);
    p.drawText(QRect(10, 25, width() - 20, height() - 30), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, body_);
}

}  // namespace kit
