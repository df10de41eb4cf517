/*
 * Compares and flattens the short texts of the multiple-choice exercises. MeaningsOverlap cuts
 * both meanings with Items and looks for one equal pair, while the case-blind comparison folds
 * through Lower.
 */
#include "multichoice_text.h"

#include <vector>

namespace exercises {

namespace {

// The items are views into the text, so the text must outlive them. "a, b,,c" gives "a", "b", an
// empty item and "c".
std::vector<std::u16string_view> Items(std::u16string_view text)
{
    std::vector<std::u16string_view> items;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t comma = text.find(u',', start);
        const std::size_t end = comma == std::u16string_view::npos ? text.size() : comma;
        items.push_back(text.substr(start, end - start));
        if (comma == std::u16string_view::npos) break;
        start = comma + 1;
        // Only one space is skipped: after "a,  b" the second item is " b" and will not equal "b".
        if (start < text.size() && text[start] == u' ') ++start;
    }
    return items;
}

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

bool MeaningsOverlap(std::u16string_view a, std::u16string_view b)
{
    const auto itemsB = Items(b);
    for (const auto item : Items(a)) {
        if (item.empty()) continue;
        for (const auto other : itemsB)
            if (item == other) return true;
    }
    return false;
}

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::u16string OneLineMeaning(std::u16string_view meaning)
{
    std::u16string line;
    for (const char16_t c : meaning) {
        // Counts characters kept, so a CR LF pair uses up one place.
        if (line.size() >= 200) break;
        if (c == u'\n') continue;
        line.push_back(c == u'\r' ? u' ' : c);
    }
    return line;
}

}  // namespace exercises
