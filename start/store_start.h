#pragma once
// The start of the program and of every vokabo-cli command, written once: the data folder, its
// lock, an interrupted import finished, the general options, and a check of the registries and
// word files, so a damaged store is named instead of being loaded.
#include "data_root_lock.h"
#include "store_check.h"
#include "write_result.h"

#include <string>
#include <thread>
#include <vector>

struct Store;

enum class StartResult {
    Ready,        // the store may be loaded (LoadStore)
    InUse,        // another Vokabo program holds the data folder; nothing was changed
    ReadOnly,     // the data folder cannot be written; nothing was changed (check may still read it)
    WriteFailed,  // a file of the start could not be written (full disk, I/O error)
    NoOptions,    // the general options file cannot be read
    Damaged,      // a registry or word file is damaged; the repair can mend it
};

struct StoreStart {
    StartResult result = StartResult::Ready;
    std::string message;  // for the learner, when not Ready
    std::vector<StoreProblem> damage;
    DataRootLock lock;  // held for the whole run
    // Removes the files of words deleted before this start while the run goes on; joined at its end.
    std::jthread trashEmptier;
};

StoreStart StartStore(Store &store, const std::string &root);
// Seeds the random source, loads both registries and readmits the due words: the store is then
// ready for every window. Due words not readmitted are readmitted at the next start.
WriteResult LoadStore(Store &store);

extern const char *const NoOptionsMessage;
