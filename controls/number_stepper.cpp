/*
 * Turns arrow clicks into changes of a number that belongs to the owner. One callback serves the
 * scroll box both for its text and for its arrows; an arrow goes to Step, which applies the rule
 * and refreshes.
 */
#include "number_stepper.h"

#include <algorithm>

namespace kit {

// Moves are clamped: 8 with step 5 and high 10 gives 13, cut to 10. A value already at or past the
// limit in the arrow's direction stays as it is.
NumberStepper::NumberStepper(QWidget *owner, int x, int y, int w, int h, int &value, int low, int high, int step,
                             Format format)
    : NumberStepper(
          owner, x, y, w, h, value,
          [low, high, step](int v, bool up) {
              // Widened: an open upper limit is the largest int.
              const long long next = static_cast<long long>(v) + (up ? step : -step);
              if (up) return v < high ? static_cast<int>(std::min<long long>(next, high)) : v;
              return v > low ? static_cast<int>(std::max<long long>(next, low)) : v;
          },
          std::move(format))
{}

NumberStepper::NumberStepper(QWidget *owner, int x, int y, int w, int h, int &value, Rule rule, Format format)
    : ScrollBox(
          owner, x, y, w, h,
          [this](int, ScrollEvent event, QString *text) {
              if (event == ScrollEvent::Text) {
                  if (text) *text = format_ ? format_(value_) : QString::number(value_);
                  return;
              }
              Step(event == ScrollEvent::Up);
          },
          0),
      value_(value), rule_(std::move(rule)), format_(std::move(format))
{}

void NumberStepper::Step(bool up)
{
    // Written through the reference, so the owner's variable changes at once and must outlive the
    // stepper.
    value_ = rule_(value_, up);
    Refresh();
}

}  // namespace kit
