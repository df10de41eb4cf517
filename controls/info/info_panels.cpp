/*
 * Paints two read-only summaries, one of a word file and one of a single word with a play button.
 * Showing an item reads its header or record once, and painting then works from that stored copy.
 * The play button runs on two timers: a watcher ends its hover when the cursor leaves it, and a
 * single-shot timer releases it when the recording's length has passed.
 */
#include "info_panels.h"

#include <QMouseEvent>
#include <QPainter>

#include "data_root.h"
#include "draw_helpers.h"
#include "fonts.h"
#include "palette.h"
#include "resource_modules.h"
#include "sound/play_sound.h"
#include "word_files.h"
#include "words.h"

namespace kit {

namespace {

const QColor kValueColour(0, 0, 164);
const QColor kLabelColour(192, 192, 192);
// Play button cells: normal, hot, playing, no recording.
constexpr StateCells kPlayCells {0, 1, 2, 3};

QString FromU16(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

void DrawLabels(QPainter &p, const QColor &colour, std::initializer_list<std::pair<QPoint, const char *>> labels)
{
    p.setFont(KitFont(kArial, 12));
    p.setPen(colour);
    for (const auto &[at, text] : labels) DrawTextAt(p, at.x(), at.y(), QString::fromLatin1(text));
}

}  // namespace

QString WordFileCompletionText(const ListHeader &header, const TextMeasure &measure, int available)
{
    const QString full = QString::fromStdString(CompletionText(header));
    if (full.isEmpty()) return QStringLiteral("-");
    if (measure(full) <= available) return full;
    // Cuts at the first space, so "33% (1 completed)" becomes "33%". Without a space, indexOf
    // gives -1 and left returns the whole text.
    return full.left(full.indexOf(u' '));
}

WordFileInfoPanel::WordFileInfoPanel(QWidget *parent, int x, int y, int w, int h) : QWidget(parent)
{
    setObjectName(QStringLiteral("WordFileInfoWindowClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(x, y, w, h);
    show();
}

void WordFileInfoPanel::Reload()
{
    header_ = ListHeader {};
    const auto &ids = ListIds();
    // The range is tested before the index is used, as the registry may be shorter than the
    // position asked for.
    if (index_ >= 0 && index_ < static_cast<int>(ids.size()) &&
        ReadListHeader(ids[static_cast<std::size_t>(index_)], header_))
        return;
    // Cleared again so that nothing from a failed read is kept; the index of -1 makes the panel
    // paint labels only.
    header_ = ListHeader {};
    index_ = -1;
}

void WordFileInfoPanel::ShowWordFile(int registryIndex)
{
    index_ = registryIndex < 0 ? -1 : registryIndex;
    Reload();
    update();
}

void WordFileInfoPanel::SetState(int state, bool reload)
{
    // An unchanged state returns here, before any reload. Passing -1 keeps the state and gets past
    // this test, so it is the way to reload without a state change.
    if (state != -1 && state == state_) return;
    if (state != -1) state_ = state;
    if (reload) Reload();
    update();
}

void WordFileInfoPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool active = state_ != 0;
    DrawRoundedPanel(p, width(), height(), active);
    const bool shown = index_ >= 0;
    if (shown) {
        const QFont bold = KitFont(kArial, 12, true);
        const TextMeasure measure = MeasureWith(bold);
        QString name = FromU16(header_.Name());
        // Leaves 8 pixels free on the right, since the values start at x = 122.
        FitTextWithEllipsis(measure, width() - 130, name);
        p.setFont(bold);
        p.setPen(active ? kValueColour : colour::Greyed);
        DrawTextAt(p, 122, 8, name);
        DrawTextAt(p, 122, 24, QStringLiteral("%1 words").arg(header_.MemberCount));
        DrawTextAt(p, 122, 40, QStringLiteral("%1 words").arg(header_.WindowCount));
        DrawTextAt(p, 122, 56, WordFileCompletionText(header_, measure, width() - 5 - 122));
    }
    DrawLabels(p, (active && shown) ? kLabelColour : colour::Greyed,
               {{{10, 8}, "Word File Name:"},
                {{10, 24}, "Total Num. Words:"},
                {{10, 40}, "Learning List Size:"},
                {{10, 56}, "Percent Complete:"}});
}

WordInfoPanel::WordInfoPanel(QWidget *parent, int x, int y, int w, int h) : QWidget(parent), buttonHover_(this, 50)
{
    setObjectName(QStringLiteral("WordInfoWindowClass"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    play_ = [](int wordId) { return static_cast<int>(sound::PlayWordSoundInBackground(DataRoot(), wordId)); };
    // Narrows the watched area to the button, so moving elsewhere within the panel also ends the
    // hover.
    buttonHover_.inside = [this](QPoint local) { return PlayRect().contains(local); };
    buttonHover_.onLeave = [this] {
        button_.EndHover();
        update();
    };
    playing_.setSingleShot(true);
    QObject::connect(&playing_, &QTimer::timeout, [this] {
        button_.EndHold();
        update();
    });
    // Stays disabled until ShowWord brings a word that has a recording.
    button_.Enable(false);
    setGeometry(x, y, w, h);
    show();
}

QRect WordInfoPanel::PlayRect() const
{
    // Both corners are included, which gives 18 x 14 pixels, the size of the cell painted there.
    return QRect(QPoint(width() - 25, 5), QPoint(width() - 8, 18));
}

void WordInfoPanel::ShowWord(int wordId)
{
    // The timers belong to the previous word. If left running, its end would release the button
    // while the new word's recording plays.
    playing_.stop();
    buttonHover_.Stop();
    shown_ = wordId >= 0;
    record_ = shown_ ? ReadWord(wordId) : WordRecord {};
    button_.EndHold();
    button_.Enable(shown_ && record_.HasSound);
    update();
}

void WordInfoPanel::SetState(int state)
{
    if (state == state_) return;
    state_ = state;
    update();
}

void WordInfoPanel::SetLinkedHover(std::function<void(int)> onHover, int value)
{
    linkedHover_ = std::move(onHover);
    linkedValue_ = value;
}

QImage WordInfoPanel::Strip() const
{
    QImage strip(150, 18, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    for (int i = 0; i < 5; ++i) {
        const bool done = shown_ && record_.ExerciseDone[static_cast<std::size_t>(i)] != 0;
        // A word without a recording has its listening segment greyed like a finished one, so the
        // colours mark only what can still be done.
        const bool noRecording = i == DoneListening && shown_ && !record_.HasSound;
        const QColor fill = (done || noRecording || !shown_) ? Grey(235) : ExerciseColour(i);
        // The segments start at 2, 31, 60, 89 and 118; the last is one pixel wider and ends at
        // 147.
        p.fillRect(QRect(2 + 29 * i, 2, i == 4 ? 30 : 29, 14), fill);
    }
    p.setRenderHint(QPainter::Antialiasing);
    if (shown_ && !record_.HasSound) {
        p.setPen(QPen(QColor(210, 210, 250), 2));
        p.drawLine(QPointF(66, 5), QPointF(82, 12));
        p.drawLine(QPointF(66, 12), QPointF(82, 5));
    }
    p.setPen(Grey(128));
    p.setBrush(Qt::NoBrush);
    // Half-pixel coordinates put the one-pixel outline exactly on whole pixels, which keeps it
    // sharp under antialiasing.
    p.drawRoundedRect(QRectF(1.5, 1.5, 147, 15), 3.5, 3.5);
    return strip;
}

void WordInfoPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool active = state_ != 0;
    DrawRoundedPanel(p, width(), height(), active);
    if (shown_) {
        QString word = FromU16(record_.WordText());
        QString meaning = FromU16(record_.MeaningText());
        const QFont wordFont = KitFont(kArial, 14, true), meaningFont = KitFont(kArial, 12, true);
        FitTextWithEllipsis(MeasureWith(wordFont), width() - 98, word);
        FitTextWithEllipsis(MeasureWith(meaningFont), width() - 90, meaning);
        p.setPen(active ? colour::Text : colour::Greyed);
        p.setFont(wordFont);
        DrawTextAt(p, 68, 4, word);
        p.setFont(meaningFont);
        DrawTextAt(p, 68, 24, meaning);
    }
    DrawLabels(p, active ? kLabelColour : colour::Greyed,
               {{{10, 6}, "Word:"}, {{10, 24}, "Meaning:"}, {{10, 44}, "Incomplete Exercises:"}});
    p.drawImage(13, 63, Strip());
    // Cells are 18 wide but 19 apart, so cell 2 starts at x = 38.
    Blit(p, PlayRect().left(), PlayRect().top(), VexilBitmap(511), CellOf(button_.State(), kPlayCells) * 19, 0, 18, 14);
}

void WordInfoPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (linkedHover_) linkedHover_(linkedValue_);
    // The position is tested first, so that Enter changes the button only when the cursor is over
    // it.
    if (PlayRect().contains(event->position().toPoint()) && button_.Enter()) {
        update();
        buttonHover_.Start();
    }
}

void WordInfoPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !PlayRect().contains(event->position().toPoint())) return;
    if (!button_.TakesInput()) return;
    const int length = play_ ? play_(record_.WordId) : -1;
    // A negative length means nothing plays, and the button is left unpressed.
    if (length < 0) return;
    button_.Hold();
    update();
    // The timer wants milliseconds: a length of 150 is 1.5 seconds, or 1500.
    playing_.start(length * 10);  // hundredths of a second
}

}  // namespace kit
