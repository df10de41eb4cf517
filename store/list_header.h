#pragma once
// The 416-byte header of a word file, "data/<id>.vfl", followed by MemberCount word identifiers.
#include "text_field.h"

#include <array>
#include <cstdint>
#include <span>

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

// "%d%% (%d completed)" with the rounded completion, or empty for a word file without members.
std::string CompletionText(const ListHeader &header);
