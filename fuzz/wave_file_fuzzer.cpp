// libFuzzer target: any file loaded as a WAVE file through the recorder's "Load File".
#include "fuzz_support.h"
#include "wave_import.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string path = fuzz::WriteInput("in.wav", {data, size});
    const sound::WaveImport loaded = sound::ReadWaveFile(path);
    if (loaded.status == sound::WaveImportStatus::Ok) {
        if (loaded.samples.size() > size) fuzz::Fail("more samples than the file holds");
    } else {
        if (!loaded.samples.empty()) fuzz::Fail("samples from a refused file");
        if (std::string(sound::WaveImportMessage(loaded.status)).empty()) fuzz::Fail("a refusal without a message");
    }
    return 0;
}
