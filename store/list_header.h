#pragma once
// The 416-byte header of a word file, "data/<id>.vfl", followed by MemberCount word identifiers.
#include "text_field.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct ListHeader {
    static constexpr std::size_t Size = 416;
    static constexpr std::size_t MaxNameLength = 99;

    std::int32_t Reserved0 = 0;
    std::int32_t IsCustom = 0;
    std::int32_t ListNameLength = 0;
    TextArray<100> ListName {};
    std::array<std::uint8_t, 120> Reserved212 {};
    std::int32_t CompletedCount = 0;
    std::array<std::uint8_t, 44> Reserved336 {};
    std::int32_t Created = 0;
    std::int32_t ExerciseAlone = 0;
    std::int32_t WindowEnabled = 0;
    std::int32_t WindowSize = 0;
    std::int32_t WindowCount = 0;
    std::int32_t ConnectTarget = 0;
    std::int32_t ReviewInterval = 0;
    std::int32_t ReviewInDays = 0;
    std::int32_t MemberCount = 0;

    std::u16string Name() const { return FieldText(ListName, ListNameLength); }
};

ListHeader DecodeListHeader(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, ListHeader::Size> EncodeListHeader(const ListHeader &header);

// A whole word file: the header, then the member identifiers.
std::vector<std::uint8_t> EncodeWordFile(const ListHeader &header, std::span<const std::int32_t> members);
// How many member identifiers follow the header in a word file of fileSize bytes.
std::size_t MembersPresent(std::size_t fileSize);
// The members a word file's bytes really hold: the first memberCount, fewer when the file ends sooner.
std::vector<std::int32_t> DecodeMembers(std::span<const std::uint8_t> bytes, std::int32_t memberCount);

// "%d%% (%d completed)" with the rounded completion, or empty for a word file without members.
std::string CompletionText(const ListHeader &header);
