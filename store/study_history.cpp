/*
 * Keeps a log of learning events as fixed-size records behind a short header, and reads, checks
 * and repairs it. The recording functions stamp each event with the store's clock and pass it to
 * one writer for the whole program, guarded by a mutex, which opens the file when first needed.
 * The writer remembers its first failure, and the learner hears of it only through
 * SyncStudyHistory. Scanning opens the file separately and hands the sound records to a callback.
 * The repair builds on that scan and closes the writer before it moves or replaces the file.
 */
#include "study_history.h"

#include "binary_io.h"
#include "clock.h"
#include "data_root.h"
#include "store.h"
#include "store_files.h"
#include "store_host.h"
#include "word_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

const char *const HistoryWriteFailedMessage =
    "The study history could not be written.\nYour answers and scores are saved; the progress figures will miss them.";

namespace {

constexpr char Magic[] = "VOKABO HISTORY";  // 14 bytes without its terminator
constexpr std::uint16_t Version = 1;

// Adds up the bytes before the last one, which holds the result, and keeps the low eight bits.
// Because the sum starts at 0x5A, a record of nothing but zero bytes does not match its own check
// byte.
std::uint8_t CheckByte(const std::uint8_t *b)
{
    unsigned sum = 0x5A;
    for (std::size_t i = 0; i + 1 < HistoryRecordSize; ++i) sum += b[i];
    return static_cast<std::uint8_t>(sum);
}

}  // namespace

std::vector<std::uint8_t> HistoryHeaderBytes()
{
    binio::Bytes h(HistoryHeaderSize, 0);
    // The text takes bytes 0 to 13 without its terminator, and the version follows in bytes 14 and
    // 15.
    std::memcpy(h.data(), Magic, 14);
    binio::PutUInt16(h, 14, Version);
    return h;
}

namespace {

bool IsHeader(std::span<const std::uint8_t> b)
{
    // The size is tested first, since the scan also passes the few bytes of a file shorter than a
    // header.
    return b.size() >= HistoryHeaderSize && std::memcmp(b.data(), Magic, 14) == 0 && binio::GetUInt16(b, 14) == Version;
}

// The one open history file of the program. Appends come from the GUI thread and from an
// import's worker thread, so it is guarded.
struct Writer {
    std::mutex mutex;
    std::string root;  // the data root the file belongs to
    int fd = -1;
    bool dirty = false;    // appended since the last sync
    bool created = false;  // the folder entry still to be synced
    std::string failure;   // the first failure since the last sync: "file: reason"

    std::string Path() const { return root + HistoryFile; }

    // Keeps the first reason and ignores later ones until Sync has handed it out, because what
    // follows a failure is often just its consequence.
    void Fail(const std::string &reason)
    {
        if (failure.empty()) failure = std::string(HistoryFile) + ": " + reason;
    }

    void Close()
    {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    // The data root changed (tests and benchmarks do): what belonged to the old one is dropped.
    void Forget()
    {
        Close();
        failure.clear();
        dirty = created = false;
    }

    // Opens (or creates) the file of that data root, cutting a torn tail first.
    bool Open(const std::string &dataRoot)
    {
        if (fd >= 0 && root == dataRoot) return true;
        // Has to come before root is set: Forget drops the descriptor, the flags and the failure
        // that belong to the old root.
        if (root != dataRoot) Forget();
        Close();
        root = dataRoot;
        const std::string path = Path();
        // Asked before the open, which creates the file and would make the answer always yes.
        const bool existed = binio::FileExists(path);
        // With O_APPEND a write goes to the current end of the file, so neither the header read
        // below nor the cutting of a torn tail needs a seek afterwards.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            Fail(std::strerror(errno));
            return false;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0) return Refuse(std::strerror(errno));
        const auto size = static_cast<std::size_t>(st.st_size);
        if (size == 0) {
            const binio::Bytes h = HistoryHeaderBytes();
            if (::write(fd, h.data(), h.size()) != static_cast<ssize_t>(h.size())) return Refuse(std::strerror(errno));
            // Remembered for Sync: a new file also needs its folder synced, or its name could be
            // gone after a crash although its data was written.
            created = created || !existed;
            dirty = true;
            return true;
        }
        binio::Bytes head(HistoryHeaderSize);
        // A file that is not empty but has no proper header is refused, not overwritten, so a
        // foreign file of that name keeps its content.
        if (size < HistoryHeaderSize || ::pread(fd, head.data(), head.size(), 0) != static_cast<ssize_t>(head.size()) ||
            !IsHeader(head))
            return Refuse("it is not a study history; it was left as it is");
        // If 47 bytes follow the header and a record takes 20, 7 are torn and 40 stay. Without the
        // cut, the next record would start in the middle of a slot and the reader would find the
        // ones after it out of step.
        const std::size_t torn = (size - HistoryHeaderSize) % HistoryRecordSize;
        if (torn != 0 && ::ftruncate(fd, static_cast<off_t>(size - torn)) != 0) return Refuse(std::strerror(errno));
        return true;
    }

