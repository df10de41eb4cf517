/*
 * Offers the conversion as a C function that returns 0 for a null path and otherwise passes
 * ConvertToWave's result on.
 */
#include "conversion.h"
#include "wavforge.h"

extern "C" __attribute__((visibility("default"))) int Mp3ToWave(const char *in, const char *out)
{
    if (!in || !out) return 0;
    wavforge::ConversionSettings settings;
    settings.input = in;
    settings.output = out;
    return wavforge::ConvertToWave(settings) ? 1 : 0;
}
