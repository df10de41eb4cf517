#pragma once
#include <QString>
#include <QWidget>
#include <memory>

namespace kit {

class CaptionBar;

// A small window with a text and a progress bar, shown over its owner during
// long operations.
class ProgressDialogue : public QWidget {
public:
    ProgressDialogue(QWidget *owner, const QString &text, int total);
    ~ProgressDialogue() override;

    void SetProgress(int done);
    int Percent() const { return percent_; }
    static QRect BarRect() { return QRect(20, 55, 248, 21); }
    CaptionBar *Caption() const { return caption_.get(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::unique_ptr<CaptionBar> caption_;
    QString text_;
    int total_;
    int percent_ = 0;
};

}  // namespace kit
