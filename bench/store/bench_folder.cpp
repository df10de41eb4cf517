/*
 * Picks a benchmark's folder and fills it through a callback, or reuses what an earlier run left.
 * The constructor decides between the two by a marker file, and the destructor removes the folder
 * unless it is to be kept.
 */
#include "bench_folder.h"

#include "data_root.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace benchstore {

std::string BenchRoot(int argc, char **argv, const char *name)
{
    return WithTrailingSlash(argc > 1 ? std::string(argv[1])
                                      : (std::filesystem::temp_directory_path() / name).string());
}

BenchFolder::BenchFolder(int argc, char **argv, const char *name,
                         const std::function<void(const std::string &)> &generate)
    : root_(BenchRoot(argc, argv, name)), keep_(argc > 2 && std::strcmp(argv[2], "keep") == 0)
{
    // Written once generate is done: a run cut short leaves no store to keep.
    const std::string done = root_ + "generated";
    if (keep_ && std::filesystem::exists(done)) {
        std::printf("using the store in %s as it is\n", root_.c_str());
        return;
    }
    // Also clears a store whose generation was cut short, since that one has no marker.
    std::filesystem::remove_all(root_);
    std::printf("generating the store in %s ...\n", root_.c_str());
    generate(root_);
    // Opening the stream is enough to create the marker, which stays empty.
    if (keep_ && !std::ofstream(done))
        std::fprintf(stderr, "%s could not be written: the next run generates again\n", done.c_str());
}

BenchFolder::~BenchFolder()
{
    if (!keep_) std::filesystem::remove_all(root_);
}

}  // namespace benchstore
