#pragma once
#include <QWidget>
#include <functional>

#include "tab_links.h"

class QPlainTextEdit;

namespace kit {

class MyEditMultiField;

// A framed edit box of several word-wrapped lines that never holds more than its limit, whatever
// is typed or pasted. Tab and Shift+Tab move to the linked controls.
class MyEditMulti : public QWidget {
public:
    // maxLength: the most characters the box takes.
    MyEditMulti(QWidget *owner, int x, int y, int w, int h, int fontSize, int maxLength);

    QString GetText() const;
    void SetText(const QString &text);
    void SetFocus();
    void SetWidth(int w);
    void SetTabOrder(QWidget *next, QWidget *previous) { tabs_.Set(next, previous); }
    QPlainTextEdit *Field() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    friend class MyEditMultiField;
    void KeepWithinLimit();

    MyEditMultiField *field_;
    int maxLength_;
    TabLinks tabs_;
};

}  // namespace kit
