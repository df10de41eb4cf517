/*
 * Holds a data root for one writer by taking a non-blocking exclusive flock and keeping its
 * descriptor in a move-only object. A descriptor of 0 or more means held, a nonzero error means
 * the folder cannot be written, and a refused flock leaves neither.
 */
#include "data_root_lock.h"

#include "data_root.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <utility>

DataRootLock::~DataRootLock()
{
    if (fd_ >= 0) ::close(fd_);
}

DataRootLock::DataRootLock(DataRootLock &&other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::exchange(other.error_, 0))
{}

DataRootLock &DataRootLock::operator=(DataRootLock &&other) noexcept
{
    if (this != &other) {
        // The lock held so far must go first, or its descriptor would leak and keep that folder
        // locked.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        error_ = std::exchange(other.error_, 0);
    }
    return *this;
}

DataRootLock DataRootLock::TryAcquire(const std::string &root)
{
    DataRootLock lock;
    const std::string path = WithTrailingSlash(root) + "vokabo.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A folder that cannot be written is not one in use: a lock file already there still
        // tells whether another program holds the folder.
        lock.error_ = errno;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        // A refused lock outranks the earlier open error, so ReadOnly stays false and the folder
        // counts as in use.
        lock.error_ = 0;
        return lock;
    }
    if (lock.error_ != 0) {
        ::close(fd);
        return lock;
    }
    lock.fd_ = fd;
    return lock;
}

std::string DataRootInUseMessage(const std::string &root)
{
    return "The data folder " + root + " is in use by another Vokabo program.";
}

std::string DataRootReadOnlyMessage(const std::string &root, int error)
{
    return "The data folder " + root + " cannot be written: " + std::strerror(error) + ".";
}
