// Writing XFL files: the layout with and without recordings, and the round trip through the import.
#include "store.h"
#include "store_calls.h"
#include "exchange_fixture.h"
#include "exchange_messages.h"
#include "xfl_export.h"
#include "xfl_import.h"
#include "text_export.h"
#include "xfl_layout.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using exchange::xfl::SoundTableOffset;

// Compares exported bytes with the expected layout: a 300-byte header, one fixed-size record per
// word and, with recordings, a table of offsets followed by the recordings, each behind its 4-byte
// length.
class XflExportTest : public ExchangeTest {
protected:
    // Takes the header from the store as it is now, so words have to be added before the call. The
    // file is dereferenced unchecked, so the export must have produced one.
    binio::Bytes Export(std::int32_t list, bool withRecordings)
    {
        ListHeader h;
        EXPECT_TRUE(ReadListHeader(CurrentStore(), list, h));
        const std::string path = Scratch("out.xfl");
        EXPECT_TRUE(exchange::WriteXfl(withRecordings, path, h, list, Callbacks()));
        return *binio::ReadFile(path);
    }
    // Offsets and lengths are compared as unsigned, while the reader returns a signed value; the
    // cast keeps the bits.
    static std::uint32_t U32(const binio::Bytes &b, std::size_t at)
    {
        return static_cast<std::uint32_t>(binio::GetInt32(b, at));
    }
};

TEST_F(XflExportTest, EmptyWordFileIs300BytesWithOrWithoutRecordings)
{
    const auto [list, n] = CreateList(CurrentStore(), u"Leer", 0, 1, 0);
    for (const bool withRecordings : {false, true}) {
        const auto file = Export(list, withRecordings);
        // With no words there is no sound table either, so asking for recordings changes just the
        // flag at offset 4. The field at 0 holds the size of the whole file.
        ASSERT_EQ(file.size(), 300u);
        EXPECT_EQ(U32(file, 0), 300u);
        EXPECT_EQ(U32(file, 4), withRecordings ? 1u : 0u);
        EXPECT_EQ(binio::GetInt32(file, 88), 1);  // ExerciseAlone
        EXPECT_EQ(binio::GetInt32(file, 92), 4);  // ListNameLength
        // The name starts at 96 in UTF-16, and the length before it counts characters: 4 for
        // "Leer".
        EXPECT_EQ(binio::GetUInt16(file, 96), u'L');
        EXPECT_EQ(U32(file, 296), 0u);
    }
    EXPECT_EQ(report.progress.front(), (std::pair<std::string, int> {exchange::ExportingTitle, 0}));
}

TEST_F(XflExportTest, OneWordWithoutRecordingsExportedWithRecordingsIs2632Bytes)
{
    const auto [list, n] = CreateList(CurrentStore(), u"Eins", 0, 0, 0);
    const std::int32_t id = MakeWord(list, u"Haus", u"house");
    const auto file = Export(list, true);
    // 300 bytes of header and one record of 2332 bytes. The table begins 44 bytes before the
    // record's end, at 2632 - 44 = 2588.
    ASSERT_EQ(file.size(), 2632u);
    EXPECT_EQ(U32(file, 0), 2632u);
    // The table lies inside the record's last 44 bytes and both blobs are empty (N = 0).
    const std::size_t table = SoundTableOffset(1);
    EXPECT_EQ(table, 2588u);
    // Each word has two offsets, for its own recording and its example's. These two take 8 bytes,
    // so the first blob is at 2596 and the second, after a 4-byte zero length, at 2600. They end
    // at 2604, still inside the record, so the file does not grow.
    EXPECT_EQ(U32(file, table), 2596u);
    EXPECT_EQ(U32(file, table + 4), 2600u);
    EXPECT_EQ(U32(file, 2596), 0u);
    EXPECT_EQ(U32(file, 2600), 0u);
    // The rest of the record is the word as stored.
    const auto stored = EncodeWordRecord(ReadWord(CurrentStore(), id));
    // Compares the first 2588 - 300 = 2288 bytes of the record; the table has overwritten what
    // follows.
    EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + (table - 300), file.begin() + 300));
}

