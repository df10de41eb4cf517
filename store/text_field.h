#pragma once
// Fixed-size UTF-16 text fields of the records: an array of units with a separate length.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t N> using TextArray = std::array<char16_t, N>;

// The text held in a field: length units, cut at the array's end and at a terminating zero.
template <std::size_t N> std::u16string FieldText(const TextArray<N> &units, std::int32_t length)
{
    const std::size_t n = std::min<std::size_t>(N, length < 0 ? 0 : static_cast<std::size_t>(length));
    std::u16string s(units.data(), n);
    if (const auto zero = s.find(u'\0'); zero != std::u16string::npos) s.resize(zero);
    return s;
}

// Stores a text zero-terminated with the rest zero, cut to N - 1 units; returns the stored length.
template <std::size_t N> std::int32_t SetFieldText(TextArray<N> &units, std::u16string_view text)
{
    units.fill(0);
    const std::size_t n = std::min(text.size(), N - 1);
    std::copy_n(text.begin(), n, units.begin());
    return static_cast<std::int32_t>(n);
}

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);
