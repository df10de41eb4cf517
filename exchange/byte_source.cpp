#include "byte_source.h"

#include "binary_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exchange {
namespace {

constexpr std::size_t SinkBufferSize = 1 << 20;

}  // namespace

bool ByteSource::ReadUInt32(std::uint64_t offset, std::uint32_t &value) const
{
    std::uint8_t b[4];
    if (!Read(offset, b)) return false;
    value = static_cast<std::uint32_t>(binio::GetInt32(b, 0));
    return true;
}

std::unique_ptr<FileSource> FileSource::Open(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileSource>(new FileSource(fd, static_cast<std::uint64_t>(st.st_size)));
}

FileSource::~FileSource()
{
    ::close(fd_);
}

bool FileSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    if (offset > size_ || out.size() > size_ - offset) return false;
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool MemorySource::Read(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    if (offset > bytes_.size() || out.size() > bytes_.size() - offset) return false;
    std::memcpy(out.data(), bytes_.data() + offset, out.size());
    return true;
}

FileSink::FileSink(const std::string &path)
    : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
{
    ok_ = fd_ >= 0;
}

FileSink::~FileSink()
{
    Close();
}

void FileSink::Flush()
{
    if (buffer_.empty()) return;
    if (fd_ < 0 || !binio::WriteAllAt(fd_, buffer_, static_cast<std::int64_t>(position_))) ok_ = false;
    position_ += buffer_.size();
    buffer_.clear();
}

void FileSink::Seek(std::uint64_t offset)
{
    Flush();
    position_ = offset;
}

void FileSink::Append(std::span<const std::uint8_t> bytes)
{
    if (buffer_.size() + bytes.size() > SinkBufferSize) Flush();
    if (bytes.size() >= SinkBufferSize) {
        if (fd_ < 0 || !binio::WriteAllAt(fd_, bytes, static_cast<std::int64_t>(position_))) ok_ = false;
        position_ += bytes.size();
        return;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void FileSink::AppendUInt32(std::uint32_t value)
{
    std::uint8_t b[4];
    binio::PutInt32(b, 0, static_cast<std::int32_t>(value));
    Append(b);
}

void FileSink::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    Flush();
    if (fd_ < 0 || !binio::WriteAllAt(fd_, bytes, static_cast<std::int64_t>(offset))) ok_ = false;
}

bool FileSink::Close()
{
    if (fd_ < 0) return false;
    Flush();
    if (::close(fd_) != 0) ok_ = false;
    fd_ = -1;
    return ok_;
}

}  // namespace exchange