TEST_F(XflExportTest, WithoutRecordingsTheFlagsAreClearedAndNoTableIsWritten)
{
    const auto [list, n] = CreateList(CurrentStore(), u"Klang", 0, 0, 0);
    // The last two arguments are the byte sizes of the word's and the example's recordings, so
    // both flags are set in the store before the export.
    MakeWord(list, u"Haus", u"house", u"Das Haus", 100, 60);
    const auto file = Export(list, false);
    ASSERT_EQ(file.size(), 2632u);
    // The whole record can be decoded here, because without recordings no table covers its last 44
    // bytes.
    const WordRecord r = DecodeWordRecord(std::span(file).subspan(300, WordRecord::Size));
    EXPECT_EQ(r.HasSound, 0);
    EXPECT_EQ(r.HasExampleSound, 0);
    EXPECT_EQ(r.ExampleText(), u"Das Haus");
}

TEST_F(XflExportTest, RecordingsFollowTheTableAndAMissingFileGivesAnEmptyBlob)
{
    const auto [list, n] = CreateList(CurrentStore(), u"Klang", 0, 0, 0);
    const std::int32_t a = MakeWord(list, u"a", u"a", u"", 10, 0);
    const std::int32_t b = MakeWord(list, u"b", u"b", u"", 20, 6);
    binio::RemoveFile(RecordingPath(CurrentStore(), a, false));  // the record still says it has one
    const auto file = Export(list, true);
    const std::size_t table = SoundTableOffset(2);
    // Two words have four offsets of 4 bytes, so the first blob starts 16 bytes into the table's
    // range.
    std::size_t at = table + 16;
    // The index k is twice the word's position, plus 1 for the example. From the table's start the
    // blobs lie at 16, 20, 24 and 48, and the file ends at 58: an empty blob still takes 4 bytes
    // for its length, the 20-byte one takes 24 and the 6-byte one 10.
    for (const auto &[k, size] : std::vector<std::pair<int, std::uint32_t>> {{0, 0}, {1, 0}, {2, 20}, {3, 6}}) {
        EXPECT_EQ(U32(file, table + 4 * static_cast<std::size_t>(k)), at);
        EXPECT_EQ(U32(file, at), size);
        at += 4 + size;
    }
    EXPECT_EQ(file.size(), at);
    EXPECT_EQ(U32(file, 0), at);
    // The samples of b come after the 16-byte table, the two empty blobs of a (8 bytes) and their
    // own 4-byte length.
    const auto samples = Samples(20, b);
    EXPECT_TRUE(
        std::equal(samples.begin(), samples.end(), file.begin() + static_cast<std::ptrdiff_t>(table + 16 + 8 + 4)));
}

TEST_F(XflExportTest, ExportThenImportKeepsRecordsAndRecordingsByteForByte)
{
    const auto [list, n] = CreateList(CurrentStore(), u"Runde", 0, 1, 0);
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 8; ++i) {
        const std::u16string w = u"Wort" + std::u16string(1, static_cast<char16_t>(u'A' + i));
        // The remainders mix all four cases: word 0 has no recording, word 1 has both (402 and 300
        // bytes), word 2 just its own and word 3 just the example's.
        ids.push_back(MakeWord(list, w, u"word", i % 2 ? u"Beispiel" : u"", i % 3 ? 400 + i * 2 : 0, i % 2 ? 300 : 0));
    }
    const std::string path = Scratch("round.xfl");
    ListHeader h;
    ReadListHeader(CurrentStore(), list, h);
    ASSERT_TRUE(exchange::WriteXfl(true, path, h, list, Callbacks()));
    const auto file = *binio::ReadFile(path);
    // Kept before the switch, since the originals are read from the old root after the store has
    // moved to the new one.
    const std::string source = Root();

    SwitchToFreshRoot();
    exchange::ImportOptions options;
    options.initialWindowSize = 0;
    const auto result = exchange::ImportXfl(path, options, Callbacks());
    ASSERT_TRUE(result.imported);
    EXPECT_EQ(result.created, 8u);
    EXPECT_EQ(Header(result.listId).Name(), u"Runde");
    EXPECT_EQ(Header(result.listId).ExerciseAlone, 1);
    const auto members = ReadListMembers(CurrentStore(), result.listId);
    // The loop below relies on equal identifiers: it builds one recording name from ids[i] and
    // reads it under both roots.
    ASSERT_EQ(members, ids);  // a fresh store hands out the same identifiers
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        const auto original = *binio::ReadFile(source + "data/" + std::to_string(ids[i]) + ".vfw");
        const auto imported = *binio::ReadFile(WordRecordPath(CurrentStore(), members[i]));
        // The last record's final 44 bytes travel as the start of the sound table.
        const std::size_t kept = i + 1 == ids.size() ? WordRecord::Size - 44 : WordRecord::Size;
        EXPECT_TRUE(
            std::equal(original.begin(), original.begin() + static_cast<std::ptrdiff_t>(kept), imported.begin()));
        for (const bool example : {false, true}) {
            const std::string name = "snd/" + std::to_string(ids[i]) + (example ? "e.vfs" : ".vfs");
            // ReadFile gives an empty optional for an absent file, so a word without a recording
            // matches only if the import made none either.
            EXPECT_EQ(binio::ReadFile(source + name), binio::ReadFile(importRoot.withSlash() + name));
        }
    }
    // Eight words give a table of 8 * 2 * 4 = 64 bytes, so the imported record's last 44 bytes are
    // the table's first eleven offsets and not the stored word's own ending.
    const auto last = *binio::ReadFile(WordRecordPath(CurrentStore(), members.back()));
    EXPECT_TRUE(
        std::equal(last.end() - 44, last.end(), file.begin() + static_cast<std::ptrdiff_t>(SoundTableOffset(8))));
}

