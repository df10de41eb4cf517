/*
 * Keeps the flash-card profiles in one file: a 4-byte count, then fixed-size records. Saving or
 * deleting loads the whole file into a vector, changes it there and writes the whole vector back,
 * so nothing is held in memory between calls. Decoding and encoding both go through the Layout
 * overload below. LoadCheckedProfile adds a fallback, first to record 0 and then to the ready-made
 * set.
 */
#include "profiles.h"

#include "binary_io.h"
#include "data_root.h"
#include "record_layout.h"

#include <filesystem>
#include <system_error>

// The name's 40 two-byte units fill bytes 0 to 79, the count 80 to 83, six kinds 84 to 107 and six
// delays 108 to 131, which ends exactly at Size. Moving an offset makes existing files unreadable.
template <class Io> void Layout(const Io &io, CardProfile &p)
{
    io.Text(0, p.ProfileName);
    io.Int32(80, p.ElementCount);
    io.Int32s(84, p.ElementKinds);
    io.Int32s(108, p.ElementDelays);
}

namespace {

CardProfile MakeProfile(std::u16string_view name, std::int32_t n, std::array<std::int32_t, 3> kinds,
                        std::array<std::int32_t, 3> delays)
{
    CardProfile p;
    p.SetName(name);
    p.ElementCount = n;
    // Only the first three of the six slots are set; the others keep their zero initialisers.
    for (std::size_t i = 0; i < 3; ++i) {
        p.ElementKinds[i] = kinds[i];
        p.ElementDelays[i] = delays[i];
    }
    return p;
}

WriteResult WriteProfiles(Store &store, const std::vector<CardProfile> &profiles)
{
    // Three profiles take 4 + 132 * 3 = 400 bytes.
    binio::Bytes bytes(4 + CardProfile::Size * profiles.size());
    binio::PutInt32(bytes, 0, static_cast<std::int32_t>(profiles.size()));
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const auto rec = EncodeRecord<CardProfile, CardProfile::Size>(profiles[i]);
        std::copy(rec.begin(), rec.end(), bytes.begin() + static_cast<std::ptrdiff_t>(4 + CardProfile::Size * i));
    }
    return binio::WriteFileAtomic(ProfilePath(store), bytes);
}

}  // namespace

std::vector<CardProfile> LoadAllProfiles(Store &store)
{
    std::vector<CardProfile> profiles;
    const auto bytes = binio::ReadFile(ProfilePath(store));
    if (!bytes || bytes->size() < 4) return profiles;
    const std::int32_t count = binio::GetInt32(*bytes, 0);
    // Only whole records that are really in the file count.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + CardProfile::Size * static_cast<std::size_t>(i);
        // With a count of 3 in a 300-byte file, records 0 and 1 end at 136 and 268, but record 2
        // would end at 400, so two are returned.
        if (at + CardProfile::Size > bytes->size()) break;
        profiles.push_back(
            DecodeRecord<CardProfile, CardProfile::Size>(std::span(*bytes).subspan(at, CardProfile::Size)));
    }
    return profiles;
}

bool LoadProfile(Store &store, int index, CardProfile &out)
{
    const auto profiles = LoadAllProfiles(store);
    if (index < 0 || static_cast<std::size_t>(index) >= profiles.size()) return false;
    out = profiles[static_cast<std::size_t>(index)];
    // Of three records, index 2 fills out and still returns false, so false alone does not mean
    // that nothing was loaded.
    return static_cast<std::size_t>(index) + 1 < profiles.size();
}

WriteResult SaveProfile(Store &store, const CardProfile &record, int index)
{
    auto profiles = LoadAllProfiles(store);
    // An index equal to the record count does not append; it returns a default result and writes
    // nothing.
    if (index == -1)
        profiles.push_back(record);
    else if (index >= 0 && static_cast<std::size_t>(index) < profiles.size())
        profiles[static_cast<std::size_t>(index)] = record;
    else
        return {};
    return WriteProfiles(store, profiles);
}

WriteResult DeleteProfile(Store &store, int index)
{
    auto profiles = LoadAllProfiles(store);
    if (index < 0 || static_cast<std::size_t>(index) >= profiles.size()) return {};
    profiles.erase(profiles.begin() + index);
    return WriteProfiles(store, profiles);
}

namespace {

std::vector<CardProfile> ReadyMadeProfiles()
{
    return {
        MakeProfile(u"Default", 3, {ElementWord, ElementRecording, ElementMeaning}, {1200, 1000, 1000}),
        MakeProfile(u"Just Words", 2, {ElementWord, ElementRecording, ElementNone}, {700, 1500, 0}),
        MakeProfile(u"All at once", 3, {ElementWord, ElementMeaning, ElementRecording}, {0, 0, 0}),
    };
}

}  // namespace

WriteResult WriteDefaultProfiles(Store &store)
{
    return WriteProfiles(store, ReadyMadeProfiles());
}

bool ProfileUsable(const CardProfile &profile)
{
    // Comes first because the count bounds the loop over ElementKinds.
    if (profile.ElementCount < 1 || profile.ElementCount > 3) return false;
    for (std::int32_t k = 0; k < profile.ElementCount; ++k)
        if (profile.ElementKinds[static_cast<std::size_t>(k)] < ElementWord ||
            profile.ElementKinds[static_cast<std::size_t>(k)] > ElementRecording)
            return false;
    // All three delays are checked whatever ElementCount is, so a two-element profile with a
    // negative third delay is refused.
    for (std::size_t k = 0; k < 3; ++k)
        if (profile.ElementDelays[k] < 0) return false;
    return true;
}

CheckedProfile LoadCheckedProfile(Store &store, int index)
{
    const auto profiles = LoadAllProfiles(store);
    const auto usable = [&](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < profiles.size() &&
               ProfileUsable(profiles[static_cast<std::size_t>(i)]);
    };
    if (usable(index)) return {profiles[static_cast<std::size_t>(index)], index, false, {}};
    if (usable(0)) return {profiles[0], 0, false, {}};
    std::error_code ec;
    // The rename must come before WriteDefaultProfiles, which writes to the same path.
    if (binio::FileExists(ProfilePath(store)))
        std::filesystem::rename(ProfilePath(store), ProfilePath(store) + ".damaged", ec);
    return {ReadyMadeProfiles()[0], 0, true, WriteDefaultProfiles(store)};
}
