#pragma once
// The connect exercise's information panel: the word file, its words and groups, the current
// group and the score.
#include <QWidget>

namespace exercises {

class ConnectEngine;

class ConnectInfoPanel : public QWidget {
public:
    ConnectInfoPanel(QWidget *parent, const ConnectEngine &engine);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    const ConnectEngine &engine_;
};

}  // namespace exercises
