#pragma once
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "hover_tracker.h"
#include "press_state.h"

namespace kit {

class DropDownList;
class InstructionsPanel;

// A selection box whose list opens below it (above it near the bottom of
// the work area).
class DropDownBox : public QWidget {
public:
    using ChangeCallback = std::function<void(int newIndex, int userValue)>;
    DropDownBox(QWidget *owner, int x, int y, int width, int height, ChangeCallback onChange, int selectedIndex,
                int userValue);
    ~DropDownBox() override;

    int AddItem(const QString &text);
    void RemoveItem(const QString &text);
    void SetSelection(int index);
    int Selection() const { return selection_; }
    QString GetSelectedText() const;
    int Count() const { return static_cast<int>(items_.size()); }
    void SetWidth(int width) { resize(width, height()); }
    void Enable(bool enabled);
    void SetInstructionTopic(int id) { instructions_.topic = id; }
    void AttachInstructions(InstructionsPanel *panel) { instructions_.panel = panel; }

    PressState GetState() const { return box_.State(); }
    PressState ArrowState() const { return arrow_.State(); }
    bool ListOpen() const { return list_ != nullptr; }
    QWidget *List() const;

    void OpenList();
    void CloseList();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void keyPressEvent(QKeyEvent *) override;

private:
    friend class DropDownList;
    void ToggleList();
    void Pick(int index);

    ChangeCallback onChange_;
    int userValue_;
    QStringList items_;
    int selection_;
    PressMachine box_;  // hover and enabling only; the arrow takes the presses
    PressMachine arrow_;
    InstructionsHook instructions_;
    LeaveWatcher leave_;
    QPointer<DropDownList> list_;
};

// The open list of a DropDownBox.
class DropDownList : public QWidget {
public:
    DropDownList(DropDownBox *box, QPoint topLeft);
    int Highlight() const { return highlight_; }
    // Stops watching the cursor, hides and deletes itself later.
    void Close();
    // Item under a point of the list, clamped to the items.
    int ItemAt(QPoint local) const;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    DropDownBox *box_;
    int highlight_;
    QTimer watch_;
};

// Where the list of a box goes: below the box, or above it when it would
// pass the bottom of the work area. boxRect is in global coordinates.
QPoint DropDownListPosition(const QRect &boxRect, int listHeight, const QRect &workArea);

}  // namespace kit
