#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Converts the MPEG audio file `in` into the 16-bit PCM WAVE file `out`.
// Returns 1 when the WAVE file was written, 0 when the input could not be opened,
// the output could not be written or nothing could be decoded (a line on stderr says which).
int Mp3ToWave(const char *in, const char *out);

#ifdef __cplusplus
}
#endif
