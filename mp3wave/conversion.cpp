#include "conversion.h"

#include "channel_router.h"
#include "info_tag.h"
#include "layer12_decoder.h"
#include "layer3_decoder.h"
#include "mpeg_bitstream.h"
#include "mpeg_header.h"
#include "synthesis_filter.h"
#include "wave_output.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace wavforge {

namespace {

bool SameFile(const std::string &a, const std::string &b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

// Explained, input in which no frame header was found is named for what it is.
void ReportNothingDecoded(const ConversionSettings &settings, const MpegBitstream &stream)
{
    if (settings.explainFailures && stream.FrameCount() == 0)
        std::fprintf(stderr, "not an MPEG audio file: %s\n", settings.input.c_str());
    else
        std::fprintf(stderr, "nothing decoded from file: %s\n", settings.input.c_str());
}

void ReportOpenFailure(const ConversionSettings &settings, int error)
{
    if (settings.explainFailures)
        std::fprintf(stderr, "Error opening file: %s: %s\n", settings.input.c_str(), std::strerror(error));
    else
        std::fprintf(stderr, "Error opening file: %s\n", settings.input.c_str());
}

// Leaves out the encoder's delay and padding, so the output is as long as what was encoded.
// The decoder's own delay comes on top of the encoder's. Without a frame count only the
// start is trimmed.
void TrimAsEncoded(const InfoTag &tag, int samplesPerFrame, WaveOutput &out)
{
    if (tag.delay < 0) return;
    const std::uint64_t skip = static_cast<std::uint64_t>(tag.delay) + InfoTag::kDecoderDelay;
    std::uint64_t keep = UINT64_MAX;
    if (tag.frames >= 0) {
        const std::uint64_t total =
            static_cast<std::uint64_t>(tag.frames) * static_cast<std::uint64_t>(samplesPerFrame);
        const std::uint64_t added = static_cast<std::uint64_t>(tag.delay) + static_cast<std::uint64_t>(tag.padding);
        if (added > total) return;  // a tag that contradicts itself
        keep = total - added;
    }
    out.Trim(skip, keep);
}

bool Decode(MpegBitstream &stream, const ConversionSettings &settings)
{
    MpegHeader header;
    if (!header.Read(stream)) {
        // No output file; the reserved sampling frequency has its own line.
        if (!header.reservedRate) ReportNothingDecoded(settings, stream);
        return false;
    }
    if (SameFile(settings.input, settings.output)) {
        std::fprintf(stderr, "could not write file : %s%s\n", settings.output.c_str(),
                     settings.explainFailures ? ": it is the input file" : "");
        return false;
    }
    const int selection =
        settings.channelSelection >= 0 && settings.channelSelection <= 3 ? settings.channelSelection : 0;
    const bool twoOutputs = header.Channels() == 2 && selection == 0;

    SynthesisFilter first(0, settings.scale);
    std::unique_ptr<SynthesisFilter> second;
    if (twoOutputs) second = std::make_unique<SynthesisFilter>(1, settings.scale);
    ChannelRouter router;
    router.selection = selection;
    router.filters[0] = &first;
    router.filters[1] = second.get();

    WaveOutput out;
    if (!out.Open(settings.output, twoOutputs ? 2 : 1, header.SampleRate(), settings.explainFailures)) return false;

    // An encoder's information frame at the start holds no audio.
    const InfoTag tag = ReadInfoTag(header, stream.BodyData(), stream.BodySize());
    if (settings.gapless) TrimAsEncoded(tag, header.SamplesPerFrame(), out);
    std::unique_ptr<LayerIIIDecoder> layer3;
    bool firstFrame = true;
    do {
        if (header.layer == 3) {
            if (!layer3) layer3 = std::make_unique<LayerIIIDecoder>(header, selection);
            if (!(firstFrame && tag.present)) layer3->DecodeFrame(header, stream, router, out);
        } else {
            layer3.reset();
            if (header.layer == 1)
                DecodeLayerI(header, stream, router, out);
            else
                DecodeLayerII(header, stream, router, out);
        }
        firstFrame = false;
        if (!out.WriteFrame()) break;  // write error, or the largest size a WAVE file can state
    } while (header.Read(stream));

    if (!out.Failed() && out.DataBytes() == 0) ReportNothingDecoded(settings, stream);
    if (out.Failed() || out.DataBytes() == 0 || !out.Close()) {
        out.Discard();
        return false;
    }
    return true;
}

}  // namespace

bool ConvertToWave(const ConversionSettings &settings)
{
    // A folder opens for reading on some systems but holds no stream.
    std::error_code ec;
    if (std::filesystem::is_directory(settings.input, ec)) {
        ReportOpenFailure(settings, EISDIR);
        return false;
    }
    MpegBitstream stream;
    if (!stream.Open(settings.input)) {
        ReportOpenFailure(settings, errno);
        return false;
    }
    return Decode(stream, settings);
}

bool ConvertStreamToWave(std::FILE *input, const ConversionSettings &settings)
{
    MpegBitstream stream;
    stream.Attach(input);
    return Decode(stream, settings);
}

}  // namespace wavforge
