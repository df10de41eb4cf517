/*
 * Each tick that paused() lets pass flips the phase and calls changed_; Start and Stop call it at
 * once, without waiting for a tick.
 */
#include "blinker.h"

namespace kit {

Blinker::Blinker(std::function<void()> changed) : changed_(std::move(changed))
{
    timer_.setInterval(400);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (paused && paused()) return;
        phase_ = phase_ == 1 ? 2 : 1;
        changed_();
    });
}

void Blinker::Start()
{
    if (timer_.isActive()) return;
    phase_ = 1;
    timer_.start();
    changed_();
}

void Blinker::Stop()
{
    timer_.stop();
    phase_ = 0;
    changed_();
}

}  // namespace kit
