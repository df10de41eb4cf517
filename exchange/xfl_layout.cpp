/*
 * Maps the XFL header between its 300 file bytes and the Header struct. DecodeHeader and
 * EncodeHeader both rely on one list of offsets, so reading and writing cannot drift apart.
 */
#include "xfl_layout.h"

#include "record_layout.h"

namespace exchange::xfl {

// The header's fields as they lie in the file; unsigned fields go through their bit pattern.
template <class Access, class H> void Layout(const Access &a, H &h)
{
    // The copies are made before the access calls and stored back after them, so one body can
    // serve both directions.
    auto fileLength = static_cast<std::int32_t>(h.FileLength);
    auto soundMode = static_cast<std::int32_t>(h.SoundMode);
    auto count = static_cast<std::int32_t>(h.Count);
    a.Int32(0, fileLength);
    a.Int32(4, soundMode);
    a.Raw(8, h.Reserved8);
    a.Raw(48, h.Reserved48);
    a.Int32(88, h.ExerciseAlone);
    a.Int32(92, h.ListNameLength);
    a.Text(96, h.ListName);
    // The name has 200 bytes, 96 to 295, and Count's four end at Header::Size.
    a.Int32(296, count);
    h.FileLength = static_cast<std::uint32_t>(fileLength);
    h.SoundMode = static_cast<std::uint32_t>(soundMode);
    h.Count = static_cast<std::uint32_t>(count);
}

Header DecodeHeader(std::span<const std::uint8_t> bytes)
{
    return DecodeRecord<Header, Header::Size>(bytes);
}

std::array<std::uint8_t, Header::Size> EncodeHeader(const Header &header)
{
    return EncodeRecord<Header, Header::Size>(header);
}

}  // namespace exchange::xfl
