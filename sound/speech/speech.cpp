#include "speech.h"

#include "resampler.h"
#include "sound_format.h"
#include "text_field.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace speech {
namespace {

// A little slower than espeak-ng's 175 words a minute, so a learner hears every sound.
constexpr int WordsPerMinute = 140;

std::mutex voiceMutex;
// Under the mutex: -1 until the first use, then the voice's sample rate, or 0 when it could not start.
int voiceRate = -1;
std::string voiceProblem;
// Where the synthesis callback puts the samples of the text being spoken (under the mutex).
std::vector<std::int16_t> *collecting = nullptr;

int Collect(short *wav, int count, espeak_EVENT *)
{
    if (wav && count > 0 && collecting) collecting->insert(collecting->end(), wav, wav + count);
    return 0;
}

// Starts the voice at the first use; must hold the mutex.
bool StartVoice()
{
    if (voiceRate >= 0) return voiceRate > 0;
    voiceRate = 0;
    // Without DONT_EXIT a missing voice data folder would end the whole program.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
        voiceProblem = "The German voice could not be started: the espeak-ng voice data was not found.";
        return false;
    }
    espeak_SetSynthCallback(Collect);
    if (espeak_SetVoiceByName("de") != EE_OK) {
        voiceProblem = "The German voice could not be started: espeak-ng has no German voice.";
        return false;
    }
    espeak_SetParameter(espeakRATE, WordsPerMinute, 0);
    voiceRate = rate;
    return true;
}

}  // namespace

std::string SpeakableText(std::u16string_view text)
{
    std::u16string plain(text);
    for (char16_t &c : plain)
        if (c < 0x20 || c == 0x7F) c = u' ';
    const auto first = plain.find_first_not_of(u' ');
    if (first == std::u16string::npos) return {};
    const auto last = plain.find_last_not_of(u' ');
    return ToUtf8(std::u16string_view(plain).substr(first, last - first + 1));
}

sound::SampleBytes ToStoreFormat(const std::vector<std::int16_t> &samples, int rate)
{
    sound::SampleBytes bytes;
    if (rate == sound::kSampleRate) {
        bytes.resize(2 * samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto v = static_cast<std::uint16_t>(samples[i]);
            bytes[2 * i] = static_cast<std::uint8_t>(v);
            bytes[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
        }
        return bytes;
    }
    std::vector<float> mono(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) mono[i] = static_cast<float>(samples[i]) / 32768.0f;
    sound::MonoResampler resampler;
    resampler.Add(mono, rate);
    return resampler.Finish();
}

Spoken SpeakGerman(std::u16string_view text)
{
    const std::string utf8 = SpeakableText(text);
    if (utf8.empty()) return {};
    std::vector<std::int16_t> samples;
    int rate = 0;
    {
        const std::lock_guard lock(voiceMutex);
        if (!StartVoice()) return {{}, voiceProblem};
        collecting = &samples;
        // Plain UTF-8 text: no SSML, no [[phoneme]] input.
        const espeak_ERROR result =
            espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        collecting = nullptr;
        rate = voiceRate;
        if (result != EE_OK) return {{}, "The German voice could not speak \"" + utf8 + "\"."};
    }
    return {ToStoreFormat(samples, rate), {}};
}

}  // namespace speech
