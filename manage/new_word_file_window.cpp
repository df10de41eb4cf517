/*
 * Asks for a title and a learning-list size, makes an empty word file in the store and, if wished,
 * goes on to the window that adds words to it. Each change of the title runs TitleChanged, which
 * enables the two create buttons only for a title that is not blank. Both buttons and Enter lead
 * to Create, which calls Close once the store has taken the file. Close keeps the width and size
 * as options, and the constructor of the next window reads them back.
 */
#include "new_word_file_window.h"

#include "add_word_window.h"
#include "button.h"
#include "draw_helpers.h"
#include "manage_host.h"
#include "my_edit.h"
#include "option_slots.h"
#include "options.h"
#include "store.h"
#include "text_limits.h"
#include "word_files.h"
#include "store_host.h"

#include <QPointer>

#include <climits>

namespace manage {
namespace {

// Becomes null by itself when Qt destroys the window, so nothing here has to clear it.
QPointer<NewWordFileWindow> current;

}  // namespace

bool IsTitle(const QString &text)
{
    return !text.trimmed().isEmpty();
}

NewWordFileWindow::NewWordFileWindow(Store &store, QWidget *owner)
    : ManageWindow(owner, QStringLiteral("New List Window"), QStringLiteral("Create New List"),
                   GetOption(store, OptionSlot::NewWordFileWidth) != 0 ? GetOption(store, OptionSlot::NewWordFileWidth)
                                                                       : DefaultWidth,
                   Height),
      store_(store), width_(width()), size_(GetOption(store, OptionSlot::NewWordFileWindowSize) != 0
                                                ? GetOption(store_, OptionSlot::NewWordFileWindowSize)
                                                : DefaultWindowSize)
{
    AddHeading(20, 28, QStringLiteral("Title of New List:"));
    AddHeading(38, 75, QStringLiteral("Default Learning List size:"), 12, 0);
    AddHeading(246, 75, QStringLiteral("words."), 12, 0);
    grip_ = new kit::ResizeGrip(this, [this](int dx, int phase) { return FollowGrip(gripRule_, width_, dx, phase); });
    title_ = new kit::MyEdit(this, 20, 44, width_ - 42, 23, 14, 0, [this](const int *) { TitleChanged(); });
    LimitEdit(title_, TitleLimit);
    sizeBox_ = new kit::NumberStepper(this, 210, 74, 35, 17, size_, 0, INT_MAX);
    createAndAdd_ = AddButton(17, 106, QStringLiteral("Create & Add Words"),
                              QStringLiteral("Click to create a new Word File and begin Adding Words to it."), -1,
                              [this] { Create(true); });
    create_ = AddButton(17, 136, QStringLiteral("Create Word File"), QStringLiteral("Click to create a new Word File"),
                        -1, [this] { Create(false); });
    cancel_ = AddButton(width_ - 85, 136, QStringLiteral("Cancel"), QString(), -1, [this] { Close(true); });
    SetTabChain({title_, create_, createAndAdd_, cancel_}, title_->Field());
    // Enter does not pass through a button that TitleChanged can disable, so Create tests the
    // title again itself.
    title_->SetOnEnter([this] { Create(false); });
    TitleChanged();
    if (owner) {
        const QRect o = owner->frameGeometry();
        move(o.left() + (o.width() - DefaultWidth) / 2, o.top() + (o.height() - Height) / 2);
    }
}

QString NewWordFileWindow::Title() const
{
    return title_->Field()->text();
}

void NewWordFileWindow::TitleChanged()
{
    const bool titled = IsTitle(Title());
    createAndAdd_->Enable(titled);
    create_->Enable(titled);
}

void NewWordFileWindow::StepSize(int delta)
{
    sizeBox_->Step(delta > 0);
}

std::int32_t NewWordFileWindow::Create(bool addWords)
{
    if (!IsTitle(Title())) return -1;
    std::int32_t id = 0;
    // Nothing is made when the data folder does not take it; the window stays to try again.
    if (!StoreReport(store_, CreateList(store_, ToU16(Title()), 0, 0, size_, id))) return -1;
    // With addWords the main window stays disabled, because the next window opens straight away.
    // store_ is still read after this call, so Dispose must not destroy the window at once.
    Close(!addWords);
    if (addWords) OpenAddWord(store_, Host().mainWindow, id, {});
    return id;
}

// Only what hangs on the right edge is moved: at width 320 Cancel stands at 235, the title field
// is 278 wide and the grip is at 306.
void NewWordFileWindow::LayOutWidth()
{
    cancel_->MoveTo(width_ - 85, 136);
    title_->SetWidth(width_ - 42);
    grip_->move(width_ - 14, grip_->y());
}

void NewWordFileWindow::Close(bool returnToMain)
{
    // A second call must not save the options or dispose of the window again.
    if (closed_) return;
    closed_ = true;
    (void)SetOption(store_, OptionSlot::NewWordFileWidth, width_);
    StoreReport(store_, SetOption(store_, OptionSlot::NewWordFileWindowSize, size_));
    Dispose();
    if (returnToMain) SetMainEnabled(true);
}

void NewWordFileWindow::PaintContent(QPainter &p)
{
    kit::DrawSmallIcon(p, 23, 78, 0);
}

void NewWordFileWindow::focusInEvent(QFocusEvent *)
{
    title_->SetFocus();
}

NewWordFileWindow *OpenNewWordFileWindow(Store &store)
{
    // The old window goes first, since its Close writes the width and size that the new
    // constructor reads. With false it leaves the main window disabled.
    if (current) current->Close(false);
    SetMainEnabled(false);
    ShowInFront(current, new NewWordFileWindow(store, Host().mainWindow));
    current->TitleField()->SetFocus();
    return current;
}

NewWordFileWindow *CurrentNewWordFileWindow()
{
    return current && current->isVisible() ? current.data() : nullptr;
}

}  // namespace manage
