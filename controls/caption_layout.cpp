/*
 * Works out the size of a captioned control and where its text splits, by measuring ever longer
 * prefixes until one no longer fits.
 */
#include "caption_layout.h"

namespace kit {

CaptionLayout LayOutCaption(const TextMeasure &measure, const QString &caption, int maxWidth, int indent, int extra,
                            int emptySize)
{
    CaptionLayout layout;
    if (caption.isEmpty()) {
        layout.width = layout.height = emptySize;
        return layout;
    }
    layout.width = measure(caption) + extra;
    layout.height = 16;
    if (maxWidth != -1 && layout.width > maxWidth) {
        int lastSpace = 0;
        for (qsizetype k = 1; k <= caption.size(); ++k) {
            if (caption.at(k - 1) == u' ') lastSpace = static_cast<int>(k - 1);
            // With a limit of 100 and an indent of 20, the first prefix wider than 80 ends the
            // search; a space that itself overflows still counts as the break.
            if (measure(caption.left(k)) > maxWidth - indent) {
                layout.breakIndex = lastSpace;
                layout.height = 30;
                break;
            }
        }
        layout.width = maxWidth;
    }
    return layout;
}

}  // namespace kit
