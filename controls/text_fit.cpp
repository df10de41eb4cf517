/*
 * Shortens text by measuring ever shorter candidates with a function from the caller, which keeps
 * the code free of any font, and formats times.
 */
#include "text_fit.h"

namespace kit {

bool FitTextWithEllipsis(const TextMeasure &measure, int maxWidth, QString &text)
{
    const qsizetype n = text.size();
    // Text of three characters or fewer stays unchanged, even when it is too wide.
    if (n - 3 < 1 || measure(text) <= maxWidth) return false;
    const QString dots = QStringLiteral("...");
    const int dotsWidth = measure(dots);
    for (qsizetype k = n - 3; k >= 1; --k) {
        const QChar before = text.at(k - 1);
        if (before == u' ' || before == u',' || before == u'.') continue;
        if (measure(text.left(k)) + dotsWidth <= maxWidth) {
            text = text.left(k) + dots;
            return true;
        }
    }
    return false;
}

void QuoteAndFit(const TextMeasure &measure, int maxWidth, QString &text)
{
    if (maxWidth < 0) maxWidth = 100;
    QString quoted = u'"' + text + u'"';
    while (!quoted.isEmpty() && measure(quoted) > maxWidth) {
        if (quoted.size() < 5) {
            quoted.clear();
            break;
        }
        // Five characters go and four come back, so each round is one shorter: "abcdef" in its
        // quotes becomes "ab...".
        quoted = quoted.left(quoted.size() - 5) + QStringLiteral("...\"");
    }
    text = quoted.left(255);
}

QString FormatSecondsTenths(qint64 ms)
{
    // Cuts instead of rounding: 2590 gives "2.5".
    return QString::number(ms / 1000) + u'.' + QString::number((ms % 1000) / 100);
}

}  // namespace kit
