/*
 * Draws a progress bar on standard error and prints messages between its redraws. The callbacks
 * share one Bar, kept alive by their shared_ptr copies; its shown value tells them whether a bar
 * line is open and needs a newline first.
 */
#include "terminal_progress.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

struct Bar {
    std::string title;
    int total = 0;
    int shown = -1;  // percentage last drawn

    // A bar only fills: a step below one drawn before is not shown.
    void Draw(int step)
    {
        // Step 37 of 250 gives 14 percent and 4 of 30 marks, both rounded down; a total of 0
        // counts as done. 100LL keeps the product from overflowing int.
        const int percent = total > 0 ? static_cast<int>(100LL * std::clamp(step, 0, total) / total) : 100;
        if (percent <= shown) return;
        shown = percent;
        constexpr int width = 30;
        const int filled = percent * width / 100;
        std::fprintf(stderr, "\r%s [%s%s] %3d%%", title.c_str(),
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(width - filled), ' ').c_str(), percent);
        std::fflush(stderr);
    }
};

}  // namespace

exchange::ExchangeCallbacks TerminalCallbacks()
{
    exchange::ExchangeCallbacks callbacks;
    const auto bar = std::make_shared<Bar>();
    callbacks.showMessage = [bar](const std::string &text) {
        if (bar->shown >= 0) std::fputc('\n', stderr);
        // Makes the next step draw the bar again below the message.
        bar->shown = -1;
        std::fprintf(stderr, "%s\n", text.c_str());
    };
    if (!::isatty(STDERR_FILENO)) return callbacks;
    callbacks.beginProgress = [bar](const std::string &title, int total) {
        // A new stage gets a bar of its own below the finished one.
        if (bar->shown >= 0) std::fputc('\n', stderr);
        bar->title = title;
        bar->total = total;
        bar->shown = -1;
        bar->Draw(0);
    };
    callbacks.advanceProgress = [bar](int step) { bar->Draw(step); };
    callbacks.endProgress = [bar] {
        if (bar->shown >= 0) std::fputc('\n', stderr);
        bar->shown = -1;
    };
    return callbacks;
}
