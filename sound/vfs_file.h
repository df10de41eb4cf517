#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "binary_io.h"
#include "sample_buffer.h"

namespace sound {

// "<root>snd/<id>.vfs" for the word, "<root>snd/<id>e.vfs" for its example; root ends in '/'.
std::string SoundFilePath(const std::string &root, int wordId, bool example);

// The byte count a .vfs file can actually deliver: its stored count, limited to the bytes
// present behind it. Nothing when the file cannot be opened or is shorter than the count field.
std::optional<std::uint32_t> ReadSoundFileCount(const std::string &path);

// The samples of a .vfs file (as many as both the count and the file allow).
std::optional<SampleBytes> ReadSoundFile(const std::string &path);

// Writes the count and the samples. An empty recording is never written: returns false and
// leaves any existing file alone. Write errors are not reported.
WriteResult SaveSoundFile(const std::string &path, const SampleBytes &bytes, binio::Sync sync = binio::Sync::Now);

}  // namespace sound
