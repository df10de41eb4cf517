/*
 * Reads byte ranges from a file or from memory with bounds checks, and writes a file so that its
 * target changes in one step. The writer collects its output in a temporary file in the target's
 * folder, through a buffer whose contents belong at position_. The first error is kept and later
 * makes Commit() refuse. Commit() syncs the file, gives it a name if it has none and renames it
 * over the target; a writer destroyed without a commit discards its work and leaves the old file
 * in place.
 */
#include "byte_source.h"

#include "binary_io.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace exchange {
namespace {

constexpr std::size_t SinkBufferSize = 1 << 20;

}  // namespace

bool ByteSource::ReadUInt32(std::uint64_t offset, std::uint32_t &value) const
{
    std::uint8_t b[4];
    // On failure the caller's value is left untouched.
    if (!Read(offset, b)) return false;
    value = static_cast<std::uint32_t>(binio::GetInt32(b, 0));
    return true;
}

std::unique_ptr<FileSource> FileSource::Open(const std::string &path, std::string *why)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer; anything but a regular file (a FIFO, a
    // device such as /dev/zero behind a link) is refused before a byte is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (why) *why = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (why) *why = "not a regular file";
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileSource>(new FileSource(fd, static_cast<std::uint64_t>(st.st_size)));
}

bool FileSource::Refresh()
{
    // Read() checks against the stored size, so bytes appended to the file after opening can be
    // read once this has run. If fstat fails, the old size stays in force.
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return false;
    size_ = static_cast<std::uint64_t>(st.st_size);
    return true;
}

FileSource::~FileSource()
{
    ::close(fd_);
}

bool FileSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    // Subtracting avoids the overflow that offset + out.size() could have. With size 100 and
    // offset 90, a request for 20 fails because 20 > 10.
    if (offset > size_ || out.size() > size_ - offset) return false;
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        // An interrupted call is repeated. A result of 0 means the file has become shorter than
        // size_, and the read fails, possibly with part of out already filled.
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

FileSink::FileSink(const std::string &path) : target_(path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // Replace the file the link names, not the link.
        std::error_code ec;
        target_ = std::filesystem::canonical(path, ec).string();
        // The path as given is used if the link cannot be resolved, for instance because it leads
        // nowhere.
        if (ec) target_ = path;
    }
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        Fail("not a regular file");
        return;
    }
    const std::filesystem::path parent = std::filesystem::path(target_).parent_path();
    // The temporary file has to share the target's folder, because linking and renaming do not
    // work across file systems. A bare name such as "out.bin" has no parent and uses ".".
    folder_ = parent.empty() ? "." : parent.string();
    RemoveStaleLinkNames();
    // The mask drops the file type bits and keeps the permissions of the existing file.
    const mode_t mode = exists ? (st.st_mode & 07777) : 0666;
    // The unnamed file is given a name through /proc at the end.
    if (::access("/proc/self/fd", X_OK) == 0) fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // Reached without /proc, or where the file system cannot make unnamed files. The file then has
    // a name from the start, and tempName_ tells Discard() to remove it and Commit() to skip the
    // linking.
    if (fd_ < 0) {
        std::string name = folder_ + "/." + std::filesystem::path(target_).filename().string() + ".XXXXXX";
        fd_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd_ < 0) {
            Fail(std::strerror(errno));
            return;
        }
        tempName_ = name;
    }
    // mkostemp makes 0600: the file keeps the mode of the one it replaces, or gets what a new file gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, exists ? mode : (mode & ~mask));
}

FileSink::~FileSink()
{
    Discard();
}

void FileSink::Fail(const std::string &why)
{
    // Later errors are often consequences of the first, so that one is kept. An empty reason is
    // replaced, since an empty error_ stands for success.
    if (error_.empty()) error_ = why.empty() ? "unknown error" : why;
}

void FileSink::Discard()
{
    // Can run repeatedly: after a successful Commit() both the descriptor and the name are
    // cleared, so the destructor finds nothing to remove.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;  // an unnamed file goes with its descriptor
    if (!tempName_.empty()) ::unlink(tempName_.c_str());
    tempName_.clear();
}

