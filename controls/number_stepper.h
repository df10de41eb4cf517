#pragma once
// A scroll box whose arrows step a whole number kept by its owner and which shows that number.
#include "scroll_box.h"

#include <functional>

namespace kit {

class NumberStepper : public ScrollBox {
public:
    using Format = std::function<QString(int value)>;
    // The value an arrow gives (up or down) from the current one.
    using Rule = std::function<int(int value, bool up)>;

    // Steps by `step`, never beyond low or high; shown as a plain number unless format is given.
    NumberStepper(QWidget *owner, int x, int y, int w, int h, int &value, int low, int high, int step = 1,
                  Format format = {});
    // Steps as rule says.
    NumberStepper(QWidget *owner, int x, int y, int w, int h, int &value, Rule rule, Format format);

    // As a click on the up or down arrow.
    void Step(bool up);

private:
    int &value_;
    Rule rule_;
    Format format_;
};

}  // namespace kit