    // Closes the file as well, so that the next append tries to open it again; the result false
    // lets Open return this call directly.
    bool Refuse(const std::string &reason)
    {
        Fail(reason);
        Close();
        return false;
    }

    void Append(const std::string &dataRoot, const std::vector<HistoryRecord> &records)
    {
        if (records.empty() || !Open(dataRoot)) return;
        binio::Bytes bytes(records.size() * HistoryRecordSize);
        for (std::size_t i = 0; i < records.size(); ++i)
            EncodeHistoryRecord(records[i], bytes.data() + i * HistoryRecordSize);
        std::size_t done = 0;
        // A write may take only part of the bytes, so the loop goes on from where it stopped. An
        // interrupted call is repeated, and one that writes nothing without an error is told as a
        // full disk.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                Fail(std::strerror(n < 0 ? errno : ENOSPC));
                return;
            }
            done += static_cast<std::size_t>(n);
        }
        dirty = true;
    }

    // The failure to tell, empty when all went well.
    std::string Sync(const std::string &dataRoot)
    {
        if (root != dataRoot) Forget();
        // Nothing is synced when nothing was appended since the last time, but a failure noted
        // earlier is still handed out below.
        if (fd >= 0 && dirty) {
            if (::fdatasync(fd) != 0) Fail(std::strerror(errno));
            if (created && !binio::SyncFolderOf(Path())) Fail("its folder could not be synced");
            created = false;
            dirty = false;
        }
        std::string told;
        // The swap empties failure, so a failure is told once and the next one can be noted.
        told.swap(failure);
        return told;
    }
};

Writer &TheWriter()
{
    static Writer w;
    return w;
}

HistoryRecord Now(Store &store, HistoryKind kind, std::int32_t wordFile, std::int32_t word)
{
    HistoryRecord r;
    r.time = static_cast<std::uint32_t>(TheClock(store).Now());
    r.kind = kind;
    r.wordFile = wordFile;
    r.word = word;
    return r;
}

// Stops one below UnknownCount, so that a large count cannot be mistaken for an unknown one; a
// negative value becomes 0.
std::uint16_t Clamp16(std::int64_t v)
{
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, UnknownCount - 1));
}

void Append(const Store &store, const std::vector<HistoryRecord> &records)
{
    Writer &w = TheWriter();
    // Held for the whole append, so the records of one call stay together when the GUI thread and
    // an import write at the same time.
    std::lock_guard lock(w.mutex);
    w.Append(store.root, records);
}

// Syncs and closes the history file of that data root if it is the one open.
void CloseWriter(const std::string &root)
{
    Writer &w = TheWriter();
    std::lock_guard lock(w.mutex);
    if (w.root != root) return;
    w.Sync(root);
    w.Close();
    // With the root cleared, the next append starts afresh and looks at the header and the tail of
    // the file again.
    w.root.clear();
}

std::int32_t WindowCountOf(Store &store, std::int32_t wordFile)
{
    ListHeader h;
    // A header that cannot be read gives -1, which RecordReset stores as UnknownCount and not as
    // an empty window.
    return ReadListHeader(store, wordFile, h) ? h.WindowCount : -1;
}

}  // namespace

void EncodeHistoryRecord(const HistoryRecord &r, std::uint8_t *out)
{
    std::span<std::uint8_t> b(out, HistoryRecordSize);
    binio::PutUInt32(b, 0, r.time);
    binio::PutInt32(b, 4, r.word);
    binio::PutInt32(b, 8, r.wordFile);
    binio::PutUInt16(b, 12, r.a);
    binio::PutUInt16(b, 14, r.b);
    b[16] = static_cast<std::uint8_t>(r.kind);
    b[17] = r.exercise;
    b[18] = r.right ? 1 : 0;
    // Has to be last, as it sums the bytes set above; out needs room for HistoryRecordSize bytes.
    b[19] = CheckByte(out);
}

std::optional<HistoryRecord> DecodeHistoryRecord(const std::uint8_t *in)
{
    std::span<const std::uint8_t> b(in, HistoryRecordSize);
    // A matching sum is not enough: the kind has to be 1 to 6 before it is cast to the
    // enumeration, and the right flag has to be 0 or 1.
    if (b[19] != CheckByte(in) || b[16] < 1 || b[16] > 6 || b[18] > 1) return std::nullopt;
    HistoryRecord r;
    r.time = binio::GetUInt32(b, 0);
    r.word = binio::GetInt32(b, 4);
    r.wordFile = binio::GetInt32(b, 8);
    r.a = binio::GetUInt16(b, 12);
    r.b = binio::GetUInt16(b, 14);
    r.kind = static_cast<HistoryKind>(b[16]);
    r.exercise = b[17];
    r.right = b[18] == 1;
    return r;
}

