// libFuzzer target: any byte string through the whole conversion, with every channel selection.
#include "conversion.h"
#include "fuzz_support.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::string output = fuzz::ScratchDir() + "out.wav";
    if (size == 0) return 0;
    // The last byte picks the channel selection; the rest is the stream.
    wavforge::ConversionSettings settings;
    settings.output = output;
    settings.channelSelection = data[size - 1] & 3;
    std::FILE *in = fmemopen(const_cast<std::uint8_t *>(data), size - 1 > 0 ? size - 1 : 1, "rb");
    if (!in) return 0;
    wavforge::ConvertStreamToWave(in, settings);
    std::fclose(in);
    std::remove(output.c_str());
    return 0;
}
