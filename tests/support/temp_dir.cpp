/*
 * Makes a randomly named folder for each TempDir and removes it again, and finds the build's
 * output folder, which the environment can override.
 */
#include "temp_dir.h"

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir()
{
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("vokabo-test-" + std::to_string(rd()));
        std::error_code ec;
        // create_directory also returns false for a folder that exists, so a taken name leads to
        // another try.
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path OutDir()
{
    const char *dir = std::getenv("VOKABO_OUT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(VOKABO_BUILD_OUT_DIR);
}

}  // namespace testsupport