// Exports over an existing target and disturbs the writing. The checks look at the whole folder as
// well as the target, because a half-written helper file would be a failure too.
class ExportSafetyTest : public XflExportTest {
protected:
    // A word file whose export takes a while: 200 words with 40 kB recordings.
    std::int32_t LargeList()
    {
        // About 8 MB of recordings, enough to be killed part-way and far more than the 64k device
        // holds. The second character runs from U+0100 upwards, so the 200 words are distinct.
        const auto [list, n] = CreateList(CurrentStore(), u"Gross", 0, 0, 0);
        for (int i = 0; i < 200; ++i)
            MakeWord(list, u"w" + std::u16string(1, static_cast<char16_t>(0x100 + i)), u"m", u"", 40000);
        return list;
    }
    bool ExportTo(const std::string &path, std::int32_t list, bool text = false)
    {
        // The text export takes the list's identifier alone; the header serves the XFL branch.
        ListHeader h;
        ReadListHeader(CurrentStore(), list, h);
        return text ? exchange::WriteTextExport(path, list, Callbacks())
                    : exchange::WriteXfl(true, path, h, list, Callbacks());
    }
    // Every file in a folder, by name.
    static std::set<std::string> Names(const std::string &folder)
    {
        std::set<std::string> out;
        for (const auto &e : std::filesystem::directory_iterator(folder)) out.insert(e.path().filename().string());
        return out;
    }
};

