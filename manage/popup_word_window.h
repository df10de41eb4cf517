#pragma once
// The popup word window ("KanjiWindowWindow") every manager shares: the current word large, its
// meaning and type, and its recording, played at once when "Auto play sound" is on.
#include "manage_window.h"
#include "word_record.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>

struct Store;

namespace kit {
class Button;
class CheckBox;
}  // namespace kit
namespace sound {
class RecorderControl;
}

namespace manage {

class PopupWordWindow : public ManageWindow {
public:
    static constexpr int Width = 254;
    static constexpr int Height = 293;

    PopupWordWindow(Store &store, QWidget *owner);
    ~PopupWordWindow() override;

    void ShowWord(std::int32_t wordId);
    void Close();

    bool IsOpen() const { return !closed_; }
    std::int32_t Word() const { return word_; }
    const QImage &Image() const { return image_; }
    sound::RecorderControl *Recorder() const { return recorder_; }
    kit::CheckBox *AutoPlayBox() const { return autoPlay_; }
    kit::Button *CloseButton() const { return close_; }

protected:
    void CloseRequested() override { Close(); }
    void PaintContent(QPainter &p) override;
    void paintEvent(QPaintEvent *) override;

private:
    Store &store_;
    void DrawWord(const WordRecord &r);

    std::int32_t word_ = -1;
    QImage image_;
    bool closed_ = false;
    sound::RecorderControl *recorder_ = nullptr;
    kit::CheckBox *autoPlay_ = nullptr;
    kit::Button *close_ = nullptr;
};

// Opens the window over owner if it is not open, and shows the word.
void ShowPopupWord(Store &store, QWidget *owner, std::int32_t wordId);
// Shows the word if the window is open (managers call it whenever their current word changes).
void PopupFollow(std::int32_t wordId);
// Closes the window if open, keeping its place and the auto-play choice.
void ClosePopupWord();
PopupWordWindow *CurrentPopupWord();

}  // namespace manage
