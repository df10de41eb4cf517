/*
 * Holds the state of one message box from its layout to its answer. The constructor builds the
 * controls, Run shows the window and waits, and CheckTicked can still be asked after Run returns,
 * as long as the window object lives.
 */
#pragma once
#include <QEventLoop>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "button.h"
#include "caption_bar.h"
#include "check_box.h"
#include "message_answer.h"
#include "message_box.h"

namespace kit {

// The window of one MyMessageBox call.
class MessageBoxWindow : public QWidget {
public:
    MessageBoxWindow(QWidget *owner, const QString &text, MessageKind kind, const QString &customCheck);
    ~MessageBoxWindow() override;

    // Shows the window and waits for the button that ends it.
    MessageButton Run();
    bool CheckTicked() const { return checkState_; }
    QString Text() const { return lines_.join(u'\n'); }

    Button *OkOrYes() const { return okYes_; }
    Button *No() const { return no_; }
    CheckBox *Check() const { return check_; }
    CaptionBar *Caption() const { return caption_.get(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void closeEvent(QCloseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Answer(MessageButton button);

    QStringList lines_;
    bool yesNo_;
    bool customCheck_;
    // Empty until the box is answered, which lets Run tell a real answer from a loop ended from
    // outside.
    std::optional<MessageButton> button_;
    bool checkState_ = false;
    std::unique_ptr<CaptionBar> caption_;
    Button *okYes_ = nullptr;
    // Stays null in a box with only OK.
    Button *no_ = nullptr;
    CheckBox *check_ = nullptr;
    QEventLoop loop_;
};

}  // namespace kit
