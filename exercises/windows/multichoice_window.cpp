/*
 * Runs the three multiple-choice exercises in one window class, with the differences held in a
 * layout table and in switches on the kind. The engine holds the question, the answer state and
 * the score; clicks and the autoprogress timer go to the engine first, and Refresh then brings the
 * controls in line with it. Begin must pass the engine's start checks before any control is built.
 * Each kind has its own slot, so one window per kind can be open at a time.
 */
#include "multichoice_window.h"

#include "button.h"
#include "choice_area.h"
#include "data_root.h"
#include "draw_helpers.h"
#include "fonts.h"
#include "frame_box.h"
#include "frame_window.h"
#include "kit_env.h"
#include "message_box.h"
#include "multichoice_options.h"
#include "multichoice_options_window.h"
#include "multichoice_text.h"
#include "painted_panel.h"
#include "panel_text.h"
#include "palette.h"
#include "recorder_control.h"
#include "recorder_options.h"
#include "speaker_button.h"
#include "play_sound.h"
#include "store.h"
#include "text_displays.h"

#include <QPainter>

namespace exercises {

namespace {

// Holds the positions and texts that differ between the kinds. The coordinates are relative to the
// exercise window, except area, which is relative to the choice frame, and the panels' own drawing
// positions are not part of it.
struct Layout {
    const char *className;
    const char *title;
    QSize size;
    QPoint feedback;
    QPoint frame;
    QPoint area;
    int answerButtonsY;  // "Show Answer" and "Next"
    QRect info;
    int bottomButtonsY;  // "Multichoice Options", "Next Exercise", "Close"
    const char *showAnswerExplanation;
    const char *optionsExplanation;
};

const Layout &LayoutOf(MultichoiceKind kind)
{
    // The kind's numeric value is the index, so the entries must stay in the order of the enum. A
    // new kind needs an entry here and a larger array in Slot.
    static const Layout layouts[] = {
        {"MCE",
         "Multiple Choice (English)",
         {400, 537},
         {23, 104},
         {50, 140},
         {15, 7},
         336,
         {53, 370, 300, 107},
         504,
         "Click to show the answer.",
         "Configure Multiple choice Exercise Options"},
        {"MCK",
         "Multiple Choice (German)",
         {400, 539},
         {23, 104},
         {50, 140},
         {15, 9},
         336,
         {53, 372, 300, 111},
         506,
         "Click to show answer.",
         "Configure the Multiple choice exercise options"},
        {"LIS",
         "Listening Multiple Choice",
         {400, 515},
         {23, 84},
         {50, 122},
         {15, 9},
         318,
         {53, 352, 300, 107},
         482,
         "Click to show answer.",
         "Configure Multiple choice Exercise Options"},
    };
    return layouts[static_cast<int>(kind)];
}

ChoiceAreaLook AreaLook(MultichoiceKind kind)
{
    const QString prefix = QString::fromLatin1(LayoutOf(kind).className);
    switch (kind) {
    case MultichoiceKind::MCE:
        return {prefix, kit::KitFont(kit::kArial, 25, true), 237, kit::KitFont(kit::kArial, 19, true), 10, 247, 30, 33};
    case MultichoiceKind::MCK:
        return {prefix, kit::KitFont(kit::kTahoma, 25), 227, kit::KitFont(kit::kTahoma, 19), 13, 249, 35, 31};
    case MultichoiceKind::LIS: break;
    }
    // Listening leaves the switch by break and ends here, so the function returns a value on every
    // path.
    return {prefix, kit::KitFont(kit::kTahoma, 24), 227, kit::KitFont(kit::kTahoma, 19), 13, 249, 34, 31};
}

QPointer<MultichoiceWindow> &Slot(MultichoiceKind kind)
{
    static QPointer<MultichoiceWindow> windows[3];
    return windows[static_cast<int>(kind)];
}

// The options window numbers the kinds in its own way: German is 1, English is 2 and listening is
// 3. A plain cast of the enum would not do, since the layout table has English first.
int OptionsWindowKind(MultichoiceKind kind)
{
    switch (kind) {
    case MultichoiceKind::MCK: return 1;
    case MultichoiceKind::MCE: return 2;
    case MultichoiceKind::LIS: break;
    }
    return 3;
}

// Gives the engine its ways to act on the outside: show a message, play a sound, and start or stop
// the autoprogress timer. The timer is captured by reference and the window by pointer, so both
// must live as long as the engine may call these.
MultichoiceEngine::Effects EffectsFor(MultichoiceWindow *window, QTimer &autoprogress)
{
    return {[window](const std::string &text, int slot) {
                // While the window is not yet visible, as during the start checks, the main window
                // is the message's parent. A slot of 0 or more selects the message box with a
                // "don't show" choice; a negative slot gives a plain OK box.
                kit::MyMessageBox(window && window->isVisible() ? static_cast<QWidget *>(window) : kit::MainWindow(),
                                  QString::fromStdString(text), slot >= 0 ? kit::kMessageOkDontShow : kit::kMessageOk,
                                  slot);
            },
            PlayExerciseSound, [&autoprogress](int ms) { autoprogress.start(ms); },
            [&autoprogress] { autoprogress.stop(); }};
}

void DrawLine(QPainter &p, int x, int y, const QColor &colour, const QString &text)
{
    p.setPen(colour);
    kit::DrawTextAt(p, x, y, text);
}

}  // namespace

void StartMultichoice(Store &store, MultichoiceKind kind, std::int32_t wordFileId, bool excludeCompleted,
                      bool standalone)
{
    if (Slot(kind)) return;
    auto *window = new MultichoiceWindow(store, kind, wordFileId, standalone);
    // A failed start is deleted directly, as the window was never shown and its slot never filled.
    if (!window->Begin(excludeCompleted)) {
        delete window;
        return;
    }
    Slot(kind) = window;
}

MultichoiceWindow *MultichoiceWindow::Current(MultichoiceKind kind)
{
    return Slot(kind).data();
}

MultichoiceWindow::MultichoiceWindow(Store &store, MultichoiceKind kind, std::int32_t wordFileId, bool standalone)
    : ExerciseWindow(store,
                     {QString::fromLatin1(LayoutOf(kind).className), QString::fromLatin1(LayoutOf(kind).title),
                      LayoutOf(kind).size.width(), LayoutOf(kind).size.height(), Traits(kind).windowOffsetSlot, true},
                     wordFileId, standalone),
      kind_(kind), engine_(store_, kind, ProgramOptions(kind), EffectsFor(this, autoprogress_))
{
    // Single shot, so each start by the engine leads to at most one move to the next word.
    autoprogress_.setSingleShot(true);
    QObject::connect(&autoprogress_, &QTimer::timeout, this, [this] { NextWord(); });
}

MultichoiceWindow::~MultichoiceWindow() = default;

bool MultichoiceWindow::Begin(bool excludeCompleted)
{
    if (!engine_.Start(WordFileId(), excludeCompleted, Standalone())) return false;
    BuildControls();
    // The first question is set up before the window appears, so it never shows empty controls.
    SetUpQuestion(0);
    ShowPlaced();
    // Played only once the window is visible. The listening kind needs no call here, because
    // ShowQuestion starts its recorder.
    if (kind_ == MultichoiceKind::MCK) PlayQuestionOnSpeaker();
    return true;
}

void MultichoiceWindow::BuildControls()
{
    const Layout &l = LayoutOf(kind_);
    const QString prefix = QString::fromLatin1(l.className);
    // Each kind creates only what it needs: English has no speaker or recorder, German has a
    // speaker, and listening has a recorder but no question text. The other pointers stay null,
    // which is why shared code tests them before use.
    switch (kind_) {
    case MultichoiceKind::MCE:
        question_ = new kit::UnicodeDisplay(this, 20, 40, 360, 60, {}, false, 0, 14);
        question_->SetFace(kit::kArial);
        break;
    case MultichoiceKind::MCK:
        question_ = new kit::UnicodeDisplay(this, 20, 40, 360, 60, {}, true, -3, 8);
        speaker_ = sound::SpeakerButton::Create(this, 355, 105, DataRoot(store_));
        break;
    case MultichoiceKind::LIS:
        recorder_ = sound::RecorderControl::Create(this, 20, 44, 360, DataRoot(store_), -1);
        recorder_->SetRecordEnabled(false);
        break;
    }
    feedback_ = new PaintedPanel(this, QRect(l.feedback, QSize(255, 30)), prefix + QStringLiteral("_Feedback"),
                                 [this](QPainter &p) { PaintFeedback(p); });
    choiceFrame_ = new kit::FrameWindow(this, l.frame.x(), l.frame.y(), 300, 181);
    // Only the English exercise has German words as its choices, so only there does a right click
    // have something to play; the other kinds pass an empty function.
    const auto onRight = kind_ == MultichoiceKind::MCE ? std::function<void(int)>([this](int row) { PlayRow(row); })
                                                       : std::function<void(int)>();
    choices_ = new ChoiceArea(
        choiceFrame_, l.area, AreaLook(kind_), engine_, [this](int row) { Answer(row); }, onRight);
    const auto button = [this](int x, int y, const char *caption, const char *explanation,
                               std::function<void()> action) {
        return new kit::Button(this, x, y, QString::fromLatin1(caption), 12, {}, std::move(action),
                               QString::fromLatin1(explanation));
    };
    showAnswer_ = button(53, l.answerButtonsY, "Show Answer", l.showAnswerExplanation, [this] { ShowAnswer(); });
    next_ = button(293, l.answerButtonsY, "Next", "Proceed to the next Multichoice Word.", [this] { NextWord(); });
    info_ =
        new PaintedPanel(this, l.info, prefix + QStringLiteral("_Info"), [this](QPainter &p) { PaintInformation(p); });
    new kit::FrameBox(info_, 0, 0, l.info.width(), l.info.height());
    optionsButton_ =
        button(20, l.bottomButtonsY, "Multichoice Options", l.optionsExplanation, [this] { OpenOptions(); });
    AddClosingButtons(QPoint(180, l.bottomButtonsY),
                      QStringLiteral("Go to the Next Selected Exercise for the Word File"),
                      QPoint(322, l.bottomButtonsY), QStringLiteral("Close"));
}

void MultichoiceWindow::SetUpQuestion(int position)
{
    // Stops a recording that may still be running for the previous question.
    if (recorder_) recorder_->Stop();
    engine_.SetUpQuestion(position);
    ShowQuestion();
    Refresh();
}

void MultichoiceWindow::ShowQuestion()
{
    const WordRecord &q = engine_.Question();
    switch (kind_) {
    case MultichoiceKind::MCE:
        question_->SetColour(kit::colour::Hover);
        // The meaning is put on one line before it goes to the display.
        question_->SetText(QString::fromStdU16String(OneLineMeaning(q.MeaningText())));
        break;
    case MultichoiceKind::MCK:
        question_->SetColour(kit::colour::Hover);
        question_->SetText(QString::fromStdU16String(q.WordText()));
        // A word without a recording passes -1 instead of its id, so the speaker does not keep the
        // previous word's sound.
        speaker_->SetWordId(q.HasSound != 0 ? q.WordId : -1);
        break;
    case MultichoiceKind::LIS:
        // The recorder is loaded in both cases: with -1 when there is no sound, so the last word's
        // recording does not stay behind. The play option matters only when there is one.
        if (q.HasSound != 0) {
            recorder_->LoadSound(q.WordId, false);
            if (engine_.Options().bolPlayRecording) recorder_->Play();
        } else {
            recorder_->LoadSound(-1, false);
        }
        break;
    }
}

// Brings every control in line with the engine's state. It has to run after each engine call that
// can change that state.
void MultichoiceWindow::Refresh()
{
    showAnswer_->Enable(engine_.ShowAnswerEnabled());
    next_->Enable(engine_.NextEnabled());
    // At the end of the run the question is dimmed and the way onward blinks. Listening has no
    // question text and a standalone window has no next button, hence the two tests.
    if (engine_.State() == AnswerState::Complete) {
        if (question_) question_->SetColour(ink::Faint);
        if (NextExerciseButton()) NextExerciseButton()->Blink(true);
    }
    choices_->Redraw();
    feedback_->update();
    info_->update();
}

void MultichoiceWindow::Answer(int row)
{
    engine_.CheckAnswer(row);
    Refresh();
}

void MultichoiceWindow::PlayRow(int row)
{
    sound::PlayWordSoundInBackground(DataRoot(store_), engine_.RowWord(row).WordId);
}

// Reached from the "Next" button and from the autoprogress timer alike. When the engine refuses to
// move on, the display is left as it is.
void MultichoiceWindow::NextWord()
{
    if (!engine_.NextWord()) return;
    if (recorder_) recorder_->Stop();
    ShowQuestion();
    Refresh();
    if (kind_ == MultichoiceKind::MCK) {
        // Handles pending events first, so the new word can be painted before its recording
        // starts.
        kit::PumpMessages();
        PlayQuestionOnSpeaker();
    }
}

void MultichoiceWindow::PlayQuestionOnSpeaker()
{
    // Needs all three: a speaker, a recording for this word and the option switched on. A word
    // without sound is passed over silently.
    if (speaker_ && engine_.Question().HasSound != 0 && engine_.Options().bolPlayRecording) speaker_->Play();
}

void MultichoiceWindow::ShowAnswer()
{
    engine_.ShowAnswer();
    // An open popup of the choice area is closed, so that it does not cover the answer now shown.
    choices_->ClosePopup();
    Refresh();
}

void MultichoiceWindow::OpenOptions()
{
    // The options window edits the same program-wide record that the engine was constructed with,
    // and ApplyOptions runs only after " Done ".
    OpenMultichoiceOptions(store_, this, &ProgramOptions(kind_), OptionsWindowKind(kind_), [this] { ApplyOptions(); });
}

void MultichoiceWindow::ApplyOptions()
{
    // Messages are pumped between the options window closing and this call, so the exercise may
    // have been closed in the meantime.
    if (IsClosed()) return;
    // Read before the options are applied, since applying them may change the state. A completed
    // run keeps its final display and is not given a fresh question.
    const bool wasComplete = engine_.State() == AnswerState::Complete;
    engine_.ApplyMultichoiceOptions();
    if (wasComplete) return;
    if (recorder_) recorder_->Stop();
    ShowQuestion();
    Refresh();
}

void MultichoiceWindow::CloseCompanions()
{
    // The options window's callback points back to this window, so it must not stay open after it.
    CloseMultichoiceOptions();
    choices_->ClosePopup();
}

void MultichoiceWindow::ReleaseExercise()
{
    // The timer goes first, so that it can't call NextWord while the exercise is being taken
    // apart.
    autoprogress_.stop();
    SaveMultichoiceOptions(store_, kind_);
    if (recorder_) recorder_->Destroy();
    if (speaker_) speaker_->Destroy();
    // Cleared after Destroy, so the null tests elsewhere also hold for a late call.
    recorder_ = nullptr;
    speaker_ = nullptr;
    // Empties the slot at once, so this kind can be started again before the closed window is
    // actually deleted.
    Slot(kind_) = nullptr;
}

// Draws one or two short lines chosen by the engine's answer state. For example, a correct answer
// gives "Correct!" and below it either the autoprogress delay or the hint to click on.
void MultichoiceWindow::PaintFeedback(QPainter &p) const
{
    kit::DrawLinedBackground(p, 0, 0, 255, 30, true);
    p.setFont(kit::KitFont(kit::kTahoma, 12, true));
    const bool english = kind_ == MultichoiceKind::MCE;
    const auto second = [&p](const QColor &colour, const QString &text) { DrawLine(p, 0, 16, colour, text); };
    switch (engine_.State()) {
    case AnswerState::Unanswered:
        DrawLine(p, 0, 0, ink::Label,
                 english ? QStringLiteral("Select the matching German word...")
                         : QStringLiteral("Select the matching meaning..."));
        if (english) DrawLine(p, 0, 14, ink::Faint, QStringLiteral("Right click choices for pronuncaitions."));
        break;
    case AnswerState::Wrong: DrawLine(p, 0, 0, ink::Red, QStringLiteral("Incorrect... try again.")); break;
    case AnswerState::Correct:
        DrawLine(p, 0, 0, ink::Blue, QStringLiteral("Correct!"));
        second(ink::DarkBlue, engine_.Options().bolAutoprogress
                                  ? QStringLiteral("Autoprogressing in %1 seconds.")
                                        .arg(kit::FormatSecondsTenths(engine_.Options().intAutoprogressDelay))
                                  : QStringLiteral("Click 'Next' to proceed."));
        break;
    case AnswerState::Complete:
        DrawLine(p, 0, 0, ink::Blue, QStringLiteral("Correct!"));
        // The English exercise always speaks of the learning list here, while the others do so
        // only if the word file has its learning window enabled.
        if (english)
            second(ink::DarkBlue, QStringLiteral("Learning List Complete."));
        else
            second(ink::DarkBlue, engine_.WordFile().header.WindowEnabled != 0
                                      ? QStringLiteral("Learning List Complete")
                                      : QStringLiteral("Exercise Complete."));
        break;
    case AnswerState::AnswerShown: DrawLine(p, 0, 0, ink::DarkBlue, QStringLiteral("Click 'Next' to proceed.")); break;
    }
}

void MultichoiceWindow::PaintInformation(QPainter &p) const
{
    const bool german = kind_ == MultichoiceKind::MCK;
    const bool listening = kind_ == MultichoiceKind::LIS;
    const bool windowEnabled = engine_.WordFile().header.WindowEnabled != 0;
    // Shifts everything drawn below, so the first label at 8, 0 lands at 14, 10 in the panel.
    p.translate(6, 10);
    kit::DrawLinedBackground(p, 0, 0, 300, german ? 111 : 107, true);
    const QFont font = kit::KitFont(kit::kTahoma, 12, true);
    p.setFont(font);
    const auto measure = kit::MeasureWith(font);

    QString sizeLabel = QStringLiteral("Words to be tested:");
    if (german) sizeLabel = QStringLiteral("Learning List Size:");
    if (listening)
        sizeLabel = windowEnabled ? QStringLiteral("Learning List Words:") : QStringLiteral("Number of Words:");
    const struct {
        int y;
        QString text;
    } labels[] = {{0, QStringLiteral("List Name:")},
                  {16, sizeLabel},
                  {32, QStringLiteral("Current Word Number:")},
                  {52, QStringLiteral("Score (%) Correct:")},
                  {72, QStringLiteral("Exercise Mode:")}};
    for (const auto &label : labels) DrawLine(p, 8, label.y, ink::Label, label.text);

    QString name = QString::fromStdU16String(engine_.WordFile().header.Name());
    kit::QuoteAndFit(measure, 180, name);
    const int nameWidth = measure(name);
    // A name 110 or more wide is aligned right to end at 280, a shorter one starts at 165: width
    // 150 gives 130, width 80 gives 165.
    DrawLine(p, nameWidth >= 110 ? 280 - nameWidth : 165, 0, ink::Navy, name);

    // The length of the question order is shown alone while nothing is repeated. Once there are
    // repeats the count is split: 20 original words and 3 repeats read "20 + 3 repeats".
    const int length = static_cast<int>(engine_.QuestionOrder().size());
    QString count;
    if (listening)
        count = engine_.RepeatCount() == 0
                    ? QStringLiteral("%1 with snd").arg(length)
                    : QStringLiteral("%1 + %2  repeats").arg(engine_.OriginalCount()).arg(engine_.RepeatCount());
    else
        count = engine_.RepeatCount() == 0
                    ? QString::number(length)
                    : QStringLiteral("%1 + %2 repeats").arg(engine_.OriginalCount()).arg(engine_.RepeatCount());
    DrawLine(p, 170, 16, ink::Navy, count);

    // The index counts from zero, so the first word is shown as 1.
    DrawLine(p, 170, 32, ink::Blue, QString::number(engine_.CurrentIndex() + 1));
    const QString score = QString::fromStdString(engine_.ScoreText());
    const int scoreWidth = measure(score);
    DrawLine(p, scoreWidth + 188 > 300 ? (kind_ == MultichoiceKind::MCE ? 36 : 32) + scoreWidth : 170, 52, ink::Blue,
             score);
    DrawLine(p, 170, 72, ink::Navy,
             engine_.TrainingMode() ? QStringLiteral("Training Mode") : QStringLiteral("Test Mode"));
}

}  // namespace exercises
