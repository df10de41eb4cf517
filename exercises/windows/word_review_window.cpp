/*
 * Pages through the words of one word file, showing word, meaning, exercise marks and status,
 * playing recordings, and changing a word's learning state. The ids in words_ come from the store
 * for the chosen mode, pager_ holds the position and what is visible, and word_ is the record on
 * show. Moves and list reloads end in Page, which runs the pager step, reads the record, prepares
 * the recorder and refreshes buttons and panels. Actions on a word write to the store and then
 * reload through AfterAction. Pager positions count from 1, indexes into words_ from 0.
 */
#include "word_review_window.h"

#include "button.h"
#include "clock.h"
#include "data_root.h"
#include "draw_helpers.h"
#include "drop_down_box.h"
#include "exercise_host.h"
#include "fonts.h"
#include "frame_box.h"
#include "kit_env.h"
#include "learning_list.h"
#include "message_box.h"
#include "option_slots.h"
#include "options.h"
#include "painted_panel.h"
#include "palette.h"
#include "review_options_window.h"
#include "store.h"
#include "word_files.h"
#include "words.h"
#include "recorder_control.h"
#include "store_host.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace exercises {

namespace {

constexpr int PanelWidth = 338;

QPointer<WordReviewWindow> &Slot()
{
    static QPointer<WordReviewWindow> window;
    return window;
}

// The record shown when the list is empty. Non-zero marks and HasSound = 1 make the exercise strip
// paint all five cells grey, with no cross in the listening cell.
WordRecord Placeholder()
{
    WordRecord r {};
    r.HasSound = 1;
    for (int i = 0; i < 5; ++i) r.ExerciseDone[static_cast<std::size_t>(i)] = 999;
    return r;
}

}  // namespace

void OpenWordReview(Store &store, std::int32_t wordFileId)
{
    SetMainEnabled(false);
    // A window that is already open is reused: its list is read afresh, without keeping the
    // position, and it is brought to the front.
    if (auto *w = Slot().data()) {
        w->SetOptions(w->Pager().Options());
        w->Rebuild(false);
        w->raise();
        return;
    }
    auto *window = new WordReviewWindow(store, wordFileId);
    Slot() = window;
    window->ShowPlaced();
    // Comes after ShowPlaced, so a recording that the pager asks for on the first word starts once
    // the window has been placed and shown.
    window->Rebuild(false);
}

WordReviewWindow *WordReviewWindow::Current()
{
    return Slot().data();
}

// The pager's play callback only counts requests in pendingPlays_; Page does the playing, because
// at the time of the request the new word's recording is not loaded yet. The mode has to be read
// before BuildControls, which selects it in the drop-down box.
WordReviewWindow::WordReviewWindow(Store &store, std::int32_t wordFileId)
    : ExerciseWindow(store,
                     {QStringLiteral("ReviewWordWindowWindow"), QStringLiteral("Review Words"), 580, 501,
                      OptionSlot::ReviewOffset},
                     wordFileId, true),
      pager_([this] { ++pendingPlays_; })
{
    ListHeader h;
    if (ReadListHeader(store_, wordFileId, h)) windowCountAtOpening_ = h.WindowCount;
    const int mode = GetOption(store_, OptionSlot::ReviewMode);
    // A stored number outside the enum's range is replaced before the cast: a mode of 5 becomes 0,
    // and a sound position of 7 becomes 1 below.
    mode_ = static_cast<ReviewMode>(mode >= 0 && mode <= 2 ? mode : 0);
    const int position = GetOption(store_, OptionSlot::ReviewSoundPosition);
    pager_.SetOptions({GetOption(store_, OptionSlot::ReviewAutoPlay) != 0,
                       GetOption(store_, OptionSlot::ReviewProgressive) != 0,
                       static_cast<SoundPosition>(position >= 0 && position <= 4 ? position : 1)});
    // Lets the window take the keyboard focus by click and by Tab, which keyPressEvent depends on.
    setFocusPolicy(Qt::StrongFocus);
    BuildControls();
}

