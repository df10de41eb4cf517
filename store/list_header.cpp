/*
 * Converts a word file between its bytes and a ListHeader plus member identifiers. Layout fixes
 * where each header field sits, and the member functions count on from the header's end. Nothing
 * here touches the disk; callers pass in and receive whole buffers.
 */
#include "list_header.h"

#include "binary_io.h"
#include "record_layout.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

// The fields adjoin without gaps: ListName's 200 bytes from 12 end at 212, and MemberCount at 412
// ends at 416, ListHeader::Size.
template <class Io> void Layout(const Io &io, ListHeader &h)
{
    io.Int32(0, h.Reserved0);
    io.Int32(4, h.IsCustom);
    io.Int32(8, h.ListNameLength);
    io.Text(12, h.ListName);
    io.Raw(212, h.Reserved212);
    io.Int32(332, h.CompletedCount);
    io.Raw(336, h.Reserved336);
    io.Int32(380, h.Created);
    io.Int32(384, h.ExerciseAlone);
    io.Int32(388, h.WindowEnabled);
    io.Int32(392, h.WindowSize);
    io.Int32(396, h.WindowCount);
    io.Int32(400, h.ConnectTarget);
    io.Int32(404, h.ReviewInterval);
    io.Int32(408, h.ReviewInDays);
    io.Int32(412, h.MemberCount);
}

ListHeader DecodeListHeader(std::span<const std::uint8_t> bytes)
{
    return DecodeRecord<ListHeader, ListHeader::Size>(bytes);
}

std::array<std::uint8_t, ListHeader::Size> EncodeListHeader(const ListHeader &header)
{
    return EncodeRecord<ListHeader, ListHeader::Size>(header);
}

std::vector<std::uint8_t> EncodeWordFile(const ListHeader &header, std::span<const std::int32_t> members)
{
    // MemberCount is written as the header has it, so the caller must set it to members.size().
    binio::Bytes bytes(ListHeader::Size + 4 * members.size());
    const auto h = EncodeListHeader(header);
    std::copy(h.begin(), h.end(), bytes.begin());
    for (std::size_t i = 0; i < members.size(); ++i) binio::PutInt32(bytes, ListHeader::Size + 4 * i, members[i]);
    return bytes;
}

std::size_t MembersPresent(std::size_t fileSize)
{
    // The comparison keeps the unsigned subtraction from wrapping; 426 bytes give 2, the odd tail
    // ignored.
    return fileSize > ListHeader::Size ? (fileSize - ListHeader::Size) / 4 : 0;
}

std::vector<std::int32_t> DecodeMembers(std::span<const std::uint8_t> bytes, std::int32_t memberCount)
{
    // A negative count must become 0 before the cast, which would make it huge.
    const std::size_t count = std::min<std::size_t>(memberCount < 0 ? 0 : static_cast<std::size_t>(memberCount),
                                                    MembersPresent(bytes.size()));
    std::vector<std::int32_t> members;
    members.reserve(count);
    for (std::size_t i = 0; i < count; ++i) members.push_back(binio::GetInt32(bytes, ListHeader::Size + 4 * i));
    return members;
}

std::string CompletionText(const ListHeader &header)
{
    if (header.MemberCount < 1) return {};
    // Halves round up: 1 of 8 is 12.5, shown as 13%.
    const int percent = static_cast<int>(std::floor(header.CompletedCount * 100.0 / header.MemberCount + 0.5));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d%% (%d completed)", percent, header.CompletedCount);
    return buf;
}
