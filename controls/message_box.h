#pragma once
#include <QString>
#include <functional>

#include "message_answer.h"

class QWidget;

namespace kit {

// The buttons of a message box; the icon goes with them (a question mark for Yes/No).
enum class MessageButtons { Ok, YesNo };

struct MessageKind {
    MessageButtons buttons = MessageButtons::Ok;
    bool dontShowAgain = false;  // offers the check box "Do not show this warning again."
};
inline constexpr MessageKind kMessageOk {MessageButtons::Ok};
inline constexpr MessageKind kMessageYesNo {MessageButtons::YesNo};
inline constexpr MessageKind kMessageOkDontShow {MessageButtons::Ok, true};
inline constexpr MessageKind kMessageYesNoDontShow {MessageButtons::YesNo, true};

// Access to the general options that remember "do not show again".
void SetMessageBoxOptions(std::function<int(int slot)> get, std::function<void(int slot, int value)> set);

// A modal question or notice. Waits in a local event loop; only the owner is
// disabled meanwhile, other windows stay usable. Answers NotShown, without
// waiting, when its option slot says "do not show again".
MessageAnswer MyMessageBox(QWidget *owner, const QString &text, MessageKind kind, int optionSlot = -1);

// A Yes/No box with a check box of the given caption and a grey warning line;
// nothing is stored.
MessageAnswer MyMessageBoxWithCheck(QWidget *owner, const QString &text, const QString &checkCaption);

// The message box window open now, if any (tests and nested callers).
QWidget *CurrentMessageBox();

}  // namespace kit
