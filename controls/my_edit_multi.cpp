/*
 * Frames a multi-line plain text field and holds it to a maximum length. A change of the text,
 * whether typed, pasted or set, raises textChanged, and KeepWithinLimit then cuts the excess.
 * MyEditMultiField sends Tab to the linked controls.
 */
#include "my_edit_multi.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "draw_helpers.h"
#include "fonts.h"
#include "palette.h"

namespace kit {

class MyEditMultiField : public QPlainTextEdit {
public:
    explicit MyEditMultiField(MyEditMulti *edit) : QPlainTextEdit(edit), edit_(edit) {}

protected:
    bool focusNextPrevChild(bool next) override { return edit_->tabs_.Move(next); }

private:
    MyEditMulti *edit_;
};

MyEditMulti::MyEditMulti(QWidget *owner, int x, int y, int w, int h, int fontSize, int maxLength)
    : QWidget(owner), field_(new MyEditMultiField(this)), maxLength_(maxLength)
{
    setObjectName(QStringLiteral("MyEdit"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(x, y, w, h);
    field_->setFrameShape(QFrame::NoFrame);
    // Without this, Tab would insert a tab character and not reach focusNextPrevChild.
    field_->setTabChangesFocus(true);
    field_->setFont(KitFont(kShellDlg, fontSize < 15 ? fontSize + 2 : fontSize, true));
    field_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = field_->palette();
    palette.setColor(QPalette::Text, colour::Emphasis);
    palette.setColor(QPalette::Base, Qt::white);
    field_->setPalette(palette);
    field_->setGeometry(1, 2, w - 3, h - 4);
    QObject::connect(field_, &QPlainTextEdit::textChanged, [this] { KeepWithinLimit(); });
    show();
}

QPlainTextEdit *MyEditMulti::Field() const
{
    return field_;
}

// Cuts what passes the limit (a paste, a drop) and leaves the cursor at the end of the kept text.
void MyEditMulti::KeepWithinLimit()
{
    const QString text = field_->toPlainText();
    if (text.size() <= maxLength_) return;
    // Read before the text is replaced, because setPlainText puts the cursor back at the start.
    // With a limit of 10, a cursor at 12 goes to 10 and one at 4 stays at 4.
    const int cursor = std::min<int>(field_->textCursor().position(), maxLength_);
    // Keeps the replacement from raising textChanged and so calling this method again; other
    // listeners do not hear of the cut either.
    QSignalBlocker block(field_);
    field_->setPlainText(text.left(maxLength_));
    QTextCursor c = field_->textCursor();
    c.setPosition(cursor);
    field_->setTextCursor(c);
}

QString MyEditMulti::GetText() const
{
    return field_->toPlainText().left(maxLength_);
}

void MyEditMulti::SetText(const QString &text)
{
    field_->setPlainText(text);
}

void MyEditMulti::SetFocus()
{
    field_->setFocus(Qt::OtherFocusReason);
}

void MyEditMulti::SetWidth(int w)
{
    resize(w, height());
    // Must keep the constructor's insets, or the field covers the frame.
    field_->resize(w - 3, height() - 4);
}

void MyEditMulti::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    DrawOutline(p, rect(), Grey(192));
}

}  // namespace kit
