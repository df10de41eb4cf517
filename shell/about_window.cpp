#include "about_window.h"

#include "button.h"
#include "caption_bar.h"
#include "draw_helpers.h"
#include "fonts.h"
#include "frame_box.h"
#include "palette.h"
#include "resource_modules.h"

#include <QPainter>

AboutWindow::AboutWindow(QWidget *owner, std::function<void()> onClosed)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint), onClosed_(std::move(onClosed)), text_(kit::AboutText())
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Brixel's Vokabo"));
    setFixedSize(Width, Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_DeleteOnClose);
    caption_ = std::make_unique<kit::CaptionBar>(this, Width, QStringLiteral("About Brixel's Vokabo"), false);
    caption_->SetOnClose([this] { Close(); });
    new kit::FrameBox(this, 20, 40, 245, 367, QStringLiteral("About"));
    new kit::Button(this, 490, 422, QStringLiteral("Close"), 12, {}, [this] { Close(); }, QStringLiteral("Close this window"));
    if (owner) {
        const QRect o = owner->geometry();
        move(o.left() + (o.width() - Width) / 2, o.top() + (o.height() - Height) / 2);
    }
}

AboutWindow::~AboutWindow() = default;

QString AboutWindow::VersionText() const
{
    return QStringLiteral("Version: %1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionBuild);
}

void AboutWindow::Close()
{
    if (closed_) return;
    closed_ = true;
    hide();
    if (onClosed_) onClosed_();
    close();
}

void AboutWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    kit::DrawLinedBackground(p, 2, 20, Width - 4, Height - 22, true);
    caption_->Paint(p);
    p.setFont(kit::KitFont(kit::kArial, 12));
    p.setPen(kit::colour::Text);
    p.drawText(TextRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
    // The logo heads the version line.
    const QPixmap &logo = kit::ArtpakBitmap(102);
    kit::Blit(p, LogoAt.x(), LogoAt.y(), logo, 0, 0, logo.width(), logo.height());
    kit::DrawTextAt(p, 35, 385, VersionText());
    kit::DrawWindowFrame(p, Width, Height, false);
}

AboutWindow *OpenAbout(QWidget *owner, std::function<void()> onClosed)
{
    auto *about = new AboutWindow(owner, std::move(onClosed));
    about->show();
    about->raise();
    about->activateWindow();
    return about;
}
