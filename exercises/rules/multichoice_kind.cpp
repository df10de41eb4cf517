#include "multichoice_kind.h"

#include "word_record.h"

namespace exercises {

const MultichoiceTraits &Traits(MultichoiceKind kind)
{
    static const MultichoiceTraits table[] = {
        {MultichoiceKind::MCE, DoneMultichoiceEnglish, 2, 29, 29, 12, "English"},
        {MultichoiceKind::MCK, DoneMultichoiceGerman, 1, 63, 63, 14, "German"},
        {MultichoiceKind::LIS, DoneListening, 3, 31, 64, 16, "Listening"},
    };
    return table[static_cast<int>(kind)];
}

}  // namespace exercises
