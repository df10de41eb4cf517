#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

namespace kit {

// Static Tahoma text on the ruled background, exactly the text's size.
// Created hidden; Show(true) makes it visible.
class Label : public QWidget {
public:
    Label(QWidget *owner, int x, int y, const QString &text, int fontSize);

    void SetText(const QString &text);
    void SetColour(const QColor &colour);  // invalid = the default
    void SetX(int x) { move(x, y()); }
    void MoveTo(int x, int y);
    void Show(bool visible) { setVisible(visible); }
    QString Text() const { return text_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void Layout();

    QString text_;
    int fontSize_;
    QColor colour_;
};

}  // namespace kit
