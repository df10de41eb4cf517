#pragma once
// Little-endian field access on byte buffers and the file primitives the store is built on.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "write_result.h"

namespace binio {

using Bytes = std::vector<std::uint8_t>;

inline std::int32_t GetInt32(std::span<const std::uint8_t> b, std::size_t offset)
{
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[offset]) | static_cast<std::uint32_t>(b[offset + 1]) << 8 |
        static_cast<std::uint32_t>(b[offset + 2]) << 16 | static_cast<std::uint32_t>(b[offset + 3]) << 24);
}

inline void PutInt32(std::span<std::uint8_t> b, std::size_t offset, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    b[offset] = static_cast<std::uint8_t>(v);
    b[offset + 1] = static_cast<std::uint8_t>(v >> 8);
    b[offset + 2] = static_cast<std::uint8_t>(v >> 16);
    b[offset + 3] = static_cast<std::uint8_t>(v >> 24);
}

inline std::uint32_t GetUInt32(std::span<const std::uint8_t> b, std::size_t offset)
{
    return static_cast<std::uint32_t>(GetInt32(b, offset));
}

inline void PutUInt32(std::span<std::uint8_t> b, std::size_t offset, std::uint32_t value)
{
    PutInt32(b, offset, static_cast<std::int32_t>(value));
}

inline std::uint16_t GetUInt16(std::span<const std::uint8_t> b, std::size_t offset)
{
    return static_cast<std::uint16_t>(b[offset] | b[offset + 1] << 8);
}

inline void PutUInt16(std::span<std::uint8_t> b, std::size_t offset, std::uint16_t value)
{
    b[offset] = static_cast<std::uint8_t>(value);
    b[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Reads a whole file; nullopt when it cannot be opened.
std::optional<Bytes> ReadFile(const std::string &path);

// Reads up to size bytes from offset; the result is shorter when the file is.
// nullopt when the file cannot be opened.
std::optional<Bytes> ReadFileRange(const std::string &path, std::int64_t offset, std::size_t size);

// Whether a write reaches the disk before it returns, or is left to a later SyncFileSystem
// (a batch of many files syncs once, at its decisive step).
enum class Sync { Now, Later };

// Every writing function gives the file and the reason when it fails (see write_result.h).

// Replaces a file as a whole: written to a temporary file beside it, synced and renamed over it,
// then the folder is synced, so the old or the new file remains, never half of one.
WriteResult WriteFileAtomic(const std::string &path, std::span<const std::uint8_t> data);

// Overwrites bytes of an existing file at offset (the rest of the file stays) and syncs it.
// Fails and creates nothing when the file does not exist.
WriteResult PatchFile(const std::string &path, std::int64_t offset, std::span<const std::uint8_t> data,
                      Sync sync = Sync::Now);

// Creates or truncates a file with exactly these bytes; with Sync::Now the file and its folder
// are synced. A file that could not be written whole is removed again.
WriteResult WriteNewFile(const std::string &path, std::span<const std::uint8_t> data, Sync sync = Sync::Now);

// Renames a file over another and syncs the folder, so the new name survives a crash.
WriteResult RenameDurably(const std::string &from, const std::string &to);
// Renames without any sync: for many renames in one folder followed by one SyncFolderOf.
WriteResult Rename(const std::string &from, const std::string &to);
// Syncs the folder holding path (its entries: new, renamed and removed files).
WriteResult SyncFolderOf(const std::string &path);
// Syncs every file of the file system holding path: what Sync::Later writes left behind.
WriteResult SyncFileSystem(const std::string &path);

// While one lives (on this thread), records and headers patched or written with Sync::Now are
// left unsynced, and Finish (or, unchecked, the end) syncs the file system of path once: for a
// batch step that rewrites many records and that is redone or repaired as a whole after a crash.
// Atomic replacements and renames still sync at once.
class DeferredSyncs {
public:
    explicit DeferredSyncs(std::string path);
    ~DeferredSyncs();
    DeferredSyncs(const DeferredSyncs &) = delete;
    DeferredSyncs &operator=(const DeferredSyncs &) = delete;
    WriteResult Finish();

private:
    std::string path_;
    bool finished_ = false;
};

// Writes all of data at offset of an open file descriptor, retrying short writes; path names
// the file in the result.
WriteResult WriteAllAt(int fd, std::span<const std::uint8_t> data, std::int64_t offset, const std::string &path = {});

// Appends bytes to a file open for appending (a journal), retrying short writes.
WriteResult Append(int fd, std::span<const std::uint8_t> data, const std::string &path);

// Removes a file; one that is already gone is no failure.
WriteResult RemoveFile(const std::string &path);

// Moves a file into folder under its own name, replacing one of that name there; one that is
// already gone is no failure. No sync: many moves are followed by one SyncFolderOf. A move is a
// directory entry only, where removing a file may wait for the drive to free its blocks.
WriteResult MoveInto(const std::string &path, const std::string &folder);

// Removes every file in folder. Not a fault-hook operation: it may run on its own thread.
WriteResult EmptyFolder(const std::string &folder);

// For tests: makes the nth file operation of a kind from now on (1 = the next) fail with error,
// as a full disk or a read-only folder would. Kind Any counts every kind.
enum class FaultKind { Any, Write, Rename, Sync, Remove };
void SetFault(FaultKind kind, int nth, int error);
void ClearFault();
// How many operations of the fault's kind have been seen since SetFault; whether it fired.
int FaultOperationsSeen();
bool FaultFired();

bool FileExists(const std::string &path);

}  // namespace binio
