#pragma once
// The new word file window ("New List Window"): the title and learning-list size of a new, empty
// word file, created through the store, optionally going on to add words to it.
#include "grip_width.h"
#include "manage_window.h"
#include "number_stepper.h"

#include <cstdint>

struct Store;

namespace kit {
class Button;
class MyEdit;
class ResizeGrip;
}  // namespace kit

namespace manage {

class NewWordFileWindow : public ManageWindow {
public:
    static constexpr int DefaultWidth = 320;
    static constexpr int Height = 169;
    // Offered while the slot holds no choice (0), so new words enter the learning list.
    static constexpr int DefaultWindowSize = 10;
    static constexpr int TitleLimit = 100;

    NewWordFileWindow(Store &store, QWidget *owner);

    void Close(bool returnToMain);
    // Creates the word file; returns its identifier, or -1 without a title.
    std::int32_t Create(bool addWords);
    void StepSize(int delta);

    int WindowSize() const { return size_; }
    kit::MyEdit *TitleField() const { return title_; }
    kit::NumberStepper *SizeBox() const { return sizeBox_; }
    kit::Button *CreateAndAddButton() const { return createAndAdd_; }
    kit::Button *CreateButton() const { return create_; }
    kit::Button *CancelButton() const { return cancel_; }
    kit::ResizeGrip *Grip() const { return grip_; }

protected:
    void LayOutWidth() override;
    void CloseRequested() override { Close(true); }
    void PaintContent(QPainter &p) override;
    void focusInEvent(QFocusEvent *) override;

private:
    Store &store_;
    void TitleChanged();
    QString Title() const;

    int width_;
    int size_;
    bool closed_ = false;
    const GripWidth gripRule_ {DefaultWidth};
    kit::MyEdit *title_ = nullptr;
    kit::NumberStepper *sizeBox_ = nullptr;
    kit::Button *createAndAdd_ = nullptr;
    kit::Button *create_ = nullptr;
    kit::Button *cancel_ = nullptr;
    kit::ResizeGrip *grip_ = nullptr;
};

// Greys the main window and opens the window centred on it.
NewWordFileWindow *OpenNewWordFileWindow(Store &store);
NewWordFileWindow *CurrentNewWordFileWindow();

// A title made only of spaces is no title.
bool IsTitle(const QString &text);

}  // namespace manage
