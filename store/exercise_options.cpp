/*
 * Loads and saves the exercises' settings as small files of consecutive int32 values in the
 * options folder of the data root. Writing turns a record into a fixed array, encodes it and hands
 * it to WriteFileAtomic; reading reverses this by position. A failed multiple-choice read leaves
 * the caller's values alone, while a failed spelling read returns defaults and tries to store
 * them.
 */
#include "exercise_options.h"

#include "binary_io.h"
#include "data_root.h"

#include <array>

namespace {

constexpr MultichoiceKind AllKinds[] = {MultichoiceKind::MCE, MultichoiceKind::MCK, MultichoiceKind::LIS};

// Whole int32 fields stored as they are held, in order.
template <std::size_t N> std::array<std::uint8_t, 4 * N> EncodeInts(const std::array<std::int32_t, N> &values)
{
    std::array<std::uint8_t, 4 * N> bytes {};
    for (std::size_t i = 0; i < N; ++i) binio::PutInt32(bytes, 4 * i, values[i]);
    return bytes;
}

template <std::size_t N> bool DecodeInts(const std::string &path, std::array<std::int32_t, N> &values)
{
    const auto bytes = binio::ReadFileRange(path, 0, 4 * N);
    // The length is checked before the first assignment, so values is either wholly replaced or
    // untouched. Bytes beyond the record are not asked for.
    if (!bytes || bytes->size() < 4 * N) return false;
    for (std::size_t i = 0; i < N; ++i) values[i] = binio::GetInt32(*bytes, 4 * i);
    return true;
}

// This order is the file layout: the delay, third in the list, sits at byte 8.
// ReadMultichoiceOptions fills the struct by position, so this list, the struct's declaration
// order and existing files must agree.
std::array<std::int32_t, 6> Fields(const MultichoiceOptions &o)
{
    return {o.bolAutoprogress,           o.bolPlayRecording, o.intAutoprogressDelay,
            o.intChoicesFromCurrentList, o.bolTrainingMode,  o.bolExerciseAlone};
}

}  // namespace

std::string MultichoiceOptionsPath(Store &store, MultichoiceKind kind)
{
    switch (kind) {
    case MultichoiceKind::MCE: return DataRoot(store) + "options/mce.opt";
    case MultichoiceKind::MCK: return DataRoot(store) + "options/mck.opt";
    case MultichoiceKind::LIS: break;
    }
    return DataRoot(store) + "options/lis.opt";
}

std::string SpellingOptionsPath(Store &store)
{
    return DataRoot(store) + "options/seo.opt";
}

void ReadMultichoiceOptions(Store &store, MultichoiceKind kind, MultichoiceOptions &options)
{
    std::array<std::int32_t, 6> v {};
    if (!DecodeInts(MultichoiceOptionsPath(store, kind), v)) return;
    options = {v[0], v[1], v[2], v[3], v[4], v[5]};
}

WriteResult WriteMultichoiceOptions(Store &store, MultichoiceKind kind, const MultichoiceOptions &options)
{
    return binio::WriteFileAtomic(MultichoiceOptionsPath(store, kind), EncodeInts(Fields(options)));
}

WriteResult WriteExerciseOptionDefaults(Store &store)
{
    // Stops at the first failed write; files of the kinds before it already hold the defaults by
    // then.
    for (const auto kind : AllKinds)
        if (auto r = WriteMultichoiceOptions(store, kind, MultichoiceOptions::Defaults()); !r) return r;
    return {};
}

WriteResult WriteMissingExerciseOptionFiles(Store &store)
{
    // Each file is tested by itself, so one missing file does not reset the others.
    for (const auto kind : AllKinds)
        if (!binio::FileExists(MultichoiceOptionsPath(store, kind)))
            if (auto r = WriteMultichoiceOptions(store, kind, MultichoiceOptions::Defaults()); !r) return r;
    if (!binio::FileExists(SpellingOptionsPath(store))) return WriteSpellingOptions(store, SpellingOptions {});
    return {};
}

SpellingOptions ReadSpellingOptions(Store &store)
{
    std::array<std::int32_t, 2> v {};
    if (!DecodeInts(SpellingOptionsPath(store), v)) {
        const SpellingOptions defaults;
        // An options file that cannot be written never stops an exercise: it is written next time.
        (void)WriteSpellingOptions(store, defaults);
        return defaults;
    }
    // Both fields are flags; any other value found in the file counts as the default.
    const auto flag = [](std::int32_t value) { return value == 0 ? 0 : 1; };
    return {flag(v[0]), flag(v[1])};
}

WriteResult WriteSpellingOptions(Store &store, const SpellingOptions &options)
{
    return binio::WriteFileAtomic(
        SpellingOptionsPath(store),
        EncodeInts(std::array<std::int32_t, 2> {options.bolSpellAutoprogress, options.bolSpellRepeatWrong}));
}
