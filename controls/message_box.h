#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace kit {

// Results of MyMessageBox: 2 OK or Yes, 1 No, 0 closed with the close box;
// +10 when the check box was ticked; -2 when not shown because its option
// slot says so. Callers that only want the answer take the result modulo 10.
constexpr int kMessageYes = 2;
constexpr int kMessageNo = 1;
constexpr int kMessageClosed = 0;
constexpr int kMessageSuppressed = -2;

// Kinds: units 2 = Yes/No, else OK; tens nonzero = with the check box
// "Do not show this warning again."
constexpr int kMessageOk = 1;
constexpr int kMessageYesNo = 2;
constexpr int kMessageOkDontShow = 11;
constexpr int kMessageYesNoDontShow = 12;

// Access to the general options that remember "do not show again".
void SetMessageBoxOptions(std::function<int(int slot)> get, std::function<void(int slot, int value)> set);

// A modal question or notice. Waits in a local event loop; only the owner is
// disabled meanwhile, other windows stay usable.
int MyMessageBox(QWidget *owner, const QString &text, int kind, int optionSlot = -1);

// A Yes/No box with a check box of the given caption and a grey warning line;
// nothing is stored.
int MyMessageBoxWithCheck(QWidget *owner, const QString &text, const QString &checkCaption);

// The message box window open now, if any (tests and nested callers).
QWidget *CurrentMessageBox();

}  // namespace kit
