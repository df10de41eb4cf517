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
    int versionBit = 1;   // 1 MPEG-1, 0 MPEG-2 lower sampling frequencies (and MPEG-2.5)
    bool mpeg25 = false;  // MPEG-2.5: the lower sampling frequencies halved again
    int mode = 0;         // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    int modeExtension = 0;
    int samplingIndex = 0;
    int flags = 0;  // copyright and original bits
    int subbands = 32;
    int bound = 0;        // first intensity-coded subband in joint stereo (layers I, II)
    int freeBitrate = 0;  // kbit/s of a free-format frame, from its length
    int bodySize = 0;
    int mainDataSize = 0;
    std::uint32_t raw = 0;  // the header as read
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
    int SamplesPerFrame() const;
    // Row of the sampling-frequency tables: 0 MPEG-2, 1 MPEG-1, 2 MPEG-2.5.
    int RateRow() const { return mpeg25 ? 2 : versionBit; }

    // Frame length in bytes including the header; 0 when the header cannot describe a frame.
    // Free-format frames (bit-rate index 0) are freeSize bytes long before their padding slot.
    static int FrameLength(std::uint32_t header, int freeSize = 0);
    // Bytes the padding bit adds: a slot of 4 bytes in layer I, of 1 byte otherwise.
    static int PaddingSize(std::uint32_t header);
    void Parse(std::uint32_t header, int freeSize = 0);
};

}  // namespace wavforge
