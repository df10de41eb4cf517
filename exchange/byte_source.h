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
    // Nothing when the file cannot be opened for reading.
    static std::unique_ptr<FileSource> Open(const std::string &path);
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

// Writes a file front to back through a buffer, with patches at earlier offsets. Every failure is
// remembered, so the caller checks once at the end.
class FileSink {
public:
    // Creates or truncates the file.
    explicit FileSink(const std::string &path);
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
    // Flushes and closes; true when every write succeeded.
    bool Close();

private:
    void Flush();
    int fd_ = -1;
    bool ok_ = true;
    std::uint64_t position_ = 0;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace exchange
