#pragma once
// What the fuzz targets share: a scratch folder per process, the input written to a file there,
// a data root copied afresh from a template for each input, and fatal errors that abort (so
// libFuzzer reports them) in place of exiting quietly.
#include "write_result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace fuzz {

// The process's own folder (on /dev/shm when there is one, so syncs cost nothing), ending in '/',
// removed when the process ends. The first call also installs the aborting fatal-error handler.
const std::string &ScratchDir();

// Writes the bytes to name in the scratch folder and returns its path.
std::string WriteInput(const std::string &name, std::span<const std::uint8_t> bytes);

// Makes the data root <scratch>/root/ a copy of a template, built once by build (which gets the
// template's root, already prepared and loaded), and loads its registries. Returns the root.
std::string FreshDataRoot(const std::function<void(const std::string &root)> &build = {});

// Every regular file under root, relative to it, with its bytes.
std::string Snapshot(const std::string &root);

// Stops the run with a message libFuzzer shows beside the input.
[[noreturn]] void Fail(const std::string &why);
// The fuzz harness cannot go on without the store it builds: a failed write ends it.
void Must(const WriteResult &written);

}  // namespace fuzz
