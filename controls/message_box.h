#pragma once
#include <QString>
#include <functional>

#include "message_answer.h"

class QWidget;

namespace kit {

// Kinds: units 2 = Yes/No, else OK; tens nonzero = with the check box
// "Do not show this warning again."
constexpr int kMessageOk = 1;
constexpr int kMessageYesNo = 2;
constexpr int kMessageOkDontShow = 11;
constexpr int kMessageYesNoDontShow = 12;

// Access to the general options that remember "do not show again".
void SetMessageBoxOptions(std::function<int(int slot)> get, std::function<void(int slot, int value)> set);

// A modal question or notice. Waits in a local event loop; only the owner is
// disabled meanwhile, other windows stay usable. Answers NotShown, without
// waiting, when its option slot says "do not show again".
MessageAnswer MyMessageBox(QWidget *owner, const QString &text, int kind, int optionSlot = -1);

// A Yes/No box with a check box of the given caption and a grey warning line;
// nothing is stored.
MessageAnswer MyMessageBoxWithCheck(QWidget *owner, const QString &text, const QString &checkCaption);

// The message box window open now, if any (tests and nested callers).
QWidget *CurrentMessageBox();

}  // namespace kit
