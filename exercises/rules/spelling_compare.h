#pragma once
// Judging a typed answer of the spelling exercise.
#include <string_view>

namespace exercises {

// Right when the typed text spells the word: the letters A to Z match their lower-case forms (no
// other folding: "Ä" and "ä", "ß" and "ss" differ); a "?" or "." inside the word accepts any
// typed character; trailing "?" and "." are left out of both lengths, yet the typed text must be
// at least as long as the word.
bool CompareSpelling(std::u16string_view typed, std::u16string_view word);

}  // namespace exercises
