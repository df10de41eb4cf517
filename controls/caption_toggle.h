#pragma once
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "caption_layout.h"
#include "hover_tracker.h"

namespace kit {

// What CheckBox and RadioButton share: a caption that may break into two
// lines, a background copied once, the value machine (0 off, 1 off pressed,
// 2 on, 3 on pressed) and hover with one hovered control of each kind.
class CaptionToggle : public QWidget {
public:
    int GetValue() const { return value_; }
    bool IsHovered() const { return hovered_; }
    int BreakIndex() const { return layout_.breakIndex; }
    void SetLinedBackground(bool lined);

protected:
    CaptionToggle(QWidget *parent, const QPixmap *background, const QString &caption, int x, int y, int maxWidth,
                  int indent, int extra, int emptySize, int firstLine, QPointer<CaptionToggle> &hoveredSlot);

    // Starts the hover when allowed; returns whether it started.
    bool EnterHover();
    void EndHover();
    void SetValue(int value);
    void DrawBackgroundAndCaption(QPainter &p, const QColor &colour, bool underline);

    int value_ = 0;
    bool hovered_ = false;
    bool stickyHover_ = false;
    int indent_;
    InstructionsHook instructions_;

private:
    void FillBackground(const QPixmap *source, bool lined);

    QString caption_;
    CaptionLayout layout_;
    int firstLine_;
    QPixmap background_;
    LeaveWatcher leave_;
    QPointer<CaptionToggle> &hoveredSlot_;
};

}  // namespace kit