void WordReviewWindow::BuildControls()
{
    modeBox_ = new kit::DropDownBox(
        this, 115, 30, 260, 17,
        [this](int index, int) {
            // The item's index is cast straight to ReviewMode, so the order of the items added
            // below must match the enum's values.
            mode_ = static_cast<ReviewMode>(index);
            Rebuild(false);
            // Gives the focus back to the window, so the arrow keys page through words again
            // instead of going to the box.
            setFocus();
        },
        -1, 0);
    for (const char *item : {"Learning List", "Completed Words", "All Words"})
        modeBox_->AddItem(QString::fromLatin1(item));
    modeBox_->SetSelection(static_cast<int>(mode_));
    new kit::FrameBox(this, 14, 60, 366, 385);
    wordPanel_ = new PaintedPanel(this, QRect(28, 66, PanelWidth, 90), QStringLiteral("ReviewWordPanel"),
                                  [this](QPainter &p) { PaintWordPanel(p); });
    meaningPanel_ = new PaintedPanel(this, QRect(28, 226, PanelWidth, 200), QStringLiteral("ReviewMeaningPanel"),
                                     [this](QPainter &p) { PaintMeaningPanel(p); });
    recorder_ = sound::RecorderControl::Create(this, 28, 178, PanelWidth, DataRoot(store_), -1);
    recorder_->SetRecordEnabled(false);
    const auto button = [this](int x, const char *caption, const char *explanation, std::function<void()> action) {
        return new kit::Button(this, x, 466, QString::fromLatin1(caption), 12, {}, std::move(action),
                               QString::fromLatin1(explanation));
    };
    // The paging buttons wrap their pager call in Page; calling the pager alone would move the
    // position but leave the old word, recording and button states on show.
    previous_ = button(19, "... Previous", "Move back to previous review word",
                       [this] { Page([this] { pager_.Previous(); }); });
    next_ = button(124, "Next ...", "Move to next review word", [this] { Page([this] { pager_.Next(); }); });
    know_ = button(304, "Know It", "Mark the word as know and remove from Learning List", [this] { KnowOrUnknow(); });
    AddClosingButtons({}, {}, QPoint(506, 466), QStringLiteral("Click to close Review Words window"));
    const auto small = [this](int y, const char *caption, const char *explanation, std::function<void()> action) {
        return new kit::SmallButton(this, 400, y, QString::fromLatin1(caption), 11, {}, std::move(action),
                                    QString::fromLatin1(explanation));
    };
    options_ = small(421, "Review Options", "Click show the Review Words Options", [this] { ToggleOptions(); });
    add_ = small(61, "Add to Learning List", "Click to add the current word to the Learning List",
                 [this] { AddToList(); });
    drop_ = small(89, "Drop from Learning List", "Click to drop the current word from the Learning List",
                  [this] { DropFromList(); });
    zero_ = small(117, "Zero Exercise Scores", "Click to reset the exercise scores of the current word",
                  [this] { ZeroScores(); });
}

void WordReviewWindow::ToggleOptions()
{
    // A window that has been closed but not yet deleted counts as gone, so the button opens a new
    // one instead of closing it twice.
    if (optionsWindow_ && !optionsWindow_->IsClosed()) {
        optionsWindow_->Close();
        return;
    }
    // Choices made there go straight to the pager; this window writes them to the stored options
    // only in ReleaseExercise.
    optionsWindow_ = new ReviewOptionsWindow(store_, this, pager_.Options(),
                                             [this](const ReviewOptions &o) { pager_.SetOptions(o); });
    optionsWindow_->MoveToPlace();
    optionsWindow_->show();
    optionsWindow_->raise();
}

void WordReviewWindow::SetOptions(const ReviewOptions &options)
{
    pager_.SetOptions(options);
}

// The list and the pager's count must change together before Page runs, since Page uses the
// pager's position to index words_.
void WordReviewWindow::Rebuild(bool keepPosition)
{
    words_ = ReviewWords(store_, WordFileId(), mode_);
    pager_.SetCount(static_cast<int>(words_.size()), keepPosition);
    Page([this] { pager_.ShowWord(); });
}

