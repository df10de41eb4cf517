#include "binary_io.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace binio {
namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd;
    explicit Fd(int f) : fd(f) {}
    ~Fd() { if (fd >= 0) ::close(fd); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
};

}  // namespace

bool WriteAllAt(int fd, std::span<const std::uint8_t> data, std::int64_t offset)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done,
                                   static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<Bytes> ReadFileRange(const std::string &path, std::int64_t offset, std::size_t size)
{
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return std::nullopt;
    Bytes out(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(f.fd, out.data() + done, size - done,
                                  static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return out;
}

std::optional<Bytes> ReadFile(const std::string &path)
{
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return std::nullopt;
    Bytes out;
    out.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    return out;
}

bool SyncFolderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    Fd d(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return d.fd >= 0 && ::fsync(d.fd) == 0;
}

bool SyncFileSystem(const std::string &path)
{
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return f.fd >= 0 && ::syncfs(f.fd) == 0;
}

namespace {

thread_local int deferredDepth = 0;

Sync Effective(Sync sync) { return deferredDepth > 0 ? Sync::Later : sync; }

}  // namespace

DeferredSyncs::DeferredSyncs(std::string path) : path_(std::move(path)) { ++deferredDepth; }

DeferredSyncs::~DeferredSyncs()
{
    if (--deferredDepth == 0) SyncFileSystem(path_);
}

bool RenameDurably(const std::string &from, const std::string &to)
{
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    return SyncFolderOf(to);
}

bool WriteFileAtomic(const std::string &path, std::span<const std::uint8_t> data)
{
    const std::string temp = path + ".tmp";
    {
        Fd f(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (f.fd < 0) return false;
        if (!WriteAllAt(f.fd, data, 0) || ::fsync(f.fd) != 0) {
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (!RenameDurably(temp, path)) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool PatchFile(const std::string &path, std::int64_t offset, std::span<const std::uint8_t> data, Sync sync)
{
    Fd f(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (f.fd < 0) return false;
    return WriteAllAt(f.fd, data, offset) && (Effective(sync) == Sync::Later || ::fdatasync(f.fd) == 0);
}

bool WriteNewFile(const std::string &path, std::span<const std::uint8_t> data, Sync sync)
{
    {
        Fd f(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (f.fd < 0) return false;
        if (!WriteAllAt(f.fd, data, 0)) return false;
        if (Effective(sync) == Sync::Later) return true;
        if (::fsync(f.fd) != 0) return false;
    }
    return SyncFolderOf(path);
}

bool FileExists(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::string &path)
{
    return ::unlink(path.c_str()) == 0;
}

}  // namespace binio
