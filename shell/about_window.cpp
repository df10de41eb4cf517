/*
 * Shows the About window: framed, wrapped text, a logo above the version line, and a Close button.
 * The button and CloseRequested both lead to Close, which disposes of the window and then runs the
 * opener's callback.
 */
#include "about_window.h"

#include "button.h"
#include "draw_helpers.h"
#include "fonts.h"
#include "frame_box.h"
#include "palette.h"
#include "resource_modules.h"
#include "window_placement.h"

#include <QPainter>

AboutWindow::AboutWindow(QWidget *owner, std::function<void()> onClosed)
    : PopupWindow(owner, QStringLiteral("About"), QStringLiteral("About Brixel's Vokabo"), Width, Height),
      onClosed_(std::move(onClosed)), text_(kit::AboutText())
{
    new kit::FrameBox(this, 20, 40, 245, 367, QStringLiteral("About"));
    new kit::Button(
        this, 490, 422, QStringLiteral("Close"), 12, {}, [this] { Close(); }, QStringLiteral("Close this window"));
    if (owner) kit::CentreOver(this, owner);
}

QString AboutWindow::VersionText() const
{
    // Gives "Version: 1.7.2305" with the present constants.
    return QStringLiteral("Version: %1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionBuild);
}

void AboutWindow::Close()
{
    // A request that arrives while the window is closing stops here, so it neither disposes again
    // nor repeats the callback.
    if (IsClosing()) return;
    // Dispose comes first because the callback is meant to run after the window has gone;
    // onClosed_ is read afterwards, so the object must outlive this call.
    Dispose();
    if (onClosed_) onClosed_();
}

void AboutWindow::PaintContent(QPainter &p)
{
    p.setFont(kit::KitFont(kit::kArial, 12));
    p.setPen(kit::colour::Text);
    p.drawText(TextRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
    // The logo heads the version line.
    const QPixmap &logo = kit::ArtpakBitmap(102);
    kit::Blit(p, LogoAt.x(), LogoAt.y(), logo, 0, 0, logo.width(), logo.height());
    kit::DrawTextAt(p, 35, 385, VersionText());
}

AboutWindow *OpenAbout(QWidget *owner, std::function<void()> onClosed)
{
    auto *about = new AboutWindow(owner, std::move(onClosed));
    about->show();
    about->raise();
    about->activateWindow();
    return about;
}
