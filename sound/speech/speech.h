#pragma once
// A German voice for words without a recording: espeak-ng's German voice, called in process,
// slightly slower than its normal rate, giving samples in the store's sound format (22050 Hz,
// 16-bit, mono). Safe from any thread: espeak-ng keeps global state, so calls take turns.
#include "sample_buffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace speech {

struct Spoken {
    sound::SampleBytes samples;  // empty when nothing could be spoken
    std::string problem;         // why the voice could not speak, for the learner; empty otherwise
};

// Speaks the text as plain text: never read as markup, phonemes or espeak-ng's embedded commands.
Spoken SpeakGerman(std::u16string_view text);

// The text as the voice receives it: UTF-8, with control characters (espeak-ng's command marker
// among them) turned into spaces and surrounding spaces removed. Empty: nothing to speak.
std::string SpeakableText(std::u16string_view text);

// 16-bit samples at the voice's own rate into the store's format, resampled when the rate differs.
sound::SampleBytes ToStoreFormat(const std::vector<std::int16_t> &samples, int rate);

}  // namespace speech
