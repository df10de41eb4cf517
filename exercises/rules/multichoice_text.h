#pragma once
// Text rules of the multiple-choice exercises.
#include <string>
#include <string_view>

namespace exercises {

// True when the two meanings share an item: each is cut at every comma, a single space right
// after a comma is dropped, and items are compared whole and case-sensitively. A comma at the very
// end adds no item, and an empty item matches nothing.
bool MeaningsOverlap(std::u16string_view a, std::u16string_view b);

// Equal when only the case of the letters A to Z differs.
bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// A meaning on one line: CR becomes a space, LF is dropped, at most 200 characters.
std::u16string OneLineMeaning(std::u16string_view meaning);

}  // namespace exercises
