#pragma once
#include <QTimer>
#include <functional>

namespace kit {

// The 400 ms blink of buttons and links: phase 0 off, else 1 and 2 in turn.
// The phase holds still while paused() says so (the control is hovered or pressed).
class Blinker {
public:
    explicit Blinker(std::function<void()> changed);
    void Start();                        // phase 1 and the timer, unless already blinking
    void Stop();                         // phase 0
    void StopTimer() { timer_.stop(); }  // keeps the phase
    bool Running() const { return timer_.isActive(); }
    int Phase() const { return phase_; }
    std::function<bool()> paused;

private:
    QTimer timer_;
    int phase_ = 0;
    std::function<void()> changed_;
};

}  // namespace kit
