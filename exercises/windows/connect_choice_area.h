#pragma once
// The connect exercise's choice area: German words on the left, meanings on the right, drawn from
// the engine's current group; the learner drags a line from an item to one of the other column.
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

#include "press_state.h"

namespace exercises {

class ConnectEngine;

class ConnectChoiceArea : public QWidget {
public:
    struct Callbacks {
        std::function<void(int start, int target)> connect;  // a drop on an item of the other column
        std::function<void(int row)> playLeftRow;            // right click on a German word
        std::function<void()> dragEnded;
    };

    ConnectChoiceArea(QWidget *parent, const ConnectEngine &engine, Callbacks callbacks);

    // Takes the rows of the engine's current group: their shortened texts and hit rectangles.
    void SetUpRows();

    // The item under a point (0 none; see LeftItem / RightItem).
    int ItemAt(QPoint point) const;
    // Where a drag line starts and ends at an item.
    static QPoint StartPoint(int item);
    QRect HitRect(int item) const;
    const QString &RowText(int item) const;
    int Hovered() const { return hovered_; }
    int DragStart() const { return Dragging() ? dragStart_ : 0; }
    int DropTarget() const { return dropTarget_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void leaveEvent(QEvent *) override;

private:
    struct Row {
        QString text;
        QRect hit;
    };
    const Row &RowOf(int item) const;
    QColor TextColour(int item) const;
    bool Dragging() const { return press_.State() == kit::PressState::Pressed; }

    const ConnectEngine &engine_;
    Callbacks callbacks_;
    std::vector<Row> left_, right_;
    // Hovered while the cursor is on an item, Pressed while a line is dragged from one.
    kit::PressMachine press_;
    int hovered_ = 0;    // the item under the cursor
    int dragStart_ = 0;  // the item the line is dragged from
    int dropTarget_ = 0;
    QPoint lineEnd_;
};

}  // namespace exercises