TEST_F(ExportSafetyTest, AKilledExportLeavesTheOldFileOrTheNewOneAndNothingElse)
{
    const std::int32_t list = LargeList();
    const std::string folder = Scratch("out");
    std::filesystem::create_directories(folder);
    const std::string target = folder + "/Gross.xfl";
    // An undisturbed export of the same unchanged list, the reference for what a finished target
    // has to contain byte for byte.
    ASSERT_TRUE(ExportTo(Scratch("complete.xfl"), list));
    const auto complete = *binio::ReadFile(Scratch("complete.xfl"));
    const binio::Bytes old = {'o', 'l', 'd'};

    const auto startExport = [&] {
        // The export runs in a process of its own, so SIGKILL ends it without the test. The child
        // leaves through _exit, which skips the exit handlers and static destructors it shares
        // with the test program.
        const pid_t child = fork();
        if (child == 0) _exit(ExportTo(target, list) ? 0 : 1);
        return child;
    };
    binio::WriteNewFile(target, old);
    // Times one full export over the old file, fork included, so the kills can be spread over its
    // duration on a machine of any speed.
    const auto t0 = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(startExport(), &status, 0);
    const auto whole =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();

    int oldKept = 0, replaced = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        binio::WriteNewFile(target, old);
        const pid_t child = startExport();
        // If a whole export takes 70 ms, attempt 0 is killed at once, attempt 3 after 30 ms and
        // attempt 11 after 110 ms, when it has probably finished.
        usleep(static_cast<useconds_t>(whole * attempt / 7));  // up to half as long again as a whole export
        kill(child, SIGKILL);
        // Waiting makes sure that nothing is still writing when the target is read. Until then
        // even a finished child keeps its process number, so the kill cannot hit another process.
        waitpid(child, &status, 0);
        const auto now = *binio::ReadFile(target);
        EXPECT_TRUE(now == old || now == complete) << "attempt " << attempt << ": " << now.size() << " bytes";
        (now == old ? oldKept : replaced) += 1;
        // A kill between naming the new file and renaming it may leave that name, holding the
        // complete export; nothing else may be there.
        for (const auto &name : Names(folder)) {
            if (name == "Gross.xfl") continue;
            // A leftover name carries the writer's process number, and rfind from position 0 tests
            // for a prefix. A name from an earlier attempt's child fails here, as does one of any
            // other form.
            EXPECT_EQ(name.rfind(".Gross.xfl." + std::to_string(child) + "-", 0), 0u)
                << "attempt " << attempt << ": " << name;
            EXPECT_TRUE(*binio::ReadFile(folder + "/" + name) == complete) << "attempt " << attempt;
        }
    }
    // The next export clears what killed ones left.
    ASSERT_TRUE(ExportTo(target, list));
    EXPECT_EQ(Names(folder), std::set<std::string> {"Gross.xfl"});
    // Recorded but not asserted, since how many kills come before the rename depends on timing.
    RecordProperty("oldKept", oldKept);
    RecordProperty("replaced", replaced);
}

TEST_F(ExportSafetyTest, AnExportRemovesOnlyTheNamesThatKilledWritersOfItsTargetLeft)
{
    const std::int32_t list = LargeList();
    const std::string folder = Scratch("stale");
    std::filesystem::create_directories(folder);
    // A child that exits at once and is waited for yields a process number that no longer belongs
    // to a running process.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    int status = 0;
    waitpid(gone, &status, 0);
    const std::string dead = ".Gross.xfl." + std::to_string(gone) + "-0";
    // The test's parent process is still running, so this name looks like that of a writer at work
    // and has to stay.
    const std::string alive = ".Gross.xfl." + std::to_string(getppid()) + "-0";
    // Besides the live writer's name these are one without a process number, one for another
    // target, and the target itself.
    const std::set<std::string> kept = {alive, ".Gross.xfl.notes", ".Other.xfl." + std::to_string(gone) + "-0",
                                        "Gross.xfl"};
    const binio::Bytes some = {'x'};
    for (const auto &name : kept) binio::WriteNewFile(folder + "/" + name, some);
    binio::WriteNewFile(folder + "/" + dead, some);
    ASSERT_TRUE(ExportTo(folder + "/Gross.xfl", list));
    // The dead writer's name is the one entry outside the set, so equality shows that it went and
    // that nothing else did.
    EXPECT_EQ(Names(folder), kept);
}

