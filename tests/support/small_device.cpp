/*
 * Prepares the small device for a test: DeviceFiller writes a file until the device takes no more
 * and then cuts it back, and SetDeviceReadOnly remounts it. Both work on the folder SmallDevice
 * reads from the environment.
 */
#include "small_device.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

std::string SmallDevice()
{
    const char *folder = std::getenv("VOKABO_SMALL_DEVICE");
    return folder ? std::string(folder) : std::string();
}

DeviceFiller::DeviceFiller(long leave) : path_(SmallDevice() + "/filler")
{
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::vector<char> block(4096, 'f');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    // What is smaller than a block.
    while (fd >= 0 && ::write(fd, block.data(), 1) > 0) {
    }
    if (fd >= 0 && leave > 0) {
        // A filler of 100000 bytes with leave 4096 is cut to 95904.
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (::ftruncate(fd, size > leave ? size - leave : 0) != 0) {
        }
    }
    if (fd >= 0) ::close(fd);
}

void DeviceFiller::Free()
{
    // The emptied path makes a second Free, as from the destructor, do nothing.
    if (!path_.empty()) ::unlink(path_.c_str());
    path_.clear();
}

bool SetDeviceReadOnly(bool readOnly)
{
    const std::string folder = SmallDevice();
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr) == 0;
}

}  // namespace testsupport
