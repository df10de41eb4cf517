/*
 * Shows one word at a time in a small window that is reused for each further word. ShowPopupWord
 * creates the window when none is open, and PopupFollow only updates an open one. Both end in
 * ShowWord, which reads the record, paints it into image_ and hands its recording to the recorder;
 * PaintContent then merely copies image_ to the screen. The free functions reach the window
 * through Live, which ignores one that has been closed.
 */
#include "popup_word_window.h"

#include "button.h"
#include "check_box.h"
#include "data_root.h"
#include "draw_helpers.h"
#include "fonts.h"
#include "option_slots.h"
#include "options.h"
#include "palette.h"
#include "recorder_control.h"
#include "recorder_options.h"
#include "saved_offset.h"
#include "store.h"
#include "words.h"
#include "store_host.h"

#include <QPainter>
#include <QPointer>

namespace manage {
namespace {

QPointer<PopupWordWindow> current;

// A closed window may exist until Qt destroys it, so a pointer that is not null is not enough;
// IsOpen turns false as soon as Close begins.
PopupWordWindow *Live()
{
    return current && current->IsOpen() ? current.data() : nullptr;
}

constexpr int ImageWidth = 226;
constexpr int ImageHeight = 236;

// Type 3 has no fixed name here: the word's own description stands in, cut to 50 characters to
// limit what is drawn on the single line beside the heading.
QString TypeText(const WordRecord &r)
{
    if (r.WordType == 3) return QString::fromStdU16String(r.DescriptionText()).left(50);
    return QString::fromLatin1(WordTypeName(r.WordType));
}

}  // namespace

PopupWordWindow::PopupWordWindow(Store &store, QWidget *owner)
    : ManageWindow(owner, QStringLiteral("KanjiWindowWindow"), QStringLiteral("Popup Word Window"), Width, Height),
      store_(store), image_(ImageWidth, ImageHeight, QImage::Format_RGB32)
{
    recorder_ = sound::RecorderControl::Create(this, 14, 108, 226, DataRoot(store_), -1);
    recorder_->SetRecordEnabled(false);
    close_ = new kit::Button(
        this, 182, 260, QStringLiteral("Close"), 12, {}, [this] { Close(); },
        QStringLiteral("Click to close Word Window"));
    autoPlay_ = new kit::CheckBox(this, nullptr, QStringLiteral("Auto play sound"), 14, 260, 200, 0,
                                  GetOption(store_, OptionSlot::PopupWordAutoPlay) != 0, {}, 0);
    image_.fill(Qt::white);
    SetTabChain({close_, autoPlay_}, close_);
    SetPlacement(views::SavedOffset(store_, owner, OptionSlot::PopupWordOffset));
    MoveToPlace();
}

PopupWordWindow::~PopupWordWindow() = default;

void PopupWordWindow::ShowWord(std::int32_t wordId)
{
    word_ = wordId;
    const WordRecord r = ReadWord(store_, wordId);
    DrawWord(r);
    update();
    // The previous word's sound is stopped before another is loaded. A word without a recording
    // loads -1, so the recorder does not keep the sound of the word before.
    recorder_->Stop();
    recorder_->LoadSound(r.HasSound ? wordId : -1, false);
    if (autoPlay_->IsChecked() && r.HasSound) recorder_->Play();
}

void PopupWordWindow::DrawWord(const WordRecord &r)
{
    QPainter p(&image_);
    p.fillRect(image_.rect(), Qt::white);
    kit::DrawLinedBackground(p, 0, 0, ImageWidth, ImageHeight, true);
    kit::DrawStyledText(p, 3, 4, QStringLiteral("German Word:"), 11, 2, true);
    kit::DrawStyledText(p, 3, 136, QStringLiteral("Meaning:"), 11, 2, true);
    kit::DrawPanelFrame(p, 0, 20, ImageWidth, 46, false);
    kit::DrawPanelFrame(p, 0, 152, ImageWidth, 70, false);

    p.setPen(kit::colour::Text);
    const QString word = QString::fromStdU16String(r.WordText());
    const QFont large = kit::KitFont(kit::kArial, 36);
    // Text starts at x 7 in an image 226 wide, so a word under 216 pixels ends before 223 and fits
    // on one line at size 36. A wider one drops to size 18 and wraps within a box 203 wide and 42
    // high.
    if (QFontMetrics(large).horizontalAdvance(word) < 216) {
        p.setFont(large);
        kit::DrawTextAt(p, 7, 20, word);
    } else {
        p.setFont(kit::KitFont(kit::kArial, 18));
        p.drawText(QRect(QPoint(8, 25), QPoint(210, 66)), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, word);
    }
    p.setFont(kit::KitFont(kit::kArial, 15));
    p.drawText(QRect(QPoint(8, 157), QPoint(210, 212)), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
               QString::fromStdU16String(r.MeaningText()));
    p.setFont(kit::KitFont(kit::kArial, 12));
    p.drawText(QRect(0, 8, 218, 16), Qt::AlignRight | Qt::AlignTop, TypeText(r));
}

void PopupWordWindow::Close()
{
    if (closed_) return;
    closed_ = true;
    recorder_->Stop();
    StoreReport(store_, SetOption(store_, OptionSlot::PopupWordAutoPlay, autoPlay_->IsChecked() ? 1 : 0));
    Dispose();
}

void PopupWordWindow::PaintContent(QPainter &p)
{
    p.drawImage(14, 22, image_);
}

void PopupWordWindow::paintEvent(QPaintEvent *event)
{
    // The outline is drawn after the base class has painted, otherwise the window's own painting
    // could cover it.
    ManageWindow::paintEvent(event);
    QPainter p(this);
    kit::DrawOutline(p, rect(), kit::colour::Text);
}

void ShowPopupWord(Store &store, QWidget *owner, std::int32_t wordId)
{
    // An identifier of 0 or less is ignored and leaves an open window with its present word.
    if (wordId <= 0) return;
    // The owner counts only when a window is created; an open one keeps the owner it has.
    if (!Live()) {
        current = new PopupWordWindow(store, owner);
        current->show();
    }
    current->raise();
    current->ShowWord(wordId);
}

void PopupFollow(std::int32_t wordId)
{
    if (Live() && wordId > 0) current->ShowWord(wordId);
}

void ClosePopupWord()
{
    if (Live()) current->Close();
}

PopupWordWindow *CurrentPopupWord()
{
    return Live();
}

}  // namespace manage
