/*
 * Shows a borderless picture above the main window while that window fades in. StartSplash queues
 * the whole sequence on the event loop, and the splash is owned by the main window but deleted
 * here as soon as it has faded out. The store is held by reference and must live until the
 * sequence has run.
 */
#include "splash.h"

#include "app_paths.h"
#include "fade.h"
#include "fonts.h"
#include "kit_env.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

const char *const MakerNotice = "Brixel Software \xc2\xb7 German vocabulary for English speakers";

Splash::Splash(QWidget *owner, const QString &picturePath)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), picture_(picturePath)
{
    setObjectName(QStringLiteral("Splash"));
    setFixedSize(Width, Height);
    // Qt no longer clears the background, so paintEvent has to cover every pixel; its white fill
    // does so even when the picture failed to load.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - Width) / 2, area.top() + (area.height() - Height) / 2);
    }
}

void Splash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawPixmap(0, 0, Width, Height, picture_);
    p.setFont(kit::KitFont(kit::kArial, 12));
    p.setPen(QColor(168, 168, 168));
    p.drawText(QRect(0, 211, Width, 16), Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(MakerNotice));
}

void StartSplash(Store &store, QWidget *mainWindow, std::function<void()> onDone)
{
    QTimer::singleShot(0, mainWindow, [&store, mainWindow, onDone = std::move(onDone)] {
        auto *splash = new Splash(mainWindow, StartFolder() + QStringLiteral("res/splash.bmp"));
        // Events run during the fades and could destroy the splash together with its owner; the
        // guard then turns null and the second fade and the delete are skipped.
        QPointer<Splash> guard(splash);
        kit::PumpMessages();
        FadeWindow(store, splash, true, 1, true);
        FadeWindow(store, mainWindow, true, 32, true);
        mainWindow->activateWindow();
        if (guard) {
            FadeWindow(store, splash, false, 32, false);
            delete splash;
        }
        kit::PumpMessages();
        if (onDone) onDone();
    });
}
