/*
 * Gives a fuzz process a scratch folder and, for each input, a data root copied from a template.
 * ScratchDir underlies the rest: its first call makes the folder, installs the fatal-error handler
 * and registers the removal at exit. FreshDataRoot builds the template once and afterwards just
 * copies it, which is cheaper than writing the words again. Failures end in Fail, so callers need
 * no error paths of their own.
 */
#include "fuzz_support.h"

#include "data_root.h"
#include "fatal_error.h"
#include "store.h"
#include "word_files.h"
#include "words.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Runs from atexit, where an exception would terminate the process; the error_code overload
// ignores a failed removal instead.
void RemoveScratch()
{
    std::error_code ec;
    fs::remove_all(ScratchDir(), ec);
}

}  // namespace

const std::string &ScratchDir()
{
    static const std::string dir = [] {
        const char *base =
            fs::is_directory("/dev/shm") ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
        const std::string path = std::string(base) + "/vokabo-fuzz-" + std::to_string(getpid()) + "/";
        // Process ids are reused, so a folder of the same name may be left from an earlier run.
        fs::remove_all(path);
        fs::create_directories(path);
        SetFatalErrorHandler([](const FatalErrorInfo &info) { Fail("fatal error: " + info.message); });
        return path;
    }();
    // Registered after dir is constructed: exit work runs in reverse order, so RemoveScratch still
    // finds the string alive.
    static const bool cleanup = (std::atexit(RemoveScratch), true);
    (void)cleanup;
    return dir;
}

// Replaces a file of that name. A name with a folder in it, such as root/data/x, needs that folder
// to exist already.
std::string WriteInput(const std::string &name, std::span<const std::uint8_t> bytes)
{
    const std::string path = ScratchDir() + name;
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) Fail("cannot write " + path);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

void Must(const WriteResult &written)
{
    if (!written) Fail(written.Message());
}

std::string FreshDataRoot(const std::function<void(const std::string &root)> &build)
{
    // Built in the first call only; a build function passed later is ignored.
    static const std::string templateRoot = [&] {
        const std::string root = ScratchDir() + "template/";
        Must(PrepareDataFolders(CurrentStore(), root));
        LoadWordRegistry(CurrentStore());
        Must(LoadListRegistry(CurrentStore()));
        if (build) build(root);
        return root;
    }();
    const std::string root = ScratchDir() + "root/";
    std::error_code ec;
    // libFuzzer's timer signal may interrupt the copy: start it again.
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Removes the partial copy before each attempt, since fs::copy reports an error for a file
        // that already exists.
        fs::remove_all(root, ec);
        fs::copy(templateRoot, root, fs::copy_options::recursive, ec);
        if (ec != std::errc::interrupted) break;
    }
    if (ec) Fail("cannot copy the data root: " + ec.message());
    // Points the store at the copy and loads again, so that nothing from the template or the
    // previous input stays in memory.
    SetDataRoot(CurrentStore(), root);
    LoadWordRegistry(CurrentStore());
    Must(LoadListRegistry(CurrentStore()));
    return root;
}

// Comparing two results shows a changed, added or removed file. Empty folders and file times are
// not covered.
std::string Snapshot(const std::string &root)
{
    // The map sorts by name, because the directory order is unspecified and could differ between
    // two snapshots of equal folders.
    std::map<std::string, std::string> files;
    for (const auto &e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), root).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string out;
    // The length before the bytes keeps neighbouring files apart: file a holding xyz becomes a,
    // NUL, 3, NUL, xyz.
    for (const auto &[name, bytes] : files) out += name + '\0' + std::to_string(bytes.size()) + '\0' + bytes;
    return out;
}

void Fail(const std::string &why)
{
    std::fprintf(stderr, "FUZZ FAILURE: %s\n", why.c_str());
    // abort does not run the atexit handlers, so the scratch folder stays after a failure.
    std::abort();
}

}  // namespace fuzz
