#include "recording_writer.h"

#include "binary_io.h"
#include "data_root.h"
#include "mp3_decode.h"
#include "sound/vfs_file.h"

#include <algorithm>
#include <thread>

namespace exchange {
namespace {

// Writes one recording; a blob of length 0 or an MP3 that does not decode leaves no sound file.
void InstallRecording(const ByteSource &source, std::uint32_t soundMode, const BlobRef &blob, std::int32_t wordId,
                      bool example, std::vector<std::uint8_t> &buffer)
{
    if (blob.length == 0) return;
    if (soundMode == xfl::VfsSound) {
        // The blob is already a recording: its count and samples go to the file as they are, in one write.
        buffer.resize(4 + std::size_t {blob.length});
        binio::PutInt32(buffer, 0, static_cast<std::int32_t>(blob.length));
        if (source.Read(blob.offset, std::span(buffer).subspan(4))) binio::WriteNewFile(RecordingPath(wordId, example), buffer, binio::Sync::Later);
        return;
    }
    buffer.resize(blob.length);
    if (source.Read(blob.offset, buffer)) sound::SaveSoundFile(RecordingPath(wordId, example), DecodeMp3ToSamples(buffer), binio::Sync::Later);
}

std::size_t TasksAtOnce()
{
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
}

}  // namespace

RecordingWriter::RecordingWriter(const ByteSource &source, const XflContents &contents) : source_(source), contents_(contents)
{
}

RecordingWriter::~RecordingWriter()
{
    for (auto &task : running_) task.first.wait();
}

void RecordingWriter::Install(const std::vector<CreatedWord> &words) const
{
    std::vector<std::uint8_t> buffer;
    for (const auto &[index, id] : words) {
        InstallRecording(source_, contents_.header.SoundMode, contents_.blobs[2 * index], id, false, buffer);
        InstallRecording(source_, contents_.header.SoundMode, contents_.blobs[2 * index + 1], id, true, buffer);
    }
}

void RecordingWriter::Add(std::vector<CreatedWord> words)
{
    if (words.empty()) return;
    if (running_.size() >= TasksAtOnce()) {
        running_.front().first.wait();
        running_.pop_front();
    }
    started_ += words.size();
    running_.emplace_back(std::async(std::launch::async, [this, words = std::move(words)] { Install(words); }), started_);
}

void RecordingWriter::Finish(const ExchangeCallbacks &callbacks)
{
    while (!running_.empty()) {
        running_.front().first.wait();
        callbacks.Advance(static_cast<int>(running_.front().second));
        running_.pop_front();
    }
    if (started_ > 0) callbacks.Advance(static_cast<int>(started_));
}

}  // namespace exchange
