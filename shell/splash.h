#pragma once
// The picture that fades in while the main window is prepared, at every start after the first.
#include <QWidget>

#include <functional>

struct Store;

class Splash : public QWidget {
public:
    static constexpr int Width = 362;
    static constexpr int Height = 247;

    Splash(QWidget *owner, const QString &picturePath);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPixmap picture_;
};

// Fades the splash in, the main window in and the splash out, then calls onDone. Runs from the
// event loop; returns at once.
void StartSplash(Store &store, QWidget *mainWindow, std::function<void()> onDone);
// The one-line notice of the maker drawn over the picture.
extern const char *const MakerNotice;
