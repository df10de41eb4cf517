#pragma once
// One writer per data folder: the program and every vokabo-cli command hold this lock on the data
// root for their whole run. It is an flock on a file in the root, so it goes with the process that
// held it, however that process ends.
#include <string>

class DataRootLock {
public:
    DataRootLock() = default;
    ~DataRootLock();
    DataRootLock(DataRootLock &&other) noexcept;
    DataRootLock &operator=(DataRootLock &&other) noexcept;
    DataRootLock(const DataRootLock &) = delete;
    DataRootLock &operator=(const DataRootLock &) = delete;

    // Takes the lock on root (which must exist) without waiting; the result is not held when
    // another process (or another lock in this one) has it.
    static DataRootLock TryAcquire(const std::string &root);
    bool Held() const { return fd_ >= 0; }
    // Not held because the folder cannot be written (read-only, no permission), not because
    // another program holds it; Error gives the reason.
    bool ReadOnly() const { return error_ != 0; }
    int Error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

// "The data folder <root> is in use by another Vokabo program."
std::string DataRootInUseMessage(const std::string &root);
// "The data folder <root> cannot be written: <reason>."
std::string DataRootReadOnlyMessage(const std::string &root, int error);
