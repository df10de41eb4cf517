#pragma once
#include <QPixmap>
#include <QWidget>

namespace sound {

class RecorderControl;

// The options strip (class "ROC") that hangs below a sound panel: "Options >>" collapsed,
// and "Delete Recording", "Normalise Volume", "Load File" once expanded.
class RecorderOptions final : public QWidget {
public:
    static constexpr int kCollapsedWidth = 57;
    static constexpr int kExpandedWidth = 268;
    static constexpr int kHeight = 12;
    // States: -1 collapsed, 0 collapsed with the mouse over it, 1 expanded,
    // 10/11/12 an item under the mouse.
    enum { kCollapsed = -1, kHot = 0, kExpanded = 1, kDeleteItem = 10, kNormaliseItem = 11, kLoadItem = 12 };

    explicit RecorderOptions(RecorderControl *control);

    int state() const { return state_; }
    const QPixmap &surface() const { return surface_; }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *) override;

private:
    void Redraw();
    void SetExpanded(bool expanded);

    RecorderControl *control_;
    int state_ = kCollapsed;
    bool mouseDown_ = false;
    QPixmap surface_;
};

}  // namespace sound
