/*
 * Reads and writes the store's files through POSIX calls and reports a failed change as a
 * WriteResult with path and error. A write opens the file, puts out all bytes and syncs; a
 * replacement then renames and syncs the folder too. Two pieces of state steer this: the
 * process-wide fault that tests set, and a per-thread depth by which DeferredSyncs puts off the
 * syncs of PatchFile and WriteNewFile. Reasons come from errno, so Failure has to be called before
 * anything else can change it.
 */
#include "binary_io.h"

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace binio {
namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
    // Negative when the open failed; there is nothing to close then.
    int fd;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice.
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
};

}  // namespace

namespace {

// The fault a test asked for: the nth operation of its kind fails with its error.
struct Fault {
    FaultKind kind = FaultKind::Any;
    int nth = 0;  // 0: none
    int error = 0;
    int seen = 0;
    bool fired = false;
};
Fault fault;

// Whether this operation is the one to fail; errno is set when it is.
bool Injected(FaultKind kind)
{
    if (fault.nth == 0 || (fault.kind != FaultKind::Any && fault.kind != kind)) return false;
    // Equality makes the fault fire once: with nth = 2 the first matching operation passes, the
    // second fails, and the third passes again but is still counted.
    if (++fault.seen != fault.nth) return false;
    fault.fired = true;
    errno = fault.error;
    return true;
}

WriteResult Failure(const std::string &path)
{
    // EIO stands in for an errno of 0, so a failure always carries an error number.
    return WriteResult::Failed(path, errno == 0 ? EIO : errno);
}

std::string FolderOf(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    // "a" gives ".", "/a" gives "/", and "d/a" gives "d".
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

int OpenForWriting(const std::string &path, int flags)
{
    if (Injected(FaultKind::Write)) return -1;
    return ::open(path.c_str(), flags | O_CLOEXEC, 0644);
}

int FileSync(int fd, bool dataOnly)
{
    if (Injected(FaultKind::Sync)) return -1;
    // fdatasync leaves out metadata, such as the modification time, that is not needed to read the
    // bytes back.
    return dataOnly ? ::fdatasync(fd) : ::fsync(fd);
}

}  // namespace

void SetFault(FaultKind kind, int nth, int error)
{
    fault = Fault {kind, nth, error, 0, false};
}
void ClearFault()
{
    fault = Fault {};
}
int FaultOperationsSeen()
{
    return fault.seen;
}
bool FaultFired()
{
    return fault.fired;
}

WriteResult WriteAllAt(int fd, std::span<const std::uint8_t> data, std::int64_t offset, const std::string &path)
{
    // One call counts as one operation for the fault, however many pwrite calls it takes.
    if (Injected(FaultKind::Write)) return Failure(path);
    std::size_t done = 0;
    while (done < data.size()) {
        // If 4 of 10 bytes for offset 100 went out, the next round writes the other 6 at 104.
        const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done,
                                   static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure(path);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

WriteResult Append(int fd, std::span<const std::uint8_t> data, const std::string &path)
{
    if (Injected(FaultKind::Write)) return Failure(path);
    std::size_t done = 0;
    while (done < data.size()) {
        // Writes where the descriptor stands, without an offset. After a failure the first done
        // bytes may already be in the file.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Failure(path);
        }
        done += static_cast<std::size_t>(n);
    }
    return {};
}

std::optional<Bytes> ReadFileRange(const std::string &path, std::int64_t offset, std::size_t size)
{
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return std::nullopt;
    Bytes out(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(f.fd, out.data() + done, size - done, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        // End of file: the buffer is cut to what was read, so an offset past the end gives empty
        // bytes, not nullopt.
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
    // The size is only a hint for the reservation; the loop reads until end of file, even if the
    // file has grown since.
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

WriteResult SyncFolderOf(const std::string &path)
{
    const std::string folder = FolderOf(path);
    Fd d(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd < 0 || FileSync(d.fd, false) != 0) return Failure(folder);
    return {};
}

WriteResult SyncFileSystem(const std::string &path)
{
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) return Failure(path);
    if (Injected(FaultKind::Sync) || ::syncfs(f.fd) != 0) return Failure(path);
    return {};
}

namespace {

// Counts the unfinished DeferredSyncs of this thread; writes on other threads sync as usual.
thread_local int deferredDepth = 0;

Sync Effective(Sync sync)
{
    return deferredDepth > 0 ? Sync::Later : sync;
}

}  // namespace

DeferredSyncs::DeferredSyncs(std::string path) : path_(std::move(path))
{
    ++deferredDepth;
}

WriteResult DeferredSyncs::Finish()
{
    if (finished_) return {};
    finished_ = true;
    // When nested, only the last one to finish syncs. An inner Finish returns success while its
    // writes still wait for that sync.
    if (--deferredDepth > 0) return {};
    return SyncFileSystem(path_);
}

DeferredSyncs::~DeferredSyncs()
{
    // Left without Finish (an error passed up): whatever was written still goes to disk.
    if (!finished_ && --deferredDepth == 0) (void)SyncFileSystem(path_);
}

WriteResult Rename(const std::string &from, const std::string &to)
{
    if (Injected(FaultKind::Rename) || ::rename(from.c_str(), to.c_str()) != 0) return Failure(to);
    return {};
}

WriteResult RenameDurably(const std::string &from, const std::string &to)
{
    return Then(Rename(from, to), [&] { return SyncFolderOf(to); });
}

WriteResult WriteFileAtomic(const std::string &path, std::span<const std::uint8_t> data)
{
    // Kept in the same folder because rename cannot cross file systems. One left over from a crash
    // is truncated by the next write.
    const std::string temp = path + ".tmp";
    {
        Fd f(OpenForWriting(temp, O_WRONLY | O_CREAT | O_TRUNC));
        if (f.fd < 0) return Failure(path);
        WriteResult written = WriteAllAt(f.fd, data, 0, path);
        // The content must be on disk before the rename, or a crash could leave the new name on
        // missing data. For a fault of kind Any, a full run counts open 1, write 2, this sync 3,
        // rename 4 and folder sync 5.
        if (written && FileSync(f.fd, false) != 0) written = Failure(path);
        if (!written) {
            ::unlink(temp.c_str());
            return written;
        }
    }
    // When only the folder sync fails, the rename has already happened: path holds the new data
    // although a failure is returned, and the unlink finds nothing.
    if (auto renamed = RenameDurably(temp, path); !renamed) {
        ::unlink(temp.c_str());
        return renamed;
    }
    return {};
}

WriteResult PatchFile(const std::string &path, std::int64_t offset, std::span<const std::uint8_t> data, Sync sync)
{
    Fd f(OpenForWriting(path, O_WRONLY));
    if (f.fd < 0) return Failure(path);
    // A failure here can leave part of the patch in the file.
    if (auto r = WriteAllAt(f.fd, data, offset, path); !r) return r;
    if (Effective(sync) == Sync::Now && FileSync(f.fd, true) != 0) return Failure(path);
    return {};
}

WriteResult WriteNewFile(const std::string &path, std::span<const std::uint8_t> data, Sync sync)
{
    {
        Fd f(OpenForWriting(path, O_WRONLY | O_CREAT | O_TRUNC));
        if (f.fd < 0) return Failure(path);
        WriteResult written = WriteAllAt(f.fd, data, 0, path);
        if (written && Effective(sync) == Sync::Now && FileSync(f.fd, false) != 0) written = Failure(path);
        if (!written) {
            // Nothing half-made stays behind (a record of 0 bytes reads as damage).
            ::unlink(path.c_str());
            return written;
        }
        // The folder sync is skipped as well, so content and name both wait for the later sync.
        if (Effective(sync) == Sync::Later) return {};
    }
    return SyncFolderOf(path);
}

bool FileExists(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

WriteResult RemoveFile(const std::string &path)
{
    if (Injected(FaultKind::Remove) || (::unlink(path.c_str()) != 0 && errno != ENOENT)) return Failure(path);
    return {};
}

WriteResult MoveInto(const std::string &path, const std::string &folder)
{
    // folder must end in '/': "data/7.vfw" moved into "trash/" becomes "trash/7.vfw".
    const std::string to = folder + path.substr(path.find_last_of('/') + 1);
    if (Injected(FaultKind::Rename)) return Failure(path);
    if (::rename(path.c_str(), to.c_str()) == 0) return {};
    // Saved first, because the stat in FileExists may overwrite errno.
    const int error = errno;
    // ENOENT also when the folder is missing: only a file already gone is no failure.
    if (error == ENOENT && !FileExists(path)) return {};
    return WriteResult::Failed(path, error);
}

WriteResult EmptyFolder(const std::string &folder)
{
    std::error_code ec;
    WriteResult first;
    for (const auto &entry : std::filesystem::directory_iterator(folder, ec)) {
        // A file that cannot be removed does not stop the rest; the first error is the one
        // returned.
        if (::unlink(entry.path().c_str()) != 0 && errno != ENOENT && first) first = Failure(entry.path().string());
    }
    return first;
}

}  // namespace binio
