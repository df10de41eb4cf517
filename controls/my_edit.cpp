/*
 * Draws a frame around a single-line edit field and passes the field's events to its owner.
 * MyEditField hands Tab, Enter, focus and mouse moves to the MyEdit around it, and each text
 * change runs Changed, which records the length and reports it. GetText relies on that recorded
 * length, so the textChanged connection must stay.
 */
#include "my_edit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "draw_helpers.h"
#include "fonts.h"
#include "palette.h"

namespace kit {

// The edit field inside the frame: Tab order, Enter and the instructions hook.
class MyEditField : public QLineEdit {
public:
    explicit MyEditField(MyEdit *edit) : QLineEdit(edit), edit_(edit) { setMouseTracking(true); }

protected:
    bool focusNextPrevChild(bool next) override { return edit_->tabs_.Move(next); }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (edit_->onEnter_) {
                // Called through a copy, so the function stays alive even if the handler replaces
                // onEnter_ or deletes the box. Enter is consumed with or without a handler.
                auto enter = edit_->onEnter_;
                enter();
            }
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        // Undoes the select-all that Qt does when Tab brings the focus; the owner then gets a
        // length report although the text is unchanged.
        deselect();
        edit_->Changed();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        edit_->instructions_.Show();
        QLineEdit::mouseMoveEvent(event);
    }

private:
    MyEdit *edit_;
};

MyEdit::MyEdit(QWidget *owner, int x, int y, int w, int h, int fontSize, int editStyles, ChangeCallback onChange)
    : QWidget(owner), field_(new MyEditField(this)), onChange_(std::move(onChange))
{
    setObjectName(QStringLiteral("MyEdit"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Font size 12 gives a height of 20 and, below, a font of 14; from 15 on the font size is used
    // as given.
    if (h == 0) h = fontSize + 8;
    setGeometry(x, y, w, h);
    field_->setFrame(false);
    field_->setFont(KitFont(kShellDlg, fontSize < 15 ? fontSize + 2 : fontSize, true));
    field_->setTextMargins(1, 0, 1, 0);
    if (editStyles & kEditCentre) field_->setAlignment(Qt::AlignCenter);
    // Tested after centring, so right alignment wins when both styles are set.
    if (editStyles & kEditRight) field_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (editStyles & kEditPassword) field_->setEchoMode(QLineEdit::Password);
    if (editStyles & kEditReadOnly) field_->setReadOnly(true);
    if (editStyles & kEditNumber)
        field_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field_));
    SetTextColour(colour::Emphasis);
    field_->setGeometry(1, 2, w - 3, h - 4);
    QObject::connect(field_, &QLineEdit::textChanged, [this] { Changed(); });
    show();
}

QLineEdit *MyEdit::Field() const
{
    return field_;
}

void MyEdit::SetTextColour(const QColor &colour)
{
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::Base, Qt::white);
    field_->setPalette(palette);
}

void MyEdit::Changed()
{
    length_ = static_cast<int>(field_->text().size());
    if (onChange_) onChange_(&length_);
}

QString MyEdit::GetText() const
{
    if (length_ == 0) return {};
    // Without a limit 255 - 1 = 254 characters are read, with a limit of 10 nine. A limit of 0
    // gives -1, which is raised to 0 because left returns the whole string for a negative count.
    const int limit = (maxLength_ < 0 ? 255 : maxLength_) - 1;
    return field_->text().left(std::max(0, limit));
}

void MyEdit::SetText(const QString &text)
{
    field_->setText(text);
}

void MyEdit::SetFocus()
{
    field_->setFocus(Qt::OtherFocusReason);
}

void MyEdit::Enable(bool enabled)
{
    enabled_ = enabled;
    // A disabled box shows no field at all, only its grey frame.
    field_->setVisible(enabled);
    update();
}

void MyEdit::SetWidth(int w)
{
    resize(w, height());
    field_->resize(w - 3, height() - 4);
}

void MyEdit::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    DrawOutline(p, rect(), enabled_ ? Grey(192) : colour::Greyed);
}

}  // namespace kit
