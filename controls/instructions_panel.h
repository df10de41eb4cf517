#pragma once
#include <QString>
#include <QWidget>

namespace kit {

// Explains the control under the mouse with a title and a body from the
// instruction texts.
class InstructionsPanel : public QWidget {
public:
    InstructionsPanel(QWidget *owner, int x, int y, int w, int h);

    void ShowTopic(int id);
    void SetActive(int state);  // -1 forces a repaint
    int CurrentTopic() const { return topic_; }
    QString Title() const { return title_; }
    QString Body() const { return body_; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString title_, body_;
    bool active_ = true;
    int topic_ = -1;
};

}  // namespace kit
