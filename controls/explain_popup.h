#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

namespace kit {

// The small yellow window that explains a control after the mouse rests on it.
class ExplainPopup : public QWidget {
public:
    ExplainPopup(const QString &text, const QColor &background, QPoint cursor, bool clampToCursor,
                 const QString &name = QStringLiteral("PopupExplain"));

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString text_;
    QColor background_;
    QSize textSize_;
};

}  // namespace kit
