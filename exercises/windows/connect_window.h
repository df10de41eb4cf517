#pragma once
// The connect exercise's window: the choice area in its frame, "Next Word Group", the information
// panel and the closing buttons.
#include "connect_engine.h"
#include "exercise_window.h"

struct Store;

namespace kit {
class Button;
class FrameWindow;
}  // namespace kit

namespace exercises {

class ConnectChoiceArea;

// Opens the connect exercise on a word file: alone (standalone) or as a step of the chain.
void StartConnect(Store &store, std::int32_t wordFileId, bool excludeCompleted, bool standalone);

class ConnectWindow : public ExerciseWindow {
public:
    ConnectWindow(Store &store, std::int32_t wordFileId, bool standalone);
    ~ConnectWindow() override;

    // The open connect window, if any.
    static ConnectWindow *Current();
    // Makes the start checks; when they pass, builds and shows the window.
    bool Open(bool excludeCompleted);

    const ConnectEngine &Engine() const { return engine_; }
    ConnectChoiceArea *ChoiceArea() const { return area_; }
    QWidget *InfoPanel() const { return info_; }
    kit::Button *NextGroupButton() const { return nextGroup_; }

private:
    void Build();
    void Connect(int start, int target);
    void NextWordGroup();
    void Sync();
    void PaintContent(QPainter &p) override;

    ConnectEngine engine_;
    kit::FrameWindow *frame_ = nullptr;
    ConnectChoiceArea *area_ = nullptr;
    QWidget *info_ = nullptr;
    kit::Button *nextGroup_ = nullptr;
};

}  // namespace exercises
