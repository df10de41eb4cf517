#pragma once
#include <cstdint>

namespace wavforge {

struct MpegHeader;

// What an encoder's information frame says: the first frame of a layer III stream may carry
// a "Xing", "Info" or "VBRI" tag in place of audio, and a LAME tag after a Xing or Info tag
// tells how many samples the encoder added before and after the audio.
struct InfoTag {
    bool present = false;
    long frames = -1;  // audio frames after this one, when the tag gives them
    int delay = -1;    // samples added before the audio (LAME tag), -1 when not given
    int padding = -1;  // samples added after it

    // Sample frames the decoder delays its output by: the hybrid filter bank and the
    // polyphase synthesis together.
    static constexpr int kDecoderDelay = 529;
};

// Reads the tag from a frame; body is what follows the 4-byte header.
InfoTag ReadInfoTag(const MpegHeader &header, const std::uint8_t *body, int size);

}  // namespace wavforge
