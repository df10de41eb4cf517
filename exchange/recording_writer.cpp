#include "recording_writer.h"

#include "binary_io.h"
#include "data_root.h"
#include "mp3_decode.h"
#include "store.h"
#include "vfs_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <thread>

namespace exchange {
namespace {

constexpr std::size_t CopySlice = 1 << 20;

// A raw blob is already a recording: its count and samples go to the file as they are, in one
// write for any recording of normal length and in slices beyond, so no blob is held whole.
// A blob the import file cannot give is no write failure: the word is left without it.
WriteResult CopyRecording(const ByteSource &source, const BlobRef &blob, const std::string &path,
                          std::vector<std::uint8_t> &buffer, bool &installed)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return WriteResult::Failed(path, errno);
    bool ok = true;
    WriteResult written;
    std::uint64_t done = 0, at = 0;
    buffer.resize(4 + static_cast<std::size_t>(std::min<std::uint64_t>(blob.length, CopySlice)));
    binio::PutInt32(buffer, 0, static_cast<std::int32_t>(blob.length));
    std::span<std::uint8_t> room = std::span(buffer).subspan(4);
    std::size_t head = 4;
    while (ok && done < blob.length) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(blob.length - done, room.size()));
        ok = source.Read(blob.offset + done, room.first(n)) &&
             (written = binio::WriteAllAt(fd, std::span(buffer).first(head + n), static_cast<std::int64_t>(at), path))
                 .Ok();
        done += n;
        at += head + n;
        head = 0;
        room = std::span(buffer);
    }
    ::close(fd);
    if (!ok) ::unlink(path.c_str());
    installed = ok;
    return written;
}

// Writes one recording; a blob of length 0, an MP3 that does not decode or one longer than any
// recording is kept leaves no sound file. installed: whether the sound file is there.
WriteResult InstallRecording(const ByteSource &source, std::uint32_t soundMode, const BlobRef &blob,
                             std::int32_t wordId, bool example, std::vector<std::uint8_t> &buffer, bool &installed)
{
    installed = false;
    if (blob.length == 0) return {};
    // The import syncs all its recordings at once, when it commits.
    if (soundMode == xfl::VfsSound)
        return CopyRecording(source, blob, RecordingPath(CurrentStore(), wordId, example), buffer, installed);
    const auto samples = DecodeMp3ToSamples(source, blob.offset, blob.length);
    if (samples.empty()) return {};
    WriteResult written =
        sound::SaveSoundFile(RecordingPath(CurrentStore(), wordId, example), samples, binio::Sync::Later);
    installed = written.Ok();
    return written;
}

std::size_t TasksAtOnce()
{
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
}

}  // namespace

RecordingWriter::RecordingWriter(const ByteSource &source, const XflContents &contents)
    : source_(source), contents_(contents)
{}

RecordingWriter::~RecordingWriter()
{
    for (auto &task : running_) task.first.wait();
}

std::vector<RecordingWriter::Installed> RecordingWriter::Install(const std::vector<CreatedWord> &words) const
{
    std::vector<std::uint8_t> buffer;
    std::vector<Installed> installed;
    for (const CreatedWord &w : words) {
        const auto [index, id] = w;
        Installed done {w};
        Keep(InstallRecording(source_, contents_.header.SoundMode, contents_.blobs[2 * index], id, false, buffer,
                              done.sound));
        Keep(InstallRecording(source_, contents_.header.SoundMode, contents_.blobs[2 * index + 1], id, true, buffer,
                              done.exampleSound));
        installed.push_back(done);
    }
    return installed;
}

void RecordingWriter::Keep(WriteResult r) const
{
    const std::lock_guard hold(failureLock_);
    if (failure_ && !r) failure_ = std::move(r);
}

void RecordingWriter::Add(std::vector<CreatedWord> words)
{
    if (words.empty()) return;
    if (running_.size() >= TasksAtOnce()) {
        auto ready = running_.front().first.get();
        done_.insert(done_.end(), ready.begin(), ready.end());
        running_.pop_front();
    }
    started_ += words.size();
    running_.emplace_back(std::async(std::launch::async, [this, words = std::move(words)] { return Install(words); }),
                          started_);
}

std::vector<RecordingWriter::Installed> RecordingWriter::Finish(const ExchangeCallbacks &callbacks)
{
    while (!running_.empty()) {
        auto ready = running_.front().first.get();
        done_.insert(done_.end(), ready.begin(), ready.end());
        callbacks.Advance(static_cast<int>(running_.front().second));
        running_.pop_front();
    }
    if (started_ > 0) callbacks.Advance(static_cast<int>(started_));
    return std::move(done_);
}

WriteResult RecordingWriter::Failure() const
{
    const std::lock_guard hold(failureLock_);
    return failure_;
}

}  // namespace exchange
