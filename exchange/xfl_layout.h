#pragma once
// The XFL exchange file: a 300-byte header, the word records byte for byte, and with recordings a
// sound table that starts 44 bytes before the records end, followed by the recording blobs.
#include "text_field.h"
#include "word_record.h"

#include <array>
#include <cstdint>
#include <span>

namespace exchange::xfl {

enum SoundMode : std::uint32_t { NoSound = 0, VfsSound = 1, Mp3Sound = 2 };

struct Header {
    static constexpr std::size_t Size = 300;

    std::uint32_t FileLength = 0;
    std::uint32_t SoundMode = NoSound;
    std::array<std::uint8_t, 40> Reserved8 {};
    std::array<std::uint8_t, 40> Reserved48 {};
    std::int32_t ExerciseAlone = 0;
    std::int32_t ListNameLength = 0;
    TextArray<100> ListName {};
    std::uint32_t Count = 0;
};

Header DecodeHeader(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, Header::Size> EncodeHeader(const Header &header);

inline std::uint64_t RecordOffset(std::uint64_t index)
{
    return Header::Size + WordRecord::Size * index;
}
inline std::uint64_t RecordsEnd(std::uint64_t count)
{
    return RecordOffset(count);
}
// The table entry of record i: its word blob's offset, then its example blob's.
inline std::uint64_t SoundTableOffset(std::uint64_t count)
{
    return 256 + WordRecord::Size * count;
}
inline std::uint64_t SoundTableEnd(std::uint64_t count)
{
    return SoundTableOffset(count) + 8 * count;
}

}  // namespace exchange::xfl
