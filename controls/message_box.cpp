/*
 * Asks modal questions and shows notices, then hands back the button and the tick. Both entry
 * functions go through RunBox, which disables the owner, runs a MessageBoxWindow on the stack and
 * then enables the owner again if it was enabled before. Inside the window the buttons, the Enter
 * filter and the close event all end in Answer, which stops the event loop that Run waits in.
 * Boxes can nest, so the open ones are kept as a stack.
 */
#include "message_box.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <QPointer>
#include <QWindow>
#include <vector>

#include "draw_helpers.h"
#include "fonts.h"
#include "kit_env.h"
#include "message_box_window.h"
#include "palette.h"
#include "resource_modules.h"

namespace kit {

namespace {

const QString kDontShowCaption = QStringLiteral("Do not show this warning again.");
const QString kDeleteWarning = QStringLiteral("WARNING: This will also delete these words from all other Lists!");
// The artpak bitmaps of the two icons.
constexpr int kQuestionIcon = 13465;
constexpr int kNoticeIcon = 13466;

// Both functions are empty until SetMessageBoxOptions installs them, so each is tested before its
// call; without them a box is shown every time and its tick is not stored.
struct OptionAccess {
    std::function<int(int)> get;
    std::function<void(int, int)> set;
};
OptionAccess &Options()
{
    static OptionAccess access;
    return access;
}

// A stack with the innermost box last: a box opened while another waits must end first, because
// its event loop runs inside the outer one.
std::vector<QPointer<QWidget>> &OpenBoxes()
{
    static std::vector<QPointer<QWidget>> boxes;
    return boxes;
}

int RoundUpEven(int v)
{
    return v + (v & 1);
}

MessageAnswer RunBox(QWidget *ownerWidget, const QString &text, MessageKind kind, const QString &customCheck)
{
    PlaySound(InterfaceSound::Message);
    // The owner may be deleted while the box waits (its window closed meanwhile).
    const QPointer<QWidget> owner(ownerWidget);
    // Remembered so that a second box on an owner that is already disabled does not enable it
    // while the first box still waits.
    const bool ownerWasEnabled = owner && owner->isEnabled();
    if (owner) owner->setEnabled(false);
    MessageAnswer answer;
    {
        MessageBoxWindow box(owner, text, kind, customCheck);
        OpenBoxes().push_back(&box);
        answer.button = box.Run();
        answer.ticked = box.CheckTicked();
        OpenBoxes().pop_back();
    }
    if (owner && ownerWasEnabled) owner->setEnabled(true);
    return answer;
}

}  // namespace

void SetMessageBoxOptions(std::function<int(int)> get, std::function<void(int, int)> set)
{
    Options() = {std::move(get), std::move(set)};
}

QWidget *CurrentMessageBox()
{
    auto &boxes = OpenBoxes();
    return boxes.empty() ? nullptr : boxes.back().data();
}

MessageAnswer MyMessageBox(QWidget *owner, const QString &text, MessageKind kind, int optionSlot)
{
    // A stored 1 suppresses the box; slot -1 means that nothing is looked up or stored.
    if (optionSlot != -1 && Options().get && Options().get(optionSlot) == 1) return {MessageButton::NotShown};
    const MessageAnswer answer = RunBox(owner, text, kind, QString());
    // The tick is stored whichever button ended the box, the close box included.
    if (answer.ticked && optionSlot != -1 && Options().set) Options().set(optionSlot, 1);
    return answer;
}

MessageAnswer MyMessageBoxWithCheck(QWidget *owner, const QString &text, const QString &checkCaption)
{
    return RunBox(owner, text, kMessageYesNo, checkCaption);
}

// The window gets no parent widget, so deleting the owner cannot delete this object, which lives
// on RunBox's stack. One line of text gives h = 104; a don't-show check box adds 16, a custom one
// 35. The buttons hang from H, which is h rounded up to even, while the final height is made odd:
// 104 + 35 gives H = 140, buttons at 108 and a height of 139.
MessageBoxWindow::MessageBoxWindow(QWidget *owner, const QString &text, MessageKind kind, const QString &customCheck)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), lines_(text.split(u'\n')),
      yesNo_(kind.buttons == MessageButtons::YesNo), customCheck_(!customCheck.isEmpty())
{
    setObjectName(QStringLiteral("MyMessageBox"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Vokabo"));
    const QFontMetrics metrics(KitFont(kTahoma, 12, true));
    int widest = 0;
    for (const QString &line : lines_) widest = std::max(widest, metrics.horizontalAdvance(line));
    const int lineCount = static_cast<int>(lines_.size());
    const int lineHeight = metrics.height();
    int w = std::max(widest + 110, 260);
    if (customCheck_) {
        // The warning line under the check box must fit too.
        const int warning = QFontMetrics(KitFont(kArial, 12)).horizontalAdvance(kDeleteWarning);
        w = std::max(w, 89 + warning + 20);
    }
    int h = RoundUpEven((lineCount - 1) * lineHeight + 104);

    caption_ = std::make_unique<CaptionBar>(this, w, QStringLiteral("Vokabo"), false);
    caption_->SetOnClose([this] { Answer(MessageButton::Closed); });

    // Paired with the warning line in paintEvent, which also counts 15 pixels a line: one line
    // gives 59, rounded to 60, here and 75, rounded to 76, there, so the two stay 16 apart.
    const int checkY = RoundUpEven(lineCount * 15 + 44);
    if (customCheck_ || kind.dontShowAgain) {
        check_ = new CheckBox(
            this, nullptr, customCheck_ ? customCheck : kDontShowCaption, 70, checkY, -1, 0, false,
            [this](int, bool checked) { checkState_ = checked; }, 0);
        h += customCheck_ ? 35 : 16;
    }
    const int H = RoundUpEven(h);
    // Enter answers as the default button does, also right after the box was ticked (the tick
    // takes the focus); Space still ticks it.
    if (check_) check_->installEventFilter(this);
    if (yesNo_) {
        okYes_ = new Button(this, w / 2 - 60, H - 32, QStringLiteral(" Yes "), 12, {},
                            [this] { Answer(MessageButton::Yes); });
        no_ =
            new Button(this, w / 2 + 10, H - 32, QStringLiteral(" No "), 12, {}, [this] { Answer(MessageButton::No); });
        if (check_) {
            okYes_->SetTabOrder(no_, no_);
            no_->SetTabOrder(check_, okYes_);
            check_->SetTabOrder(okYes_, no_);
        } else {
            okYes_->SetTabOrder(no_, no_);
            no_->SetTabOrder(okYes_, okYes_);
        }
    } else {
        okYes_ = new Button(this, (w - 50) / 2, H - 32, QStringLiteral(" OK "), 12, {},
                            [this] { Answer(MessageButton::Yes); });
        if (check_) {
            okYes_->SetTabOrder(check_, check_);
            check_->SetTabOrder(okYes_, okYes_);
        }
    }
    h = (h % 2 == 0) ? h + 1 : h;
    setFixedSize(w, h);

    // Centred on the owner, or on the screen when there is none.
    QRect around = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    if (owner) around = owner->window()->frameGeometry();
    move(around.left() + (around.width() - w) / 2, around.top() + (around.height() - h) / 2);
    if (owner) {
        // Forces the native window into being, since windowHandle returns null before that; the
        // transient parent then ties the box to the owner's window in place of a widget parent.
        winId();
        if (QWindow *handle = windowHandle(); handle && owner->window()->windowHandle())
            handle->setTransientParent(owner->window()->windowHandle());
    }
}

MessageBoxWindow::~MessageBoxWindow() = default;

MessageButton MessageBoxWindow::Run()
{
    show();
    raise();
    activateWindow();
    okYes_->SetFocus();
    // The box may already be answered while it is being shown; quit has no effect on a loop that
    // has not started, so exec would then go on waiting.
    if (!button_) loop_.exec();
    hide();
    // An event loop ended from outside (the program quitting) counts as the close box.
    return button_.value_or(MessageButton::Closed);
}

void MessageBoxWindow::Answer(MessageButton button)
{
    // The first answer stands; a close that follows a button does not replace it.
    if (button_) return;
    button_ = button;
    loop_.quit();
}

bool MessageBoxWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == check_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Yes stands for OK too; the key is consumed, so the check box never sees it.
            Answer(MessageButton::Yes);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MessageBoxWindow::closeEvent(QCloseEvent *event)
{
    Answer(MessageButton::Closed);
    event->accept();
}

void MessageBoxWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    DrawLinedBackground(p, 2, 20, width() - 2, height() - 22, true);
    caption_->Paint(p);
    DrawWindowFrame(p, width(), height(), false);
    Blit(p, 20, 34, ArtpakBitmap(yesNo_ ? kQuestionIcon : kNoticeIcon), 0, 0, 32, 32);
    // Must be the font the constructor measured with, or the lines may outgrow the window.
    p.setFont(KitFont(kTahoma, 12, true));
    p.setPen(colour::Text);
    const int lineHeight = p.fontMetrics().height();
    for (int i = 0; i < lines_.size(); ++i) DrawTextAt(p, 70, 36 + i * lineHeight, lines_.at(i));
    if (customCheck_) {
        p.setFont(KitFont(kArial, 12));
        p.setPen(Grey(128));
        DrawTextAt(p, 89, RoundUpEven((static_cast<int>(lines_.size()) + 4) * 15), kDeleteWarning);
    }
}

}  // namespace kit
