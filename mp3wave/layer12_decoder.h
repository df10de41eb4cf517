#pragma once

namespace wavforge {

struct ChannelRouter;
class MpegBitstream;
struct MpegHeader;
class WaveOutput;

// Decodes one Layer I or Layer II frame into the synthesis filters. Returns false when the
// frame carries a checksum that does not match; such a frame produces no samples.
bool DecodeLayerI(MpegHeader &header, MpegBitstream &stream, const ChannelRouter &router, WaveOutput &out);
bool DecodeLayerII(MpegHeader &header, MpegBitstream &stream, const ChannelRouter &router, WaveOutput &out);

}  // namespace wavforge
