#pragma once
// One learner's store while it is open: its data folder, what is held of it in memory (the general
// options and both registries), the clock its records are stamped with, what it tells the learner
// through, and the lock that keeps other programs out of its folder. The store's operations work on
// the current store; the program and vokabo-cli make theirs current at start.
#include "clock.h"
#include "data_root_lock.h"
#include "options.h"
#include "registry_file.h"
#include "store_host.h"

#include <array>
#include <cstdint>
#include <string>
#include <thread>

struct Store {
    Store() = default;
    Store(const Store &) = delete;
    Store &operator=(const Store &) = delete;

    std::string root;  // ends with '/'
    std::array<std::int32_t, OptionSlotCount> options {};
    IdRegistry words;
    IdRegistry lists;
    const Clock *clock = nullptr;  // nullptr: the system clock
    StoreHost host;
    bool failureShown = false;  // a run of failed writes is reported once
    DataRootLock lock;
    // Removes the files of words deleted before the store opened; joined before the lock goes.
    std::jthread trashEmptier;
};

// The store the operations work on: the one made current last, else one of its own.
Store &CurrentStore();

// Makes a store current while it lives, then the one before it again.
class UseStore {
public:
    explicit UseStore(Store &store);
    ~UseStore();
    UseStore(const UseStore &) = delete;
    UseStore &operator=(const UseStore &) = delete;

private:
    Store *previous_;
};
