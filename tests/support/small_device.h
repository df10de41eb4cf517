#pragma once
// Tests on a small device of their own: on_small_device.sh mounts a tmpfs in a private mount
// namespace and names it in VOKABO_SMALL_DEVICE and TMPDIR, so every temporary folder of the
// test, data roots included, lands on it. Run any other way, these tests skip.
#include <string>

namespace testsupport {

// The device's folder, or empty when the test does not run on one.
std::string SmallDevice();

// Takes what is left of the device but leave bytes in one file, written by hand: the store removes
// a file it could not write whole, which would free the device again.
class DeviceFiller {
public:
    explicit DeviceFiller(long leave = 0);
    ~DeviceFiller() { Free(); }
    DeviceFiller(const DeviceFiller &) = delete;
    DeviceFiller &operator=(const DeviceFiller &) = delete;
    void Free();

private:
    std::string path_;
};

// Mounts the device read-only, or writable again; whether it worked.
bool SetDeviceReadOnly(bool readOnly);

}  // namespace testsupport

// The first line of a test that needs the device.
#define NEEDS_SMALL_DEVICE()                                                                                           \
    if (testsupport::SmallDevice().empty()) GTEST_SKIP() << "runs under on_small_device.sh"
