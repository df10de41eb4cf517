#pragma once
#include <QString>
#include <functional>

namespace kit {

// Width in pixels of a text in some font.
using TextMeasure = std::function<int(const QString &)>;

// Shortens the text to fit maxWidth, ending it with "..." that never follows
// a space, comma or full stop. Returns whether the text was changed.
bool FitTextWithEllipsis(const TextMeasure &measure, int maxWidth, QString &text);

// Puts the text between double quotes and shortens it to maxWidth (100 when
// negative) with "..." before the closing quote. At most 255 characters.
void QuoteAndFit(const TextMeasure &measure, int maxWidth, QString &text);

// Milliseconds as whole seconds and tenths: 2500 -> "2.5".
QString FormatSecondsTenths(qint64 ms);

}  // namespace kit