// The export runs in a child on a folder with too little room: a small tmpfs in a mount namespace
// of its own, or, where namespaces are not allowed, under a file-size limit. Exit bits say what
// it saw.
TEST_F(ExportSafetyTest, AnExportToAFullDeviceKeepsTheOldFileAndSaysWhy)
{
    const std::int32_t list = LargeList();
    const std::string folder = Scratch("full");
    std::filesystem::create_directories(folder);
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "XFL");
        const std::string target = folder + "/Gross" + (text ? ".txt" : ".xfl");
        const std::string resultFile = Scratch("result");
        // The mount namespace, the size limit and the ignored signal all belong to the child and
        // end with it.
        const pid_t child = fork();
        if (child == 0) {
            const binio::Bytes old(1000, 'o');
            // The steps run in order and stop at the first failure. Making every mount private
            // keeps the new one from spreading to the parent's namespace; then a 64k tmpfs covers
            // the folder. If any step is refused, the size limit below is used instead.
            const bool tmpfs = unshare(CLONE_NEWNS) == 0 &&
                               mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                               mount("vokabo-test", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
            // Written after the mount, so that it lies on the small device. Its 1000 bytes also
            // stay under the 1024-byte limit of the other branch.
            binio::WriteNewFile(target, old);
            std::string reason;
            if (tmpfs) {
                // Fills what is left; written by hand, since the store removes a file it could not write whole.
                const int filler = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                const binio::Bytes block(4096, 'f');
                // Writes until the device takes no more; a failed open gives -1 and skips the
                // loop.
                while (filler >= 0 && ::write(filler, block.data(), block.size()) > 0) {
                }
                if (filler >= 0) ::close(filler);
                reason = std::strerror(ENOSPC);
            } else {
                // By default SIGXFSZ would end the child. Ignored, it lets the write fail with
                // EFBIG, which the export can report.
                signal(SIGXFSZ, SIG_IGN);
                // Even the text export exceeds 1024 bytes: 200 lines of 7 UTF-16 units and the 2
                // leading bytes make 2802.
                const rlimit limit {1024, 1024};
                setrlimit(RLIMIT_FSIZE, &limit);
                reason = std::strerror(EFBIG);
            }
            report.messages.clear();
            const bool returned = ExportTo(target, list, text);
            // An absent target compares unequal to the old bytes, so a deleted file counts as
            // changed too.
            const bool oldKept = binio::ReadFile(target) == old;
            // The filler is the test's own file and has to go before the names are compared.
            binio::RemoveFile(folder + "/filler");
            const bool onlyTarget =
                Names(folder) == std::set<std::string> {std::filesystem::path(target).filename().string()};
            const std::string message = report.messages.empty() ? "" : report.messages.front();
            const bool saysWhy = message.find(reason) != std::string::npos;
            // The exit status has room for the four bits alone, so the text travels in a file
            // outside the folder, where the parent can still read it once the tmpfs is gone.
            binio::WriteNewFile(resultFile, binio::Bytes(message.begin(), message.end()));
            // Zero means that all went as expected. An export that reported success and changed
            // the old file would give 1 + 2 = 3.
            _exit((returned ? 1 : 0) | (oldKept ? 0 : 2) | (onlyTarget ? 0 : 4) | (saysWhy ? 0 : 8));
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal has no exit status, and its bits would mean nothing.
        ASSERT_TRUE(WIFEXITED(status));
        const int bits = WEXITSTATUS(status);
        const auto message = binio::ReadFile(resultFile).value_or(binio::Bytes {});
        EXPECT_EQ(bits & 1, 0) << "the export reported success";
        EXPECT_EQ(bits & 2, 0) << "the old file was changed";
        EXPECT_EQ(bits & 4, 0) << "something besides the target is left";
        EXPECT_EQ(bits & 8, 0) << "the message does not give the reason: "
                               << std::string(message.begin(), message.end());
        // After the size limit the target is still in the real folder, so it is emptied before the
        // second format.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
}

TEST_F(ExportSafetyTest, ReplacingAFileKeepsItsModeAndFollowsALink)
{
    const auto [list, n] = CreateList(CurrentStore(), u"Klein", 0, 0, 0);
    MakeWord(list, u"Haus", u"house");
    const std::string real = Scratch("real.txt"), link = Scratch("link.txt");
    binio::WriteNewFile(real, binio::Bytes {'x'});
    // 0640 is not what a new file gets under the common umask of 022 (0644), so finding it
    // afterwards shows that the mode was carried over.
    chmod(real.c_str(), 0640);
    std::filesystem::create_symlink(real, link);
    ASSERT_TRUE(ExportTo(link, list, true));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // 2 leading bytes and 13 UTF-16 units make 28 bytes, read through the real path to show that
    // the link's target was rewritten.
    EXPECT_EQ(binio::ReadFile(real)->size(), 2u + 2 * std::u16string(u"Haus\t\thouse\r\n").size());
    struct stat st {};
    stat(real.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A folder in the target's place is not replaced.
    std::filesystem::create_directories(Scratch("folder.xfl"));
    EXPECT_FALSE(ExportTo(Scratch("folder.xfl"), list));
    // Exactly one message also shows that the export through the link reported none.
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_NE(report.messages[0].find("not a regular file"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(Scratch("folder.xfl")));
}

}  // namespace
