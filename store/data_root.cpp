#include "data_root.h"

#include "binary_io.h"
#include "exercise_options.h"
#include "options.h"
#include "profiles.h"
#include "store_files.h"

#include <array>
#include <filesystem>

namespace {
std::string dataRoot;

std::string Numbered(const char *folder, std::int32_t id, const char *suffix)
{
    return dataRoot + folder + std::to_string(id) + suffix;
}
}  // namespace

std::string WithTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void SetDataRoot(const std::string &root)
{
    dataRoot = WithTrailingSlash(root);
}

const std::string &DataRoot()
{
    return dataRoot;
}

std::string WordRecordPath(std::int32_t wordId)
{
    return Numbered("data/", wordId, ".vfw");
}
std::string WordFilePath(std::int32_t listId)
{
    return Numbered("data/", listId, ".vfl");
}
std::string RecordingPathIn(const std::string &root, std::int32_t wordId, bool example)
{
    return root + "snd/" + std::to_string(wordId) + (example ? "e.vfs" : ".vfs");
}
std::string RecordingPath(std::int32_t wordId, bool example)
{
    return RecordingPathIn(dataRoot, wordId, example);
}
std::string WordRegistryPath()
{
    return dataRoot + "data/words.vff";
}
std::string ListRegistryPath()
{
    return dataRoot + "data/lists.vff";
}
std::string OptionsPath()
{
    return dataRoot + "options/vkbo.opt";
}
std::string ProfilePath()
{
    return dataRoot + "data/profile.vfp";
}
std::string TrashFolder()
{
    return dataRoot + "trash/";
}

WriteResult PrepareDataFolders(const std::string &root)
{
    SetDataRoot(root);
    std::error_code ec;
    std::filesystem::create_directories(dataRoot, ec);
    for (const char *sub : {"data", "options", "snd", "exports", "wordfiles", "trash"})
        std::filesystem::create_directory(dataRoot + sub, ec);

    // A registry without its partner cannot be trusted to match it: start both afresh, unless the
    // folder holds words or word files. Then a lost registry is damage for the repair, which
    // rebuilds it from them; empty registries would hand out their identifiers again.
    if ((!binio::FileExists(ListRegistryPath()) || !binio::FileExists(WordRegistryPath())) &&
        !storefiles::HoldsWords(dataRoot)) {
        if (auto r = Then(binio::WriteFileAtomic(ListRegistryPath(), std::array<std::uint8_t, 16> {}),
                          [] { return binio::WriteFileAtomic(WordRegistryPath(), std::array<std::uint8_t, 8> {}); });
            !r)
            return r;
    }
    if (!binio::FileExists(ProfilePath()))
        if (auto r = WriteDefaultProfiles(); !r) return r;
    if (!binio::FileExists(OptionsPath()))
        if (auto r = ResetOptions(); !r) return r;
    return WriteMissingExerciseOptionFiles();
}
