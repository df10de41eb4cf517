#pragma once
// The learner's data folder and the names of the files in it. The root ends with '/'.
#include <cstdint>
#include <string>

#include "write_result.h"

struct Store;

// The folder as data roots are written: ending with '/' (an empty one stays empty).
std::string WithTrailingSlash(std::string folder);

void SetDataRoot(Store &store, const std::string &root);
const std::string &DataRoot(Store &store);

std::string WordRecordPath(Store &store, std::int32_t wordId);               // data/<id>.vfw
std::string WordFilePath(Store &store, std::int32_t listId);                 // data/<id>.vfl
std::string RecordingPath(Store &store, std::int32_t wordId, bool example);  // snd/<id>.vfs, snd/<id>e.vfs
// The same under another data root (ending with '/').
std::string RecordingPathIn(const std::string &root, std::int32_t wordId, bool example);
std::string WordRegistryPath(Store &store);  // data/words.vff
std::string ListRegistryPath(Store &store);  // data/lists.vff
std::string OptionsPath(Store &store);       // options/vkbo.opt
std::string ProfilePath(Store &store);       // data/profile.vfp
std::string TrashFolder(Store &store);       // trash/: files of deleted words, emptied at each start

// Creates the data root with its five subfolders and the first files that are missing:
// both registries (afresh when either is missing), the flash-card profiles, the general options
// and every exercise option file that is missing.
WriteResult PrepareDataFolders(Store &store, const std::string &root);
