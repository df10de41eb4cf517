#include "fade.h"

#include "kit_env.h"
#include "option_slots.h"
#include "options.h"
#include "store.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace {

int fadeDelay = 1;
bool loaded = false;

void LoadFadeDelay(Store &store)
{
    if (loaded) return;
    loaded = true;
    // Never zero: the measurement below relies on every step sleeping.
    fadeDelay = std::max(1, GetOption(store, OptionSlot::FadeDelay));
}

void Step(Store &store, QWidget *window, int alpha)
{
    SetWindowAlpha(store, window, alpha);
    QThread::msleep(static_cast<unsigned long>(fadeDelay));
    kit::PumpMessages();
}

}  // namespace

int CalibratedFadeDelay(int elapsedMs)
{
    return std::max(1, (2600 / std::max(1, elapsedMs)) ^ 2);
}

int FadeDelay(Store &store)
{
    LoadFadeDelay(store);
    return fadeDelay;
}

void SetWindowAlpha(Store &store, QWidget *window, int alpha)
{
    LoadFadeDelay(store);
    window->setWindowOpacity(std::clamp(alpha, 0, 255) / 255.0);
}

void FadeWindow(Store &store, QWidget *window, bool fadeIn, int step, bool hideAfter)
{
    LoadFadeDelay(store);
    step = std::max(1, step);
    if (fadeIn) {
        SetWindowAlpha(store, window, 0);
        window->show();
        // Measured once, on a full 255-step fade: a short fade is too quick to tell anything.
        const bool calibrate = GetOption(store, OptionSlot::FadeDelay) == 0 && step == 1;
        QElapsedTimer timer;
        timer.start();
        for (int alpha = 0; alpha < 255; alpha += step) Step(store, window, alpha);
        SetWindowAlpha(store, window, 254);
        if (calibrate) {
            fadeDelay = CalibratedFadeDelay(static_cast<int>(timer.elapsed()));
            // Measured again at the next start when it cannot be saved.
            (void)SetOption(store, OptionSlot::FadeDelay, fadeDelay);
        }
    } else {
        for (int alpha = 255; alpha > 0; alpha -= step) Step(store, window, alpha);
        if (hideAfter) {
            SetWindowAlpha(store, window, 0);
            window->hide();
        }
    }
    kit::PumpMessages();
}
