#pragma once
// How a row of the connect exercise fits its column.
#include <functional>
#include <string>

namespace exercises {

constexpr int ConnectColumnWidth = 200;
constexpr std::size_t ConnectRowChars = 99;

// A text as wide as maxWidth or wider ends in three full stops that move back one character at a
// time until the whole is narrower; the result keeps at most 99 characters.
std::u16string FitConnectText(const std::u16string &text, const std::function<int(const std::u16string &)> &width,
                              int maxWidth = ConnectColumnWidth);

}  // namespace exercises