void RecordAnswer(Store &store, std::int32_t wordFile, std::int32_t word, int exercise, bool right)
{
    HistoryRecord r = Now(store, HistoryKind::Answer, wordFile, word);
    r.exercise = static_cast<std::uint8_t>(exercise);
    r.right = right;
    // Only appended, not synced: the answer is certain to be on disk, and a failure is told, once
    // SyncStudyHistory runs.
    Append(store, {r});
}

void RecordShown(Store &store, std::int32_t wordFile, std::int32_t word)
{
    HistoryRecord r = Now(store, HistoryKind::Shown, wordFile, word);
    r.exercise = 0;
    Append(store, {r});
}

void RecordLearningStep(Store &store, HistoryKind kind, std::int32_t wordFile, std::int32_t word,
                        std::int32_t windowCount)
{
    HistoryRecord r = Now(store, kind, wordFile, word);
    // A negative count means the caller does not know it; clamping alone would record it as 0.
    r.a = windowCount < 0 ? UnknownCount : Clamp16(windowCount);
    Append(store, {r});
}

void RecordReset(Store &store, std::int32_t wordFile, const std::vector<std::int32_t> &words)
{
    // Read once for the whole reset, so its records carry the same window count. An empty word
    // list appends nothing, but the sync still runs.
    const std::int32_t count = WindowCountOf(store, wordFile);
    std::vector<HistoryRecord> records;
    for (const std::int32_t word : words) {
        HistoryRecord r = Now(store, HistoryKind::Reset, wordFile, word);
        r.a = count < 0 ? UnknownCount : Clamp16(count);
        records.push_back(r);
    }
    Append(store, records);
    SyncStudyHistory(store);
}

void RecordImport(Store &store, std::int32_t wordFile, const std::vector<std::int32_t> &words)
{
    std::vector<HistoryRecord> records;
    for (const std::int32_t word : words) {
        const auto read = storefiles::ReadRecordFile(DataRoot(store), word);
        // A word whose record cannot be read is left out, while the others are still recorded.
        if (!read.record) continue;
        std::int64_t asked = 0, right = 0;
        for (int slot = 0; slot < 20; ++slot) {
            // The 20 slots are summed in 64 bits, where 32-bit counts cannot overflow, and cut to
            // 16 bits afterwards. Slots of 12 and 30 with the rest at 0 give 42.
            asked += read.record->AskedCount[static_cast<std::size_t>(slot)];
            right += read.record->CorrectCount[static_cast<std::size_t>(slot)];
        }
        HistoryRecord r = Now(store, HistoryKind::Imported, wordFile, word);
        r.a = Clamp16(asked);
        r.b = Clamp16(right);
        // For an import this flag says that the word came in already completed, not that an answer
        // was right.
        r.right = read.record->IsCompleted();
        records.push_back(r);
    }
    Append(store, records);
    SyncStudyHistory(store);
}

bool SyncStudyHistory(Store &store)
{
    std::string failure;
    {
        // The lock ends with this block, before the message is shown: an import's thread would
        // otherwise wait to append until the learner closed the box.
        Writer &w = TheWriter();
        std::lock_guard lock(w.mutex);
        failure = w.Sync(store.root);
    }
    if (failure.empty()) return true;
    StoreShowMessage(store, std::string(HistoryWriteFailedMessage) + "\n\n" + failure);
    return false;
}

void CloseStudyHistory(Store &store)
{
    CloseWriter(store.root);
}