void FileSink::Flush()
{
    if (buffer_.empty()) return;
    if (fd_ >= 0 && !binio::WriteAllAt(fd_, buffer_, static_cast<std::int64_t>(position_))) Fail(std::strerror(errno));
    // The position advances even after a failed write, so later offsets still add up; the stored
    // error keeps the result from being committed.
    position_ += buffer_.size();
    buffer_.clear();
}

void FileSink::Seek(std::uint64_t offset)
{
    // The buffered bytes belong at the old position and must be written before it changes.
    Flush();
    position_ = offset;
}

void FileSink::Append(std::span<const std::uint8_t> bytes)
{
    // Keeps the buffer within 1 MiB: 1,000,000 bytes waiting and 100,000 more exceed 1,048,576, so
    // the first are written out before the new ones are stored.
    if (buffer_.size() + bytes.size() > SinkBufferSize) Flush();
    // A block this large skips the buffer. The order holds because anything still buffered was
    // flushed just above.
    if (bytes.size() >= SinkBufferSize) {
        if (fd_ >= 0 && !binio::WriteAllAt(fd_, bytes, static_cast<std::int64_t>(position_)))
            Fail(std::strerror(errno));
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
    // Without the flush, buffered bytes for the same place would be written later and cover this
    // change. position_ stays, so Append() carries on where it was.
    Flush();
    if (fd_ >= 0 && !binio::WriteAllAt(fd_, bytes, static_cast<std::int64_t>(offset))) Fail(std::strerror(errno));
}

std::string FileSink::LinkNamePrefix() const
{
    return "." + std::filesystem::path(target_).filename().string() + ".";
}

// A writer killed between giving its file a name and renaming it over the target leaves that
// name ("<prefix><pid>-<n>", holding a complete export) behind; the next writer of the same target
// removes such names of writers that no longer run, and nothing else.
void FileSink::RemoveStaleLinkNames() const
{
    const std::string prefix = LinkNamePrefix();
    std::error_code ec;
    // If the folder cannot be opened, the loop has no entries and nothing is removed.
    for (const auto &entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const auto dash = rest.find('-');
        // Accepts digits, one dash, digits: "4711-0" passes, while "-0", "4711-" and "4711-0-1"
        // are left alone.
        if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) continue;
        if (rest.find_first_not_of("0123456789-") != std::string::npos || rest.find('-', dash + 1) != std::string::npos)
            continue;
        const long pid = std::strtol(rest.c_str(), nullptr, 10);
        // Signal 0 delivers nothing and just tests whether the process exists. Any error but
        // ESRCH, such as missing permission, counts as still running, so the file is kept.
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlink(entry.path().c_str());
    }
}

bool FileSink::Commit()
{
    Flush();
    // A second call also ends here with false, as the first one leaves no descriptor.
    if (fd_ < 0 || !error_.empty()) {
        Discard();
        return false;
    }
    // The contents must be on disk before the rename; otherwise a crash could leave the target's
    // name on incomplete data.
    if (::fsync(fd_) != 0) Fail(std::strerror(errno));
    if (error_.empty() && tempName_.empty()) {
        // A name beside the target for the moment between link and rename.
        for (int attempt = 0; attempt < 100 && tempName_.empty(); ++attempt) {
            const std::string name =
                folder_ + "/" + LinkNamePrefix() + std::to_string(::getpid()) + "-" + std::to_string(attempt);
            const std::string self = "/proc/self/fd/" + std::to_string(fd_);
            // The flag follows the /proc link to the open file itself. A name already taken leads
            // to the next number, while any other error ends the attempts.
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                tempName_ = name;
            else if (errno != EEXIST)
                break;
        }
        if (tempName_.empty()) Fail(std::strerror(errno));
    }
    if (error_.empty() && ::close(fd_) != 0) Fail(std::strerror(errno));
    fd_ = -1;
    // The rename replaces the target in one step, so a reader opening it sees the old file or the
    // complete new one.
    if (error_.empty() && ::rename(tempName_.c_str(), target_.c_str()) != 0) Fail(std::strerror(errno));
    if (!error_.empty()) {
        Discard();
        return false;
    }
    // The temporary name no longer exists after the rename, so Discard() must not try to remove
    // it.
    tempName_.clear();
    // Syncing the folder makes the rename itself last through a crash. This is a best effort: a
    // failure here does not change the result.
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return error_.empty();
}

}  // namespace exchange
