/*
 * Keeps a map from a word's texts to the first word that had them. The constructor, FirstDuplicate
 * and Add all build their keys with Key, so installed and newly created words are compared by the
 * same fields. As try_emplace never overwrites, the earliest word under a key stays the answer.
 */
#include "duplicate_index.h"

#include "store.h"
#include "words.h"

#include <algorithm>

namespace exchange {
namespace {

template <std::size_t N> std::u16string_view UpToZero(const TextArray<N> &units)
{
    const auto end = std::find(units.begin(), units.end(), u'\0');
    return {units.data(), static_cast<std::size_t>(end - units.begin())};
}

}  // namespace

DuplicateIndex::DuplicateIndex(DuplicateFields fields) : fields_(fields)
{
    entries_.reserve(WordIds(CurrentStore()).size() * 2);
    for (const std::int32_t id : WordIds(CurrentStore())) {
        const WordRecord r = ReadWord(CurrentStore(), id);
        entries_.try_emplace(Key(r), Entry {id, r.ListCount});
    }
}

std::u16string DuplicateIndex::Key(const WordRecord &r) const
{
    // The texts end at their first zero, so a zero can separate them.
    std::u16string key(UpToZero(r.Word));
    if (fields_ == DuplicateFields::Word) return key;
    // Without the zero, word "ab" with meaning "c" and word "a" with meaning "bc" would share a
    // key.
    key.append(1, u'\0').append(UpToZero(r.Meaning));
    if (fields_ == DuplicateFields::WordAndMeaning) return key;
    key.append(1, u'\0').append(UpToZero(r.Example));
    key.append(1, u'\0').append(UpToZero(r.ExampleMeaning));
    return key;
}

DuplicateIndex::Entry *DuplicateIndex::FirstDuplicate(const WordRecord &record)
{
    // The pointer leads into the map, whose elements stay in place when a later Add makes it grow.
    const auto it = entries_.find(Key(record));
    return it == entries_.end() ? nullptr : &it->second;
}

void DuplicateIndex::Add(const WordRecord &record, std::int32_t id)
{
    entries_.try_emplace(Key(record), Entry {id, record.ListCount});
}

}  // namespace exchange