// Takes the pager step as a function so that position and word can be compared before and after
// it. The step may leave the word unchanged, and then the loaded recording is not touched.
void WordReviewWindow::Page(const std::function<void()> &move)
{
    const int before = pager_.Position();
    const std::int32_t shownBefore = word_.WordId;
    pendingPlays_ = 0;
    move();
    const bool empty = words_.empty();
    // Position 1 is words_[0]. An empty list is handled apart, as no position is valid for it.
    const std::int32_t id = empty ? 0 : words_[static_cast<std::size_t>(pager_.Position() - 1)];
    word_ = empty ? Placeholder() : ReadWord(store_, id);
    // The position alone is not enough: after a mode change it can still be 1 while the word went
    // from id 7 to id 12. An empty list also passes, so the last word's recording is stopped and
    // unloaded by loading -1.
    if (pager_.Position() != before || id != shownBefore || empty) {
        recorder_->Stop();
        recorder_->LoadSound(!empty && word_.HasSound ? word_.WordId : -1, false);
    }
    // The recording the pager asked for plays once the word's own is loaded.
    if (pendingPlays_ > 0 && !empty && word_.HasSound) {
        ++plays_;
        recorder_->Play();
    }
    UpdateButtons();
    RepaintPanels();
}

// Derives button states, status text and knowMode_ from words_, mode_ and word_, so Page calls it
// only after all three are up to date.
void WordReviewWindow::UpdateButtons()
{
    const bool empty = words_.empty();
    next_->Enable(pager_.CanGoNext());
    previous_->Enable(pager_.CanGoPrevious());
    add_->Enable(!empty && mode_ != ReviewMode::LearningList && word_.LearningState != StateInWindow);
    drop_->Enable(!empty && mode_ != ReviewMode::Completed && word_.LearningState == StateInWindow);
    bool anyDone = false;
    // For a word without a recording the listening mark is left out, so that mark alone does not
    // enable the zero button.
    for (int i = 0; i < 5; ++i)
        if (word_.ExerciseDone[static_cast<std::size_t>(i)] != 0 && (i != DoneListening || word_.HasSound))
            anyDone = true;
    zero_->Enable(!empty && anyDone);
    if (empty) {
        // knowMode_ tells KnowOrUnknow what to do: -1 nothing, 0 mark as known, 1 take that back.
        // It has to change together with the caption, or the button would do the opposite of what
        // it says.
        knowMode_ = -1;
        status_.clear();
        know_->Enable(false);
    } else if (!IsCompletedState(word_.LearningState)) {
        knowMode_ = 0;
        status_ = word_.LearningState == StateInWindow ? QStringLiteral("In Learning List")
                                                       : QStringLiteral("Not yet learned");
        know_->SetCaption(QStringLiteral("Know It"));
        know_->move(304, 466);
        know_->Enable(true);
    } else {
        knowMode_ = 1;
        // For a completed word LearningState serves as a time in seconds, so the difference is how
        // long ago it was completed: 4600 now and 1000 stored give 3600. Widening to 64 bits first
        // keeps the subtraction from overflowing.
        status_ = QString::fromStdString(
            MarkedAsLearnedText(static_cast<std::int64_t>(NowSeconds32(store_)) - word_.LearningState));
        know_->SetCaption(QStringLiteral("Don't Know It"));
        // Moved left from 304 to make room for the longer caption.
        know_->move(266, 466);
        know_->Enable(true);
    }
}

// Reloads the list after a change and looks the shown word up by id, since its place may have
// shifted or it may no longer belong to the mode. The pager gets the new index counted from 0, or
// -1 when the word has left the list. Relisted must run before ShowWord and inside Page, so that
// Page still sees the old position as its starting point.
void WordReviewWindow::AfterAction()
{
    const std::int32_t shown = word_.WordId;
    words_ = ReviewWords(store_, WordFileId(), mode_);
    const auto it = std::find(words_.begin(), words_.end(), shown);
    Page([&] {
        pager_.Relisted(static_cast<int>(words_.size()),
                        it == words_.end() ? -1 : static_cast<int>(it - words_.begin()));
        pager_.ShowWord();
    });
}

// Shared by the button and the K key. AfterAction follows even when the store reports a failure,
// so the window shows what the store really holds.
void WordReviewWindow::KnowOrUnknow()
{
    if (knowMode_ == 0)
        StoreReport(store_, KnowWord(store_, word_.WordId));
    else if (knowMode_ == 1)
        StoreReport(store_, UnknowWord(store_, word_.WordId));
    else
        return;
    AfterAction();
}

