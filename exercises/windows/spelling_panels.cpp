/*
 * Draws three views of one SpellingEngine: the field with the typed text and its caret, the two
 * feedback lines, and the panel of list facts and score. Each widget holds a const reference to
 * the engine, which must outlive it, and keeps no copy of the engine's state. Text, colours and
 * counts are read again at every paint, so after the engine changes the owner has to ask for a
 * repaint: Refresh for the typing field, update for the other two. The typing field adds only its
 * blink timer and a callback that tells the owner of a mouse press.
 */
#include "spelling_panels.h"

#include "draw_helpers.h"
#include "fonts.h"
#include "frame_box.h"
#include "painted_panel.h"
#include "panel_text.h"
#include "score_line.h"
#include "spelling_engine.h"
#include "text_fit.h"

#include <QFontMetrics>
#include <algorithm>
#include <QPainter>

namespace exercises {

namespace {

constexpr int FieldTextX = 10;
constexpr int FieldWidth = 400;

QFont FieldFont(int pixelSize)
{
    return kit::KitFont(kit::kArial, pixelSize, true);
}

// Where the field's text goes: a text too wide for the field is drawn at half height, centred
// in the field's height, and scrolled left when even that is too wide, so its end and the
// caret after it stay in sight.
struct FieldText {
    int pixelSize, x, y, width;
};

// The caller must draw with the returned pixelSize, because x, y and width were measured for that
// size. At 38 the text starts at x 10 and y 0. A text still 460 wide at size 19 gets x = 10 - 60 =
// -50, so it ends at 410, the same right limit as a text that just fits. A half-size text no wider
// than 400 keeps x at 10, since max stops the shift from going negative.
FieldText LayOutField(const QString &text, int fieldHeight)
{
    const int full = QFontMetrics(FieldFont(38)).horizontalAdvance(text);
    if (full <= FieldWidth) return {38, FieldTextX, 0, full};
    const QFontMetrics half(FieldFont(19));
    const int width = half.horizontalAdvance(text);
    return {19, FieldTextX - std::max(0, width - FieldWidth), (fieldHeight - half.height()) / 2, width};
}

}  // namespace

SpellingTypingField::SpellingTypingField(QWidget *parent, const SpellingEngine &engine, std::function<void()> clicked)
    : QWidget(parent), engine_(engine), clicked_(std::move(clicked))
{
    setObjectName(QStringLiteral("SpellingExercise_Edit"));
    // With this attribute Qt does not clear the background before a paint, so paintEvent has to
    // cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(20, 140, 420, 50);
    blink_.setInterval(500);
    // The flag goes on toggling while the engine wants no caret; CaretVisible combines the two, so
    // nothing has to stop or restart the timer when the engine's state changes.
    connect(&blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        update();
    });
    blink_.start();
}

// Starting a QTimer that is already running restarts its interval, so the caret stays lit for a
// full 500 ms after each change and does not vanish in the middle of typing.
void SpellingTypingField::Refresh()
{
    caretOn_ = true;
    blink_.start();
    update();
}

bool SpellingTypingField::CaretWanted() const
{
    return engine_.CaretShown();
}

// Lays the text out by the same function as paintEvent, so the caret follows the drawn text's end
// at either size. It is one pixel wide and 40 high; with the widest layout it stands at x 410,
// inside the 420 pixel field.
QRect SpellingTypingField::CaretRect() const
{
    const FieldText laid = LayOutField(QString::fromStdU16String(engine_.FieldText()), height());
    return QRect(laid.x + laid.width, 5, 1, 40);
}

void SpellingTypingField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    kit::DrawPanelFrame(p, width(), height(), true);
    const QString text = QString::fromStdU16String(engine_.FieldText());
    const FieldText laid = LayOutField(text, height());
    p.setClipRect(rect().adjusted(2, 2, -2, -2));  // a scrolled text stays inside the frame
    p.setFont(FieldFont(laid.pixelSize));
    p.setPen(ink::MidBlue);
    kit::DrawTextAt(p, laid.x, laid.y, text);
    if (CaretVisible()) p.fillRect(CaretRect(), Qt::black);
}

void SpellingTypingField::mousePressEvent(QMouseEvent *)
{
    // An empty std::function throws when called, so a field made without a callback simply ignores
    // the press.
    if (clicked_) clicked_();
}