namespace {

// Reads until buffer is full or the file ends; the bytes read, or -1 on an error.
ssize_t ReadFully(int fd, std::uint8_t *buffer, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        // The end of the file is no error: the caller gets the smaller count and judges by it.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

}  // namespace

HistoryRead ScanStudyHistory(const std::string &rootIn, const std::function<void(const HistoryRecord &)> &visit)
{
    const std::string path = WithTrailingSlash(rootIn) + HistoryFile;
    HistoryRead out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that is not there counts as no history; any other failure to open it is a
        // problem to tell.
        out.exists = errno != ENOENT;
        if (out.exists) out.problem = "cannot be read";
        return out;
    }
    out.exists = true;
    // Whole records per block, so that no record straddles two reads.
    constexpr std::size_t Block = 32768 * HistoryRecordSize;
    std::vector<std::uint8_t> buffer(Block);
    const ssize_t head = ReadFully(fd, buffer.data(), HistoryHeaderSize);
    if (head < 0)
        out.problem = "cannot be read";
    else if (head > 0 && !IsHeader(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(head))))
        out.problem = "is not a study history";
    while (head == static_cast<ssize_t>(HistoryHeaderSize)) {
        const ssize_t n = ReadFully(fd, buffer.data(), Block);
        if (n < 0) {
            out.problem = "cannot be read";
            break;
        }
        const auto got = static_cast<std::size_t>(n);
        const std::size_t whole = got / HistoryRecordSize;
        for (std::size_t i = 0; i < whole; ++i) {
            // A damaged record costs only itself: the fixed size shows where the next one begins.
            if (auto r = DecodeHistoryRecord(buffer.data() + i * HistoryRecordSize))
                visit(*r);
            else
                ++out.badRecords;
        }
        // Less than a block means the end of the file, and what does not fill a record is the torn
        // tail. A file that ends exactly with a block takes one more round, which reads 0 bytes
        // and finds 0 torn.
        if (got < Block) {
            out.tornBytes = got % HistoryRecordSize;
            break;
        }
    }
    ::close(fd);
    return out;
}

HistoryRead ReadStudyHistory(const std::string &root)
{
    std::vector<HistoryRecord> records;
    HistoryRead out = ScanStudyHistory(root, [&records](const HistoryRecord &r) { records.push_back(r); });
    out.records = std::move(records);
    return out;
}

std::vector<HistoryRecord> WordHistory(const std::vector<HistoryRecord> &records, std::int32_t word)
{
    std::vector<HistoryRecord> out;
    std::copy_if(records.begin(), records.end(), std::back_inserter(out),
                 [word](const HistoryRecord &r) { return r.word == word; });
    return out;
}

void AddHistoryProblems(const std::string &root, std::vector<StoreProblem> &problems)
{
    // The visitor does nothing, since the counts and the problem are all that is needed; the
    // history is not held in memory.
    const HistoryRead h = ScanStudyHistory(root, [](const HistoryRecord &) {});
    if (!h.problem.empty()) problems.push_back({HistoryFile, h.problem});
    if (h.tornBytes != 0)
        problems.push_back(
            {HistoryFile, "ends in a torn record of " + std::to_string(h.tornBytes) + " bytes (the repair cuts it)"});
    if (h.badRecords != 0)
        problems.push_back({HistoryFile, std::to_string(h.badRecords) + " damaged records, skipped when read"});
}

std::optional<std::string> RepairStudyHistory(const std::string &rootIn)
{
    const std::string root = WithTrailingSlash(rootIn);
    const HistoryRead h = ReadStudyHistory(root);
    // A missing or sound history ends here, with the writer left open and nothing written.
    if (!h.exists || (h.problem.empty() && h.tornBytes == 0 && h.badRecords == 0)) return std::nullopt;
    // An open descriptor would stay with the moved or replaced file, and later answers would go
    // there instead of into the new history.
    CloseWriter(root);
    const std::string path = root + HistoryFile;
    const std::string name = HistoryFile;
    if (!h.problem.empty()) {
        // Kept for the learner to look at; the next answer starts a new history.
        std::error_code ec;
        std::filesystem::create_directories(root + "damaged", ec);
        std::string target = root + "damaged/history.log";
        for (int n = 2; std::filesystem::exists(target, ec); ++n)
            target = root + "damaged/history.log." + std::to_string(n);
        std::filesystem::rename(path, target, ec);
        if (ec) return name + ": " + h.problem + " and could not be moved: " + ec.message();
        return name + ": " + h.problem + "; moved to " + target.substr(root.size());
    }
    // The readable records again, without a torn tail or damaged records.
    binio::Bytes bytes = HistoryHeaderBytes();
    // Room for the header and the sound records only: of 100 records with 3 damaged, 97 are
    // written, in their old order.
    bytes.resize(HistoryHeaderSize + h.records.size() * HistoryRecordSize);
    for (std::size_t i = 0; i < h.records.size(); ++i)
        EncodeHistoryRecord(h.records[i], bytes.data() + HistoryHeaderSize + i * HistoryRecordSize);
    if (!binio::WriteFileAtomic(path, bytes)) return name + ": could not be rewritten without its damaged records";
    // With both kinds of damage the text reads "rewritten without a torn last record of 7 bytes
    // and 3 damaged records".
    std::string what = "rewritten without";
    if (h.tornBytes != 0) what += " a torn last record of " + std::to_string(h.tornBytes) + " bytes";
    if (h.tornBytes != 0 && h.badRecords != 0) what += " and";
    if (h.badRecords != 0) what += " " + std::to_string(h.badRecords) + " damaged records";
    return name + ": " + what;
}
