/*
 * Builds the paths of the data folder from store.root and fills a new folder with its first files.
 * SetDataRoot has to run before the path functions, which append to the root and rely on its
 * closing slash. PrepareDataFolders calls it first, then creates what is absent; existing profile
 * and options files stay as they are, so it can run at each start.
 */
#include "data_root.h"

#include "binary_io.h"
#include "exercise_options.h"
#include "options.h"
#include "profiles.h"
#include "store.h"
#include "store_files.h"

#include <array>
#include <filesystem>

namespace {

std::string Numbered(const Store &store, const char *folder, std::int32_t id, const char *suffix)
{
    return store.root + folder + std::to_string(id) + suffix;
}
}  // namespace

std::string WithTrailingSlash(std::string folder)
{
    // An empty folder stays empty, since a lone '/' would name the root of the file system.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void SetDataRoot(Store &store, const std::string &root)
{
    store.root = WithTrailingSlash(root);
}

const std::string &DataRoot(Store &store)
{
    return store.root;
}

std::string WordRecordPath(Store &store, std::int32_t wordId)
{
    // Words and lists share data/, so the suffix alone keeps word 5 (5.vfw) and list 5 (5.vfl)
    // apart.
    return Numbered(store, "data/", wordId, ".vfw");
}
std::string WordFilePath(Store &store, std::int32_t listId)
{
    return Numbered(store, "data/", listId, ".vfl");
}
std::string RecordingPathIn(const std::string &root, std::int32_t wordId, bool example)
{
    // root must already end in '/'. Word 12 gives snd/12.vfs below it, and its example
    // snd/12e.vfs.
    return root + "snd/" + std::to_string(wordId) + (example ? "e.vfs" : ".vfs");
}
std::string RecordingPath(Store &store, std::int32_t wordId, bool example)
{
    return RecordingPathIn(store.root, wordId, example);
}
std::string WordRegistryPath(Store &store)
{
    return store.root + "data/words.vff";
}
std::string ListRegistryPath(Store &store)
{
    return store.root + "data/lists.vff";
}
std::string OptionsPath(Store &store)
{
    return store.root + "options/vkbo.opt";
}
std::string ProfilePath(Store &store)
{
    return store.root + "data/profile.vfp";
}
std::string TrashFolder(Store &store)
{
    return store.root + "trash/";
}

WriteResult PrepareDataFolders(Store &store, const std::string &root)
{
    SetDataRoot(store, root);
    std::error_code ec;
    std::filesystem::create_directories(store.root, ec);
    for (const char *sub : {"data", "options", "snd", "exports", "wordfiles", "trash"})
        std::filesystem::create_directory(store.root + sub, ec);

    // A registry without its partner cannot be trusted to match it: start both afresh, unless the
    // folder holds words or word files. Then a lost registry is damage for the repair, which
    // rebuilds it from them; empty registries would hand out their identifiers again.
    if ((!binio::FileExists(ListRegistryPath(store)) || !binio::FileExists(WordRegistryPath(store))) &&
        !storefiles::HoldsWords(store.root)) {
        // If both were missing and the start is cut off between these writes, the next start finds
        // the second one absent and writes both again.
        if (auto r =
                Then(binio::WriteFileAtomic(ListRegistryPath(store), std::array<std::uint8_t, 16> {}),
                     [&] { return binio::WriteFileAtomic(WordRegistryPath(store), std::array<std::uint8_t, 8> {}); });
            !r)
            return r;
    }
    if (!binio::FileExists(ProfilePath(store)))
        if (auto r = WriteDefaultProfiles(store); !r) return r;
    if (!binio::FileExists(OptionsPath(store)))
        if (auto r = ResetOptions(store); !r) return r;
    return WriteMissingExerciseOptionFiles(store);
}