SpellingFeedbackLine::SpellingFeedbackLine(QWidget *parent, const SpellingEngine &engine)
    : QWidget(parent), engine_(engine)
{
    setObjectName(QStringLiteral("SpellingExercise_Feedback"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(23, 104, 375, 30);
}

// Every path returns exactly two strings, an empty one where there is nothing to say, because
// paintEvent indexes both without checking. A new state needs its own case here, or it falls
// through to two empty lines.
QStringList SpellingFeedbackLine::Lines() const
{
    switch (engine_.State()) {
    case SpellingState::Unanswered:
        return {QStringLiteral("Type the matching German word."), QStringLiteral("Press 'Enter' to check answer.")};
    case SpellingState::Wrong: return {QStringLiteral("Incorrect... try again."), QString()};
    case SpellingState::Correct:
        return {QStringLiteral("Correct!"), engine_.Autoprogress()
                                                ? QStringLiteral("Autoprogressing in %1 seconds.")
                                                      .arg(kit::FormatSecondsTenths(SpellingEngine::AutoprogressMs))
                                                : QStringLiteral("Click 'Next' to proceed.")};
    case SpellingState::Complete: return {QStringLiteral("Correct!"), QStringLiteral("Learning List Complete.")};
    case SpellingState::AnswerShown: return {QStringLiteral("Click 'Next' to proceed."), QString()};
    case SpellingState::AnswerShownLast: return {QStringLiteral("Learning List Completed."), QString()};
    }
    return {QString(), QString()};
}

void SpellingFeedbackLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    kit::DrawLinedBackground(p, 0, 0, width(), height(), true);
    const QStringList lines = Lines();
    // Both lines start dark blue and the switch overrides only what differs: Wrong, Correct and
    // Complete recolour the first line alone, Unanswered recolours both, and the answer-shown
    // states keep the default.
    QColor first = ink::DarkBlue, second = ink::DarkBlue;
    switch (engine_.State()) {
    case SpellingState::Unanswered: first = second = ink::Label; break;
    case SpellingState::Wrong: first = ink::Red; break;
    case SpellingState::Correct:
    case SpellingState::Complete: first = ink::Blue; break;
    default: break;
    }
    DrawPanelText(p, 0, 0, lines[0], first);
    DrawPanelText(p, 0, 16, lines[1], second);
}

SpellingInfoPanel::SpellingInfoPanel(QWidget *parent, const SpellingEngine &engine) : QWidget(parent), engine_(engine)
{
    setObjectName(QStringLiteral("SpellingExercise_Info"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(23, 424, 420, 107);
    new kit::FrameBox(this, 0, 0, 420, 107);
}

// With 20 original words and 3 repeats this gives "20 + 3 repeats"; without repeats it gives just
// "20".
QString SpellingInfoPanel::WordCountText() const
{
    if (engine_.RepeatCount() == 0) return QString::number(engine_.OriginalCount());
    return QStringLiteral("%1 + %2 repeats").arg(engine_.OriginalCount()).arg(engine_.RepeatCount());
}

QString SpellingInfoPanel::ScoreText() const
{
    return QString::fromStdString(ScoreLine(engine_.CorrectCount(), engine_.Attempted()));
}

void SpellingInfoPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    kit::DrawLinedBackground(p, 0, 0, width(), height(), true);
    // Shifts all the text below by (6, 10), so the positions that follow are relative to that
    // point and not to the panel's corner.
    p.translate(6, 10);
    DrawPanelText(p, 8, 0, QStringLiteral("List Name:"), ink::Label);
    DrawPanelText(p, 8, 16, QStringLiteral("Words to be tested:"), ink::Label);
    DrawPanelText(p, 8, 32, QStringLiteral("Current Word Number:"), ink::Label);
    DrawPanelText(p, 8, 52, QStringLiteral("Score (%) Correct:"), ink::Label);
    DrawPanelText(p, 8, 72, QStringLiteral("Exercise Mode:"), ink::Label);

    const QString name = QuotedName(engine_.WordFile().header.Name(), 200);
    const int nameWidth = PanelTextWidth(name);
    // A short name starts in the value column at 165. From a width of 230 on, it is set to end at
    // 400 instead: a name 250 wide starts at 150, moving left towards its label rather than past
    // the right edge.
    DrawPanelText(p, nameWidth >= 230 ? 400 - nameWidth : 165, 0, name, ink::Navy);
    DrawPanelText(p, 170, 16, WordCountText(), ink::Navy);
    // The engine's index counts from 0, the number shown from 1.
    DrawPanelText(p, 170, 32, QString::number(engine_.CurrentIndex() + 1), ink::Blue);
    const QString score = ScoreText();
    const int scoreWidth = PanelTextWidth(score);
    DrawPanelText(p, scoreWidth + 188 > 420 ? scoreWidth - 84 : 170, 52, score, ink::Blue);
    DrawPanelText(p, 170, 72, engine_.TrainingMode() ? QStringLiteral("Training Mode") : QStringLiteral("Test Mode"),
                  ink::Navy);
}

}  // namespace exercises
