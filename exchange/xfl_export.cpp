/*
 * Writes one word file out as an XFL file. WriteXfl lays down the header and the records, then
 * with recordings goes over the members a second time for the sound blobs, and afterwards fills in
 * the offset table and the file length, which are known only then. CommitExport comes last, so an
 * export that is too large never reaches it.
 */
#include "xfl_export.h"

#include "binary_io.h"
#include "byte_source.h"
#include "data_root.h"
#include "exchange_messages.h"
#include "export_commit.h"
#include "store.h"
#include "vfs_file.h"
#include "word_files.h"
#include "words.h"
#include "xfl_layout.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace exchange {

// A recording that is flagged but cannot be read gives an empty blob; its length 0 means no
// recording to the reader.
std::vector<std::uint8_t> ReadSoundBlob(std::int32_t wordId, bool example)
{
    auto samples = sound::ReadSoundFile(RecordingPath(CurrentStore(), wordId, example));
    return samples ? std::move(*samples) : std::vector<std::uint8_t> {};
}

bool WriteXfl(bool withRecordings, const std::string &path, const ListHeader &header, std::int32_t listId,
              const ExchangeCallbacks &callbacks)
{
    const std::vector<std::int32_t> members = ReadListMembers(CurrentStore(), listId);
    const std::size_t count = members.size();
    FileSink out(path);
    if (!ExportOpened(out, path, callbacks)) return false;

    xfl::Header h;
    h.SoundMode = withRecordings ? xfl::VfsSound : xfl::NoSound;
    std::memcpy(h.Reserved8.data(), header.Reserved336.data() + 4, h.Reserved8.size());  // header bytes 340..379
    h.ExerciseAlone = header.ExerciseAlone;
    h.ListNameLength = header.ListNameLength;
    h.ListName = header.ListName;
    h.Count = static_cast<std::uint32_t>(count);
    out.Append(xfl::EncodeHeader(h));

    callbacks.Begin(ExportingTitle, static_cast<int>(count));
    // Which recordings each member has, for the second pass.
    std::vector<std::pair<bool, bool>> sounds(count);
    for (std::size_t k = 0; k < count; ++k) {
        WordRecord r = ReadWord(CurrentStore(), members[k]);
        sounds[k] = {r.HasSound != 0, r.HasExampleSound != 0};
        if (!withRecordings) r.HasSound = r.HasExampleSound = 0;
        out.Append(EncodeWordRecord(r));
        callbacks.Advance(static_cast<int>(k + 1));
    }
    std::uint64_t end = out.Position();

    if (withRecordings) {
        // The table starts 44 bytes before the records end and the blobs follow it.
        const std::uint64_t table = xfl::SoundTableOffset(count);
        std::vector<std::uint8_t> offsets(8 * count);
        out.Seek(xfl::SoundTableEnd(count));
        for (std::size_t k = 0; k < count; ++k) {
            // Word before example, the order in which CheckXfl lists the blobs: k = 3 has its
            // offsets at table bytes 24 and 28.
            for (const bool example : {false, true}) {
                const bool has = example ? sounds[k].second : sounds[k].first;
                const auto blob = has ? ReadSoundBlob(members[k], example) : std::vector<std::uint8_t> {};
                // The offset points at the 4-byte length, not at the samples. Past 4 GB the cast
                // would wrap, but the test on end below refuses such a file.
                binio::PutInt32(offsets, 8 * k + (example ? 4 : 0), static_cast<std::int32_t>(out.Position()));
                out.AppendUInt32(static_cast<std::uint32_t>(blob.size()));
                out.Append(blob);
            }
            callbacks.Advance(static_cast<int>(k + 1));
        }
        // With few members the blobs can end before the records do: one word without recordings
        // takes 8 table bytes and two lengths of 4, 16 in all against the 44 bytes of overlap.
        end = std::max(end, out.Position());
        out.WriteAt(table, offsets);
    }

    if (end > std::numeric_limits<std::uint32_t>::max()) {
        // FileLength and the table's offsets count in 32 bits: a larger file would read as damaged.
        callbacks.End();
        callbacks.Message(ExportFailedMessage(path, "the recordings make it larger than an XFL file can be, 4 GB"));
        return false;
    }
    std::uint8_t length[4];
    binio::PutInt32(length, 0, static_cast<std::int32_t>(end));
    out.WriteAt(0, length);
    return CommitExport(out, path, callbacks);
}

}  // namespace exchange
