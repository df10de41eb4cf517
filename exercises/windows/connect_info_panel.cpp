/*
 * Paints the labels and values that describe a running connect exercise. The panel keeps no copy
 * of what it shows: each repaint reads the engine again through the reference taken in the
 * constructor, so a change becomes visible only once something calls update(). The engine must
 * still exist at the last repaint.
 */
#include "connect_info_panel.h"

#include "connect_engine.h"
#include "draw_helpers.h"
#include "frame_box.h"
#include "panel_text.h"
#include "score_line.h"

#include <QPainter>

namespace exercises {

namespace {
constexpr QColor FinishedRed = kit::FromColorRef(0x3232FF);
constexpr int ValueX = 180;
}  // namespace

ConnectInfoPanel::ConnectInfoPanel(QWidget *parent, const ConnectEngine &engine) : QWidget(parent), engine_(engine)
{
    setObjectName(QStringLiteral("CE_Info"));
    // Qt then skips erasing the widget before paintEvent, so the paint code has to cover the area
    // itself; that is why the background comes first, over the full width and height.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(30, 286, 263, 127);
    new kit::FrameBox(this, 0, 0, 263, 127);
}

void ConnectInfoPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    kit::DrawLinedBackground(p, 0, 0, width(), height(), true);
    DrawPanelText(p, 14, 10, QStringLiteral("List Name:"), ink::Label);
    DrawPanelText(p, 14, 26,
                  engine_.WindowEnabled() ? QStringLiteral("Learning Window Words:")
                                          : QStringLiteral("Number of Words in List:"),
                  ink::Label);
    DrawPanelText(p, 14, 46, QStringLiteral("Number of Word Groups:"), ink::Label);
    DrawPanelText(p, 14, 62, QStringLiteral("Current Word Group:"), ink::Label);
    DrawPanelText(p, 14, 82, QStringLiteral("Score (%) Correct:"), ink::Label);
    DrawPanelText(p, 14, 102, QStringLiteral("Learning Window:"), ink::Label);

    const QString name = QuotedName(engine_.WordFile().header.Name(), 180);
    const int nameWidth = PanelTextWidth(name);
    // Wide names are aligned right to end at x 248, narrow ones start at 165: a width of 100 gives
    // 148, a width of 60 gives 165.
    DrawPanelText(p, nameWidth >= 73 ? 248 - nameWidth : 165, 10, name, ink::Navy);
    DrawPanelText(p, ValueX, 26, QString::number(engine_.WordCount()), ink::Navy);
    DrawPanelText(p, ValueX, 46, QString::number(engine_.GroupCount()), ink::Navy);
    // CurrentGroup() counts from zero, hence the + 1 for display.
    if (engine_.AllGroupsDone())
        DrawPanelText(p, ValueX, 62, QStringLiteral("Finished"), FinishedRed);
    else
        DrawPanelText(p, ValueX, 62, QString::number(engine_.CurrentGroup() + 1), ink::Blue);
    const QString score = QString::fromStdString(ScoreLine(engine_.CorrectCount(), engine_.AttemptedWords()));
    const int scoreWidth = PanelTextWidth(score);
    // The two cases meet at width 56, where 236 - 56 equals ValueX. A wider score moves left so
    // that it still ends at 236; a width of 70 gives 166.
    DrawPanelText(p, scoreWidth >= 56 ? 236 - scoreWidth : ValueX, 82, score, ink::Blue);
    DrawPanelText(p, ValueX, 102, engine_.WindowEnabled() ? QStringLiteral("ON") : QStringLiteral("OFF"), ink::Navy);
}

}  // namespace exercises
