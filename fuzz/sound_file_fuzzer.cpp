// libFuzzer target: any file as a word's .vfs recording, read by the player and by the export's
// sound blob reader.
#include "data_root.h"
#include "fuzz_support.h"
#include "store.h"
#include "vfs_file.h"
#include "xfl_export.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::string root = fuzz::FreshDataRoot();
    // Each input overwrites the recording of word 1. FreshDataRoot made this root the current one,
    // so ReadSoundBlob with id 1 below reads the same file.
    const std::string path = RecordingPathIn(root, 1, false);
    fuzz::WriteInput("root/" + path.substr(root.size()), {data, size});
    const auto count = sound::ReadSoundFileCount(path);
    const auto samples = sound::ReadSoundFile(path);
    const auto blob = exchange::ReadSoundBlob(CurrentStore(), 1, false);
    // The count field takes four bytes, so files of 0 to 3 bytes must yield neither count nor
    // samples. Returning here also keeps size - 4 below from wrapping.
    if (size < 4) {
        if (count || samples) fuzz::Fail("a count read from a file shorter than one");
        return 0;
    }
    if (!count || !samples) fuzz::Fail("a file with a count field that could not be read");
    // A 10-byte file has room for at most 6 sample bytes, whatever its count field claims.
    if (*count > size - 4 || samples->size() != *count) fuzz::Fail("a count larger than the file");
    if (blob != *samples) fuzz::Fail("the blob reader and the player read different samples");
    return 0;
}
