#pragma once
#include <QString>

#include "text_fit.h"

namespace kit {

// Size of a check box or radio button and where its caption breaks.
struct CaptionLayout {
    int width = 0;
    int height = 0;
    int breakIndex = 0;  // 0 = one line; else the position of the space that splits it
};

// indent: where the caption starts; extra: the width beyond the caption's.
// maxWidth -1 = no limit. Too wide a caption breaks at the last space before
// the overflow and takes two lines (30 px); with no such space it keeps one
// line but still takes the two-line height.
CaptionLayout LayOutCaption(const TextMeasure &measure, const QString &caption, int maxWidth, int indent, int extra,
                            int emptySize);

}  // namespace kit
