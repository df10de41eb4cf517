#pragma once
// One learner's store while it is open: its data folder, what is held of it in memory (the general
// options and both registries), the clock its records are stamped with and what it tells the
// learner through. The store's operations take it as their first argument; the program and
// vokabo-cli create theirs at start.
#include "clock.h"
#include "options.h"
#include "registry_file.h"
#include "store_host.h"

#include <array>
#include <cstdint>
#include <string>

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
};

// The store made current last, else one of its own: for the tests, benchmarks and tools that are
// not handed theirs yet. The program and vokabo-cli never make one current.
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
