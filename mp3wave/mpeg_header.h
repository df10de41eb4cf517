#pragma once
#include "crc16.h"

#include <cstdint>

namespace wavforge {

class MpegBitstream;

// The fields of one frame header and the sizes derived from them.
struct MpegHeader {
    int layer = 0;          // 1, 2, 3
    int protectionBit = 1;  // 0: a checksum follows the header
    int bitrateIndex = 0;
    int paddingBit = 0;
    int versionBit = 1;     // 1 MPEG-1, 0 MPEG-2 lower sampling frequencies
    int mode = 0;           // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    int modeExtension = 0;
    int samplingIndex = 0;
    int flags = 0;          // copyright and original bits
    int subbands = 32;
    int bound = 0;          // first intensity-coded subband in joint stereo (layers I, II)
    int bodySize = 0;
    int mainDataSize = 0;
    std::uint16_t storedCrc = 0;
    Crc16 crc;
    bool first = true;
    bool reservedRate = false;  // the first frame named the reserved sampling frequency

    // Finds and reads the next frame with its body; false at the end of the stream
    // or when the first frame names the reserved sampling frequency.
    bool Read(MpegBitstream &stream);

    int Channels() const { return mode == 3 ? 1 : 2; }
    int SampleRate() const;
    int Bitrate() const;  // kbit/s
    int SideInfoSize() const;

    // Frame length in bytes including the header; 0 when the header cannot describe a frame.
    static int FrameLength(std::uint32_t header);
    void Parse(std::uint32_t header);
};

}  // namespace wavforge
