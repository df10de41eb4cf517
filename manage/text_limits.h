#pragma once
// Typed text fields that keep within what their record field holds, whatever is pasted.
#include "my_edit.h"

#include <QLineEdit>
#include <string>

namespace manage {

// A MyEdit with limit n (the read limit of the kit) holds at most n - 1 characters.
inline void LimitEdit(kit::MyEdit *edit, int limit)
{
    edit->SetMaxLength(limit);
    edit->Field()->setMaxLength(limit - 1);
}

inline std::u16string ToU16(const QString &text)
{
    return text.toStdU16String();
}
inline QString FromU16(const std::u16string &text)
{
    return QString::fromStdU16String(text);
}

}  // namespace manage
