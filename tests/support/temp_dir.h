#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with its contents on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return path_; }
    // The folder as a string ending in '/', the form data roots are passed around in.
    std::string withSlash() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// Where the build put the installation-like output folder (the program, dlls/, res/ ...).
std::filesystem::path OutDir();

}  // namespace testsupport
