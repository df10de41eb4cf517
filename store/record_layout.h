/*
 * DecodeRecord and EncodeRecord wrap a byte buffer in a LayoutReader or LayoutWriter and pass it
 * to the record's Layout overload. The two classes offer the same method names, so one Layout
 * template compiles against either. That overload is found through its arguments, so it belongs in
 * the record's own namespace.
 */
#pragma once
// One field list per record serves both directions: a layout function names each field with its
// offset, and is run with a reader (bytes → fields) or a writer (fields → bytes).
#include "binary_io.h"
#include "text_field.h"

#include <array>
#include <cstring>

// Holds a view and no copy, so the bytes must outlive it. The methods are const so that a
// temporary can be passed as const Io &.
class LayoutReader {
public:
    explicit LayoutReader(std::span<const std::uint8_t> bytes) : b_(bytes) {}
    void Int32(std::size_t offset, std::int32_t &v) const { v = binio::GetInt32(b_, offset); }
    template <std::size_t N> void Int32s(std::size_t offset, std::array<std::int32_t, N> &v) const
    {
        for (std::size_t i = 0; i < N; ++i) v[i] = binio::GetInt32(b_, offset + 4 * i);
    }
    template <std::size_t N> void Text(std::size_t offset, TextArray<N> &v) const
    {
        for (std::size_t i = 0; i < N; ++i) v[i] = static_cast<char16_t>(binio::GetUInt16(b_, offset + 2 * i));
    }
    template <std::size_t N> void Raw(std::size_t offset, std::array<std::uint8_t, N> &v) const
    {
        // memcpy checks no bounds: offset + N must lie within the span.
        std::memcpy(v.data(), b_.data() + offset, N);
    }

private:
    std::span<const std::uint8_t> b_;
};

class LayoutWriter {
public:
    explicit LayoutWriter(std::span<std::uint8_t> bytes) : b_(bytes) {}
    void Int32(std::size_t offset, const std::int32_t &v) const { binio::PutInt32(b_, offset, v); }
    template <std::size_t N> void Int32s(std::size_t offset, const std::array<std::int32_t, N> &v) const
    {
        for (std::size_t i = 0; i < N; ++i) binio::PutInt32(b_, offset + 4 * i, v[i]);
    }
    template <std::size_t N> void Text(std::size_t offset, const TextArray<N> &v) const
    {
        for (std::size_t i = 0; i < N; ++i) binio::PutUInt16(b_, offset + 2 * i, static_cast<std::uint16_t>(v[i]));
    }
    template <std::size_t N> void Raw(std::size_t offset, const std::array<std::uint8_t, N> &v) const
    {
        std::memcpy(b_.data() + offset, v.data(), N);
    }

private:
    std::span<std::uint8_t> b_;
};

// Decodes a record from bytes; bytes beyond a short input read as zeros.
template <class Record, std::size_t Size> Record DecodeRecord(std::span<const std::uint8_t> bytes)
{
    // Layout reads at fixed offsets, so it gets a buffer of full Size; input beyond Size is
    // ignored.
    std::array<std::uint8_t, Size> full {};
    std::memcpy(full.data(), bytes.data(), std::min(bytes.size(), Size));
    Record r {};
    Layout(LayoutReader(full), r);
    return r;
}

template <class Record, std::size_t Size> std::array<std::uint8_t, Size> EncodeRecord(const Record &r)
{
    // Bytes that no field covers stay zero in the output.
    std::array<std::uint8_t, Size> out {};
    // Layout takes a mutable record because the reader fills it; the writer's methods take const
    // references, so r is not changed.
    Layout(LayoutWriter(out), const_cast<Record &>(r));
    return out;
}
