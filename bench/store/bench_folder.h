#pragma once
// The folder a benchmark works in: argv[1], else a temporary one named after the benchmark. It is
// made afresh by generate, unless argv[2] is "keep" and it holds a store already: then it is used
// as it is (generating takes minutes on a busy machine) and left behind for the next run.
#include <functional>
#include <string>

namespace benchstore {

// argv[1], else the temporary folder named name; ends with a slash.
std::string BenchRoot(int argc, char **argv, const char *name);

class BenchFolder {
public:
    BenchFolder(int argc, char **argv, const char *name, const std::function<void(const std::string &root)> &generate);
    ~BenchFolder();
    BenchFolder(const BenchFolder &) = delete;
    BenchFolder &operator=(const BenchFolder &) = delete;

    // Ends with a slash.
    const std::string &Root() const { return root_; }

private:
    std::string root_;
    bool keep_ = false;
};

}  // namespace benchstore
