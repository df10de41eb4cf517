#pragma once
#include <cstdio>
#include <string>

namespace wavforge {

// One conversion of an MPEG audio file into a 16-bit PCM WAVE file.
struct ConversionSettings {
    std::string input;
    std::string output;
    int channelSelection = 0;  // 0 both, 1 first, 2 second, 3 average of both
    float scale = 32768.0f;
    // Drop the samples an encoder added before and after the audio when its LAME tag says how many.
    bool gapless = true;
    // Failure lines also say why (the system's reason, or that the input holds no MPEG audio);
    // the library's own lines stay as callers of Mp3ToWave know them.
    bool explainFailures = false;
};

// Decodes settings.input into settings.output. Returns true when a WAVE file holding
// decoded samples was written; on failure a line goes to the error stream and no
// output file is left behind.
bool ConvertToWave(const ConversionSettings &settings);

// The same over an already open input stream (memory streams for tests and fuzzing).
bool ConvertStreamToWave(std::FILE *input, const ConversionSettings &settings);

}  // namespace wavforge
