// libFuzzer target: any bytes as an MP3 recording carried in an exchange file, through libmpg123
// and the resampler, from memory and from a slice of a larger source.
#include "byte_source.h"
#include "fuzz_support.h"
#include "mp3_decode.h"

#include <cstdint>
#include <vector>

namespace {

void CheckSamples(const std::vector<std::uint8_t> &samples)
{
    if (samples.size() > exchange::MaxRecordingBytes) fuzz::Fail("a recording longer than the longest kept");
    if (samples.size() % 2 != 0) fuzz::Fail("half a sample");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CheckSamples(exchange::DecodeMp3ToSamples({data, size}));
    if (size < 2) return 0;
    // The first byte says how many bytes of the rest come before the recording.
    const std::size_t offset = data[0] % (size - 1);
    const exchange::MemorySource source(std::vector<std::uint8_t>(data + 1, data + size));
    CheckSamples(exchange::DecodeMp3ToSamples(source, offset, size - 1 - offset));
    return 0;
}
