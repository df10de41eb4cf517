/*
 * Maps each multiple-choice kind to a constant row of slots and a short name, which callers read
 * through a reference.
 */
#include "multichoice_kind.h"

#include "option_slots.h"
#include "word_record.h"

namespace exercises {

const MultichoiceTraits &Traits(MultichoiceKind kind)
{
    // Listening alone has two separate do-not-show slots; English and German repeat one slot in
    // both places.
    static const MultichoiceTraits table[] = {
        {MultichoiceKind::MCE, DoneMultichoiceEnglish, 2, OptionSlot::MultichoiceEnglishFewWordsNoShow,
         OptionSlot::MultichoiceEnglishFewWordsNoShow, OptionSlot::MultichoiceEnglishOffset, "English"},
        {MultichoiceKind::MCK, DoneMultichoiceGerman, 1, OptionSlot::MultichoiceGermanFewWordsNoShow,
         OptionSlot::MultichoiceGermanFewWordsNoShow, OptionSlot::MultichoiceGermanOffset, "German"},
        {MultichoiceKind::LIS, DoneListening, 3, OptionSlot::MultichoiceListeningFewWordsNoShow,
         OptionSlot::MultichoiceListeningAloneNoShow, OptionSlot::MultichoiceListeningOffset, "Listening"},
    };
    // The kind's number is the row index, so rows must stay in enumerator order.
    return table[static_cast<int>(kind)];
}

}  // namespace exercises
