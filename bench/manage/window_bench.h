#pragma once
// What the window benchmarks share, on Qt's offscreen platform: the kit set up as the program sets
// it up, the store in a benchmark's folder loaded as the program loads it, and a shown stand-in for
// the main window, which the management windows grey and are owned by.
#include <QWidget>

#include <string>

namespace benchwindows {

// After the QApplication is made: the kit's fonts and skins from the build's output folder.
void SetUpKit();

// The options and registries of the store at root; a benchmark cannot go on without them.
void LoadStore(const std::string &root);

class MainWindowStandIn {
public:
    MainWindowStandIn();

private:
    QWidget window_;
};

}  // namespace benchwindows
