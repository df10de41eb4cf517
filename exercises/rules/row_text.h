#pragma once
// Texts of the exercises on one row: a meaning without line breaks, and how a row of the connect
// exercise fits its column.
#include <functional>
#include <string>

namespace exercises {

// CR becomes a space, LF is dropped.
std::u16string OneRowText(const std::u16string &text);

constexpr int ConnectColumnWidth = 200;
constexpr std::size_t ConnectRowChars = 99;

// A text as wide as maxWidth or wider ends in three full stops that move back one character at a
// time until the whole is narrower; the result keeps at most 99 characters.
std::u16string FitConnectText(const std::u16string &text, const std::function<int(const std::u16string &)> &width,
                              int maxWidth = ConnectColumnWidth);

}  // namespace exercises
