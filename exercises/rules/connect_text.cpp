/*
 * Measures a row's text with the caller's width function, shortens it with dots until it fits,
 * then applies the character cap.
 */
#include "connect_text.h"

namespace exercises {

std::u16string FitConnectText(const std::u16string &text, const std::function<int(const std::u16string &)> &width,
                              int maxWidth)
{
    std::u16string fitted = text;
    if (width(text) >= maxWidth) {
        std::size_t keep = text.size() >= 3 ? text.size() - 3 : 0;
        // "abcdef" becomes "abc...", then "ab..."; at keep 0 the bare dots stay, however wide.
        fitted = text.substr(0, keep) + u"...";
        while (keep > 0 && width(fitted) >= maxWidth) fitted = text.substr(0, --keep) + u"...";
    }
    if (fitted.size() > ConnectRowChars) fitted.resize(ConnectRowChars);
    return fitted;
}

}  // namespace exercises
