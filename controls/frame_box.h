#pragma once
#include <QString>
#include <QWidget>

namespace kit {

// A decorated hollow frame with an optional title. Only its ring is a window,
// so the controls inside stay visible and take their own clicks.
class FrameBox : public QWidget {
public:
    FrameBox(QWidget *owner, int x, int y, int w, int h, const QString &title = {});

    void SetActive(bool active);
    void Resize(int w, int h);  // h = -1 keeps the height

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void ApplyRegion();

    QString title_;
    int titleWidth_ = 0;  // the title's width + 8
    int offset_;          // 6 with a title, 0 without
    int boxHeight_;
    bool active_ = true;
};

}  // namespace kit
