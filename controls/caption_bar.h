#pragma once
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>

#include "press_state.h"

class QPainter;
class QWidget;

namespace kit {

class InstructionsPanel;

// The caption strip every top-level window of the program draws instead of a
// system title bar: title, icon, close box, optional minimise box, dragging.
// It draws into its owner; the owner either forwards its mouse events to the
// Mouse* operations or sets onClose and lets the bar watch the events itself.
class CaptionBar : public QObject {
public:
    static constexpr int kBandHeight = 20;

    CaptionBar(QWidget *owner, int width, const QString &title, bool hasMinimise);
    ~CaptionBar() override;

    void Paint(QPainter &p);
    void Paint();  // repaints the strip of the owner
    void MouseMove(QPoint pos);
    void MouseDown(QPoint pos);
    int MouseUp(QPoint pos);  // 1 when released over the close box
    void EndMove();
    void SetActive(bool active);
    void SetWidth(int width);
    void AttachInstructions(InstructionsPanel *panel) { panel_ = panel; }
    void SetCloseTopic(int id) { closeTopic_ = id; }

    // With a close action the bar handles the owner's mouse events itself.
    void SetOnClose(std::function<void()> onClose);
    // The bar handles the owner's mouse events itself; its close box closes nothing.
    void WatchOwner();
    // Whether pos is on the close box or the minimise box.
    bool OverBox(QPoint pos) const;

    // The caption strip is pressed while it is being dragged.
    PressState CaptionState() const { return caption_.State(); }
    PressState CloseState() const { return close_.State(); }
    PressState MinimiseState() const { return minimise_.State(); }
    QRect CloseRect() const { return closeRect_; }
    QRect MinimiseRect() const { return minimiseRect_; }
    bool Moving() const { return moving_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowTopic(int topic);
    // Hover on the strip above the band, nothing below it; returns whether that changed.
    bool TrackCaption(QPoint pos);
    // A drag moves the owner: a top-level window, or a child dialogue (the progress dialogue)
    // inside its parent.
    void StartMove();
    // The cursor in the coordinates the owner is placed in.
    QPoint PointerForMove() const;

    QWidget *owner_;
    int width_;
    QString title_;
    PressMachine caption_, close_, minimise_;
    QRect closeRect_, minimiseRect_;
    bool hasMinimise_;
    bool active_ = true;
    InstructionsPanel *panel_ = nullptr;
    int closeTopic_ = -1;
    std::function<void()> onClose_;
    bool watching_ = false;
    bool moving_ = false;
    bool manualMove_ = false;
    QPoint moveOffset_;
    QTimer moveWatch_;
};

}  // namespace kit
