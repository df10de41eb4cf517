/*
 * Judges a typed answer by comparing the lengths without trailing wildcards, then the full
 * lengths, then the characters one by one.
 */
#include "spelling_compare.h"

#include <cstddef>

namespace exercises {

namespace {

bool IsWildcard(char16_t c)
{
    return c == u'?' || c == u'.';
}

char16_t FoldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

std::size_t WithoutTrailingWildcards(std::u16string_view s)
{
    std::size_t n = s.size();
    while (n > 0 && IsWildcard(s[n - 1])) --n;
    return n;
}

}  // namespace

bool CompareSpelling(std::u16string_view typed, std::u16string_view word)
{
    if (WithoutTrailingWildcards(typed) != WithoutTrailingWildcards(word)) return false;
    // Keeps typed[i] in range below: "ab" against "ab." passes the first test but stops here.
    if (typed.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (!IsWildcard(word[i]) && FoldAscii(word[i]) != FoldAscii(typed[i])) return false;
    return true;
}

}  // namespace exercises