void WordReviewWindow::AddToList()
{
    // Checks the word's state again rather than relying on the button being disabled.
    if (words_.empty() || word_.LearningState == StateInWindow) return;
    StoreReport(store_, AddWordToLearningList(store_, word_.WordId));
    AfterAction();
}

void WordReviewWindow::DropFromList()
{
    if (words_.empty() || word_.LearningState != StateInWindow) return;
    StoreReport(store_, DropWordFromLearningList(store_, word_.WordId));
    AfterAction();
}

void WordReviewWindow::ZeroScores()
{
    if (words_.empty()) return;
    StoreReport(store_, ZeroWordScores(store_, word_.WordId));
    AfterAction();
}

// Left and Down do what the two paging buttons do, and only while those are enabled. Right calls
// the pager's NextWord instead and needs only a list that is not empty. Up replays the loaded
// recording without a paging step, so it counts the playback itself. Other keys go to the base
// class.
void WordReviewWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        if (previous_->IsEnabled()) Page([this] { pager_.Previous(); });
        break;
    case Qt::Key_Right:
        if (!words_.empty()) Page([this] { pager_.NextWord(); });
        break;
    case Qt::Key_Down:
        if (next_->IsEnabled()) Page([this] { pager_.Next(); });
        break;
    case Qt::Key_Up:
        if (!words_.empty() && word_.HasSound) {
            ++plays_;
            recorder_->Play();
        }
        break;
    case Qt::Key_K:
        if (!words_.empty()) KnowOrUnknow();
        break;
    default: ExerciseWindow::keyPressEvent(event);
    }
}

void WordReviewWindow::RepaintPanels()
{
    wordPanel_->update();
    meaningPanel_->update();
}

void WordReviewWindow::PaintContent(QPainter &p)
{
    kit::DrawStyledText(p, 16, 30, QStringLiteral("Review Mode:"), 12, 2, true);
}

void WordReviewWindow::PaintWordPanel(QPainter &p)
{
    kit::DrawLinedBackground(p, 0, 0, PanelWidth, 90, true);
    kit::DrawStyledText(p, 3, 4, QStringLiteral("German Word:"), 11, 2, true);
    kit::DrawPanelFrame(p, 0, 20, PanelWidth, 70, false);
    if (pager_.WordVisible()) {
        const QString text = QString::fromStdU16String(word_.WordText());
        int height = 60;
        QFont font = kit::KitFont(kit::kArial, height);
        // Shrinks the font one pixel at a time until the word is narrower than 325, but not below
        // 26. A word 650 wide at 60 ends up near 29; one 1000 wide is still about 430 at 26 and is
        // wrapped over several lines below.
        while (QFontMetrics(font).horizontalAdvance(text) >= 325 && height > 26)
            font = kit::KitFont(kit::kArial, --height);
        p.setFont(font);
        p.setPen(QColor(0, 0, 0));
        if (QFontMetrics(font).horizontalAdvance(text) < 325)
            p.drawText(QRect(7, 20, 322, 70), Qt::AlignVCenter, text);
        else
            p.drawText(QRect(8, 25, 314, 65), Qt::TextWordWrap, text);
    }
    p.setFont(kit::KitFont(kit::kArial, 11, true));
    const QString count = words_.empty() ? QStringLiteral("No Words to Review")
                                         : QStringLiteral("Word %1 of %2").arg(pager_.Position()).arg(pager_.Count());
    const QFontMetrics m(p.font());
    p.setPen(QColor(0, 0, 0));
    // Right-aligned to end at 336. drawText takes a baseline here, so the ascent is added to put
    // the top of the text at 4, level with the heading.
    p.drawText(336 - m.horizontalAdvance(count), 4 + m.ascent(), count);
}

