#pragma once
// Read access by offset to an exchange file, either on disk or inflated in memory, so that the
// reader never holds a large file whole when it does not have to.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace exchange {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Fills out from offset; false when the source holds fewer bytes there.
    virtual bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;

    bool ReadUInt32(std::uint64_t offset, std::uint32_t &value) const;
};

class FileSource final : public ByteSource {
public:
    // Nothing when the file cannot be opened for reading or is not a regular file; why then
    // says which, in words.
    static std::unique_ptr<FileSource> Open(const std::string &path, std::string *why = nullptr);
    // Takes over an open descriptor (closed with the source); its size is read by Refresh.
    static std::unique_ptr<FileSource> Adopt(int fd) { return std::unique_ptr<FileSource>(new FileSource(fd, 0)); }
    // Takes the file's size anew after it was written through the descriptor.
    bool Refresh();
    ~FileSource() override;
    std::uint64_t Size() const override { return size_; }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const override;

private:
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::uint64_t size_;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out) const override;

private:
    std::vector<std::uint8_t> bytes_;
};

// Writes a file in place of another, front to back through a buffer, with patches at earlier
// offsets. The bytes go to a temporary file in the target's folder (unnamed where the file system
// allows, so a killed writer leaves nothing), which replaces the target only once it is complete
// and on disk: until then, and after any failure, a file that was there stays as it was.
class FileSink {
public:
    explicit FileSink(const std::string &path);
    // Without a successful Commit the temporary file is removed and the target left alone.
    ~FileSink();
    FileSink(const FileSink &) = delete;
    FileSink &operator=(const FileSink &) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Where the next Append lands.
    std::uint64_t Position() const { return position_ + buffer_.size(); }
    // Continues writing at offset (flushing what is buffered first).
    void Seek(std::uint64_t offset);
    void Append(std::span<const std::uint8_t> bytes);
    void AppendUInt32(std::uint32_t value);
    // Writes at an offset without moving the append position.
    void WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // Flushes, syncs and renames the file over the target; false when any step failed.
    bool Commit();
    // The first failure in words ("No space left on device"); empty while there is none.
    const std::string &Error() const { return error_; }

private:
    void Flush();
    void Fail(const std::string &why);
    void Discard();
    std::string LinkNamePrefix() const;
    void RemoveStaleLinkNames() const;
    std::string target_, folder_;
    std::string tempName_;  // empty while the temporary file has no name
    int fd_ = -1;
    std::string error_;
    std::uint64_t position_ = 0;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace exchange
