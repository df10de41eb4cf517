#pragma once
// Flash-card profiles, data/profile.vfp: a count and 132-byte records.
#include "text_field.h"

#include <array>
#include <cstdint>
#include <vector>

#include "write_result.h"

struct Store;

enum CardElementKind : std::int32_t { ElementNone = 0, ElementWord = 1, ElementMeaning = 2, ElementRecording = 3 };

struct CardProfile {
    static constexpr std::size_t Size = 132;
    static constexpr std::size_t MaxNameLength = 39;

    TextArray<40> ProfileName {};
    std::int32_t ElementCount = 0;
    std::array<std::int32_t, 6> ElementKinds {};
    std::array<std::int32_t, 6> ElementDelays {};

    std::u16string Name() const { return FieldText(ProfileName, static_cast<std::int32_t>(ProfileName.size())); }
    void SetName(std::u16string_view name) { SetFieldText(ProfileName, name); }
    bool operator==(const CardProfile &) const = default;
};

// Reads record index into out; returns whether more records follow it. A missing file or an
// index beyond the last record leaves out as it was and returns false.
bool LoadProfile(Store &store, int index, CardProfile &out);
// Every record of the file, in order.
std::vector<CardProfile> LoadAllProfiles(Store &store);
// index -1 appends; otherwise the record replaces record index (the others stay as they are).
WriteResult SaveProfile(Store &store, const CardProfile &record, int index);
// Removes record index; the later records move up.
WriteResult DeleteProfile(Store &store, int index);
// Writes the file anew with "Default", "Just Words" and "All at once".
WriteResult WriteDefaultProfiles(Store &store);

// Whether the player can lay the profile out: 1 to 3 elements of known kinds, no negative delay.
bool ProfileUsable(const CardProfile &profile);

struct CheckedProfile {
    CardProfile profile;
    int index = 0;           // the record actually loaded
    bool rewritten = false;  // the file was unusable and holds the ready-made profiles again
    WriteResult saved;       // of that rewrite
};
// The profile the player shows for index: that record when the file has it whole and usable,
// else profile 0. When even profile 0 is missing or unusable, the damaged file is kept beside
// as profile.vfp.damaged and the ready-made profiles are written anew.
CheckedProfile LoadCheckedProfile(Store &store, int index);