void WordReviewWindow::PaintMeaningPanel(QPainter &p)
{
    kit::DrawLinedBackground(p, 0, 0, PanelWidth, 200, true);
    kit::DrawStyledText(p, 3, 4, QStringLiteral("Meaning:"), 11, 2, true);
    kit::DrawStyledText(p, 3, 138, QStringLiteral("Incomplete Exercises:"), 11, 2, true);
    kit::DrawPanelFrame(p, 0, 20, PanelWidth, 100, false);
    if (pager_.MeaningVisible()) {
        const QString text = QString::fromStdU16String(word_.MeaningText());
        const QRect box(8, 25, 314, 85);
        QFont font = kit::KitFont(kit::kArial, 26);
        // The wrapped height can exceed the box passed in, which is what this tests: a meaning
        // that needs 120 pixels at size 26 is drawn at 19 instead.
        if (QFontMetrics(font).boundingRect(box, Qt::TextWordWrap, text).height() >= 90)
            font = kit::KitFont(kit::kArial, 19);
        p.setFont(font);
        p.setPen(QColor(0, 0, 0));
        p.drawText(box, Qt::TextWordWrap, text);
    }
    // The exercise strip.
    p.save();
    p.translate(0, 154);
    for (int i = 0; i < 5; ++i) {
        // Cells start at 2, 69, 136, 203 and 270; the last is one pixel narrower, so the strip
        // ends at 336, inside the outline.
        const QRect cell(2 + 67 * i, 2, i == 4 ? 66 : 67, 16);
        const bool noRecording = i == DoneListening && !word_.HasSound;
        // Colour marks an exercise still to be passed. Grey means it is done, or is the listening
        // exercise of a word that has no recording.
        const bool toPass = word_.ExerciseDone[static_cast<std::size_t>(i)] == 0 && !noRecording;
        p.fillRect(cell, toPass ? kit::ExerciseColour(i) : QColor(235, 235, 235));
        if (noRecording) {
            p.setPen(QPen(QColor(210, 210, 250), 2));
            // The cross uses fixed coordinates that lie within the third cell, 136 to 203, so they
            // suit only a DoneListening index of 2 and must be changed along with it.
            p.drawLine(142, 5, 196, 14);
            p.drawLine(142, 14, 196, 5);
        }
    }
    p.setPen(QColor(128, 128, 128));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRect(0, 0, PanelWidth - 1, 19), 3.5, 3.5);
    // Undoes the shift, pen and brush of the strip, so the status text is placed from the panel's
    // own corner again.
    p.restore();
    p.setFont(kit::KitFont(kit::kArial, 12, true));
    const QFontMetrics m(p.font());
    p.setPen(QColor(192, 192, 192));
    p.drawText(6, 186 + m.ascent(), QStringLiteral("Status:"));
    p.setPen(QColor(168, 168, 168));
    p.drawText(56, 186 + m.ascent(), status_);
}

// Offers to refill the learning list if it shrank during the review. With 10 words at opening and
// 7 now, the question is built from 3 and 10, and Yes sets the size back to 10. Nothing is asked
// when the count did not fall or the header cannot be read.
void WordReviewWindow::CloseCompanions()
{
    if (optionsWindow_) optionsWindow_->Close();
    ListHeader h;
    if (ReadListHeader(store_, WordFileId(), h) && windowCountAtOpening_ > h.WindowCount) {
        const int n = windowCountAtOpening_;
        const QString question = QString::fromStdString(RepopulateQuestion(n - h.WindowCount, n));
        if (kit::MyMessageBox(this, question, kit::kMessageYesNo).button == MessageButton::Yes) {
            std::int32_t size = 0;
            StoreReport(store_, SetWindowSize(store_, WordFileId(), n, size));
        }
    }
}

// Saves the same four options the constructor reads. The mode and the sound position are stored as
// plain enum numbers, so reordering either enum would change the meaning of options already saved.
void WordReviewWindow::ReleaseExercise()
{
    recorder_->Stop();
    const ReviewOptions &o = pager_.Options();
    // Held in memory, then written once; a failure is told and changes nothing else.
    (void)SetOption(store_, OptionSlot::ReviewMode, static_cast<int>(mode_));
    (void)SetOption(store_, OptionSlot::ReviewAutoPlay, o.autoPlay ? 1 : 0);
    (void)SetOption(store_, OptionSlot::ReviewProgressive, o.progressive ? 1 : 0);
    (void)SetOption(store_, OptionSlot::ReviewSoundPosition, static_cast<int>(o.soundPosition));
    StoreReport(store_, SaveOptions(store_));
}

}  // namespace exercises
