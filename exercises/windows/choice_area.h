#pragma once
// The five rows of a multiple-choice question: hover, press and release answer a row; a row whose
// text was shortened shows its whole text in a popup while hovered.
#include <QFont>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

#include "press_state.h"

namespace exercises {

class MultichoiceEngine;

struct ChoiceAreaLook {
    QString classPrefix;  // "MCE", "MCK", "LIS": names the area and its popup
    QFont rowFont;
    int fitWidth;  // rows of 6 characters or more are shortened to this width
    QFont popupFont;
    int popupExtraWidth;  // added to the text's width
    int popupMinWidth;
    int popupHeight;
    int popupLeft;  // from the area's left edge
};

class ChoicePopup;

class ChoiceArea : public QWidget {
public:
    static constexpr int Width = 280;
    static constexpr int Height = 170;
    static constexpr int RowPitch = 34;

    // onRightClick may be empty (only the English-shown exercise plays a row's word).
    ChoiceArea(QWidget *parent, QPoint at, const ChoiceAreaLook &look, const MultichoiceEngine &engine,
               std::function<void(int row)> onAnswer, std::function<void(int row)> onRightClick);
    ~ChoiceArea() override;

    // After the choices or the state changed.
    void Redraw();
    void ClosePopup();

    int HoveredRow() const { return hovered_; }
    bool Pressed() const { return press_.State() == kit::PressState::Pressed; }
    bool Shortened(int row) const { return shortened_[static_cast<std::size_t>(row)]; }
    // The popup showing, if any, and its row.
    QWidget *Popup() const;
    // The popup's left-button press: it closes and its row is answered.
    void PopupPressed();
    void PopupRightReleased();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;

private:
    QString RowText(int row, bool &shortened) const;
    void OpenPopup(int row);
    void Poll();
    void Release();

    ChoiceAreaLook look_;
    const MultichoiceEngine &engine_;
    std::function<void(int)> onAnswer_, onRightClick_;
    // Hovered while the cursor is on a row, Pressed from a press until its release; the press
    // follows the cursor from row to row.
    kit::PressMachine press_;
    int hovered_ = -1;  // the row under the cursor
    std::array<bool, 5> shortened_ {};
    QPointer<ChoicePopup> popup_;
    int popupRow_ = -1;
    QTimer poll_;
};

}  // namespace exercises
