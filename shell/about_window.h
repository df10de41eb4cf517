#pragma once
// The About window: what the program is for, and its version.
#include "popup_window.h"

#include <functional>

class AboutWindow : public kit::PopupWindow {
public:
    static constexpr int Width = 570;
    static constexpr int Height = 453;

    AboutWindow(QWidget *owner, std::function<void()> onClosed);

    QString VersionText() const;
    QString Text() const { return text_; }
    // Where the About text is wrapped, and the logo's top-left corner above the version line.
    static QRect TextRect() { return QRect(35, 62, 215, 290); }
    static constexpr QPoint LogoAt {35, 365};

protected:
    void CloseRequested() override { Close(); }
    void PaintContent(QPainter &p) override;

private:
    void Close();

    std::function<void()> onClosed_;
    QString text_;
};

// Opens the About window centred on the owner; onClosed runs once it has gone.
AboutWindow *OpenAbout(QWidget *owner, std::function<void()> onClosed);

constexpr int VersionMajor = 1;
constexpr int VersionMinor = 7;
constexpr int VersionBuild = 2305;
