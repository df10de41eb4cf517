// Importing XFL and XFZ files: checks against the file's size, the duplicate test, orphans,
// scores, learning-list size, and the all-or-nothing commit under a real kill.
#include "store.h"
#include "store_calls.h"
#include "exchange_fixture.h"
#include "exchange_messages.h"
#include "options.h"
#include "store_check.h"
#include "word_file_batch.h"
#include "xfl_export.h"
#include "xfl_import.h"
#include "xfl_layout.h"

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace {

using exchange::ImportOptions;
using exchange::xfl::SoundTableOffset;

// The tests work with two data roots: what is to be exported is built in the first, and the import
// is checked in a second, empty one. MakeXfl does the export and the switch; tests that need an
// unusual export write it themselves and then call SwitchToFreshRoot. Word and list ids from
// before the switch mean nothing after it. Messages gather in report, so it is cleared before an
// import whose exact messages are compared.
class XflImportTest : public ExchangeTest {
protected:
    // Exports a word file of `words` from the test's own root, then moves to the import root.
    std::string MakeXfl(const std::vector<std::u16string> &words, bool withRecordings,
                        const std::string &name = "in.xfl")
    {
        const auto [list, n] = CreateList(CurrentStore(), u"Quelle", 0, 0, 0);
        for (const auto &w : words) MakeWord(list, w, u"m:" + w, u"ex", withRecordings ? 64 : 0);
        // The header is read only after the words are in, because it is handed to the export and
        // its MemberCount has to include them.
        ListHeader h;
        ReadListHeader(CurrentStore(), list, h);
        // The scratch folder lies outside the import root, so neither this file nor its patched
        // copies show up when FilesUnder lists that root.
        const std::string path = Scratch(name);
        // This has to happen before the switch, since list is an id of the root that is current
        // now.
        EXPECT_TRUE(exchange::WriteXfl(withRecordings, path, h, list, Callbacks()));
        SwitchToFreshRoot();
        return path;
    }

    exchange::ImportResult Import(const std::string &path, ImportOptions options = {})
    {
        return exchange::ImportXfl(path, options, Callbacks());
    }

    static void Patch(const std::string &path, std::size_t at, std::uint32_t value)
    {
        // PutInt32 takes a signed value, so 0xFFFFFFFF goes in as -1 and the same 32 bits land in
        // the file. The four bytes are replaced in place and the file keeps its size, so exactly
        // one field is wrong afterwards.
        std::uint8_t b[4];
        binio::PutInt32(b, 0, static_cast<std::int32_t>(value));
        binio::PatchFile(path, static_cast<std::int64_t>(at), b);
    }

    static void Compress(const std::string &from, const std::string &to)
    {
        const auto raw = *binio::ReadFile(from);
        // compressBound gives the worst-case size, so compress2 has room whatever the input. It
        // then sets size to the number of bytes really written, and resize drops the unused tail,
        // which would otherwise end up in the file.
        uLongf size = compressBound(raw.size());
        binio::Bytes out(size);
        ASSERT_EQ(compress2(out.data(), &size, raw.data(), raw.size(), 9), Z_OK);
        out.resize(size);
        binio::WriteNewFile(to, out);
    }

    // The refusal left nothing behind: no word file, no word, no file in the data root.
    void ExpectNothingCreated(const std::set<std::string> &before)
    {
        // before has to be a listing of the import root taken after the switch. Comparing the
        // files as well as the ids also catches leftovers that no word or word file refers to,
        // such as temporary files.
        EXPECT_TRUE(ListIds(CurrentStore()).empty());
        EXPECT_TRUE(WordIds(CurrentStore()).empty());
        EXPECT_EQ(FilesUnder(importRoot.withSlash()), before);
    }
};

// Each case spoils one field of a good file and expects one and the same message and an untouched
// root. The three words are exported with recordings, so that there are table entries and blobs
// for the later cases to damage.
TEST_F(XflImportTest, DamagedFilesAreRefusedBeforeAnythingIsCreated)
{
    const std::string good = MakeXfl({u"eins", u"zwei", u"drei"}, true);
    const auto size = binio::ReadFile(good)->size();
    const std::size_t table = SoundTableOffset(3);
    struct Case {
        const char *what;
        std::size_t at;
        std::uint32_t value;
    };
    // With a size of 10000, a table offset of 10000 points right behind the last byte, and 9998
    // leaves only two of the four bytes of the length field inside the file. The last case takes
    // the table entry at table + 16 from the good file and patches the place it points to, the
    // blob's length, with 1073741824, which is still positive as a signed number.
    const std::vector<Case> cases = {
        {"FileLength one byte short", 0, static_cast<std::uint32_t>(size - 1)},
        {"FileLength one byte long", 0, static_cast<std::uint32_t>(size + 1)},
        {"unknown sound mode", 4, 3},
        {"more records than the file holds", 296, 1000},
        {"a record count that overflows 32 bits", 296, 0xFFFFFFFFu},
        {"a table offset past the end", table + 8, static_cast<std::uint32_t>(size)},
        {"a table offset whose length field is cut", table + 4, static_cast<std::uint32_t>(size - 2)},
        {"a blob length past the end",
         static_cast<std::size_t>(binio::GetInt32(*binio::ReadFile(good), static_cast<std::size_t>(table + 16))),
         1u << 30},
    };
    const auto before = FilesUnder(importRoot.withSlash());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bad = Scratch("bad.xfl");
        // Every case starts from a new copy of the good file; otherwise the damage of an earlier
        // case could cause the refusal that a later one is credited with.
        std::filesystem::copy_file(good, bad, std::filesystem::copy_options::overwrite_existing);
        Patch(bad, c.at, c.value);
        report.messages.clear();
        EXPECT_FALSE(Import(bad).imported);
        EXPECT_EQ(report.messages, std::vector<std::string> {exchange::CorruptedXflMessage});
        ExpectNothingCreated(before);
    }
    // A file too short for a header.
    binio::WriteNewFile(Scratch("short.xfl"), binio::Bytes(10));
    report.messages.clear();
    EXPECT_FALSE(Import(Scratch("short.xfl")).imported);
    EXPECT_EQ(report.messages, std::vector<std::string> {exchange::CorruptedXflMessage});
    ExpectNothingCreated(before);
}

// A file that cannot be opened gets a message with its path and the reason, while damaged content
// gets a fixed text. Opening a FIFO for reading normally waits for a writer, so an import that
// opened one without checking its type first would hang this test instead of failing it.
TEST_F(XflImportTest, AFileThatCannotBeOpenedIsNamed)
{
    SwitchToFreshRoot();
    // Neither read whole nor waited on: a link to an endless device, FIFOs that no one writes.
    std::filesystem::create_symlink("/dev/zero", Scratch("zero.xfz"));
    ASSERT_EQ(mkfifo(Scratch("fifo.xfz").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(Scratch("fifo.xfl").c_str(), 0600), 0);
    const auto before = FilesUnder(importRoot.withSlash());
    struct Case {
        const char *name, *why;
    };
    for (const Case c : {Case {"missing.xfl", "No such file"}, Case {"missing.xfz", "No such file"},
                         Case {"zero.xfz", "not a regular file"}, Case {"fifo.xfz", "not a regular file"},
                         Case {"fifo.xfl", "not a regular file"}}) {
        SCOPED_TRACE(c.name);
        report.messages.clear();
        EXPECT_FALSE(Import(Scratch(c.name)).imported);
        ASSERT_EQ(report.messages.size(), 1u);
        // Only the path and the reason are looked for, so the wording around them may change. "No
        // such file" is the beginning of the system's own text for a missing file.
        EXPECT_NE(report.messages[0].find(Scratch(c.name)), std::string::npos);
        EXPECT_NE(report.messages[0].find(c.why), std::string::npos);
        ExpectNothingCreated(before);
    }
}

TEST_F(XflImportTest, ImportsWordsRecordingsAndSettings)
{
    const std::string path = MakeXfl({u"eins", u"zwei", u"drei"}, true);
    ImportOptions options;
    // Fewer than the three words, so the learning list must stop at 2 instead of taking in the
    // whole file: WindowSize and WindowCount come out as 2, MemberCount as 3.
    options.initialWindowSize = 2;
    const auto result = Import(path, options);
    ASSERT_TRUE(result.imported);
    EXPECT_EQ(result.created, 3u);
    EXPECT_EQ(ListIds(CurrentStore()), std::vector<std::int32_t> {result.listId});
    const ListHeader h = Header(result.listId);
    EXPECT_EQ(h.Name(), u"Quelle");
    EXPECT_EQ(h.MemberCount, 3);
    EXPECT_EQ(h.WindowSize, 2);
    EXPECT_EQ(h.WindowCount, 2);
    for (const std::int32_t id : ReadListMembers(CurrentStore(), result.listId)) {
        const WordRecord r = ReadWord(CurrentStore(), id);
        // ListCount says how many word files hold the word, here just the new one. A value carried
        // over unchanged from another store would only be right by chance.
        EXPECT_EQ(r.ListCount, 1);
        EXPECT_EQ(r.AskedCount[1], 4);  // scores travel unless zeroed
        EXPECT_EQ(sound::ReadSoundFile(RecordingPath(CurrentStore(), id, false))->size(), 64u);
        EXPECT_FALSE(binio::FileExists(RecordingPath(CurrentStore(), id, true)));  // blob N = 0: no file
    }
    // Progress is a title and a count. The last one reported must stand at 3, the number of words,
    // and the progress display must have been ended at least once.
    EXPECT_EQ(report.progress.back(), (std::pair<std::string, int> {exchange::ImportingXflTitle, 3}));
    EXPECT_GE(report.ended, 1);
}

// All 20 entries of the three arrays must be zero while the description survives, so zeroing has
// to stay within the score blocks. The test before this one covers the opposite case, where
// AskedCount[1] arrives as 4.
TEST_F(XflImportTest, ZeroScoresClearsTheThreeScoreBlocks)
{
    const std::string path = MakeXfl({u"eins"}, false);
    ImportOptions options;
    options.zeroScores = true;
    const auto result = Import(path, options);
    const WordRecord r = ReadWord(CurrentStore(), ReadListMembers(CurrentStore(), result.listId).front());
    EXPECT_EQ(r.AskedCount, (std::array<std::int32_t, 20> {}));
    EXPECT_EQ(r.CorrectCount, (std::array<std::int32_t, 20> {}));
    EXPECT_EQ(r.ExerciseDone, (std::array<std::int32_t, 20> {}));
    EXPECT_EQ(r.DescriptionText(), u"desc");
}

// A length field is not taken at its word: 5000 for "eins" comes out as 4, the length of the text
// itself, and not as 200, the size of its field. A negative length gives an empty text, so
// MeaningLength becomes 0 although the characters are still in the file.
TEST_F(XflImportTest, TextsLongerThanTheirFieldAreCutToIt)
{
    const std::string path = MakeXfl({u"eins"}, false);
    // The numbers added to record below are byte positions counted from the start of the first
    // record.
    const std::size_t record = exchange::xfl::RecordOffset(0);
    Patch(path, record + 20, 5000);                             // WordLength: past its 200 units
    Patch(path, record + 424, static_cast<std::uint32_t>(-3));  // MeaningLength: negative
    Patch(path, record + 1236, 100);                            // DescriptionLength: one past its field
    const auto result = Import(path);
    ASSERT_TRUE(result.imported);
    const WordRecord r = ReadWord(CurrentStore(), ReadListMembers(CurrentStore(), result.listId).front());
    EXPECT_EQ(r.WordText(), u"eins");
    EXPECT_EQ(r.WordLength, 4);
    EXPECT_EQ(r.MeaningLength, 0);
    EXPECT_EQ(r.DescriptionText(), u"desc");
    EXPECT_EQ(r.DescriptionLength, 4);
    // Each problem found becomes a failure of its own. The corrected lengths therefore have to
    // satisfy the store's rules too, not just the expectations above.
    for (const auto &p : CheckStore(importRoot.withSlash(), CheckDepth::Thorough)) ADD_FAILURE() << p.Line();
}

// The third word repeats the first and the store is empty, so a count of 2 shows that words
// accepted earlier in the same import are compared as well. In the second import all three records
// match installed words: duplicates is 3, with "eins" counted twice although the store holds it
// once.
TEST_F(XflImportTest, WordDuplicatesIncludeWordsOfTheSameImport)
{
    const std::string path = MakeXfl({u"eins", u"zwei", u"eins"}, false);
    ImportOptions options;
    options.duplicateMode = exchange::ExcludeWordDuplicates;
    EXPECT_EQ(Import(path, options).created, 2u);
    // A second import of the same file finds only duplicates: it says so and makes no word file.
    const auto files = FilesUnder(importRoot.withSlash());
    report.messages.clear();
    const auto again = Import(path, options);
    EXPECT_FALSE(again.imported);
    EXPECT_EQ(again.duplicates, 3u);
    EXPECT_EQ(report.messages, std::vector<std::string> {exchange::OnlyDuplicatesMessage(path, 3)});
    EXPECT_EQ(ListIds(CurrentStore()).size(), 1u);
    EXPECT_EQ(FilesUnder(importRoot.withSlash()), files);
}

TEST_F(XflImportTest, AllFieldDuplicatesCompareTheFourTexts)
{
    // Same word, different example meaning: not a duplicate in mode 2, a duplicate in mode 1.
    const auto [list, n] = CreateList(CurrentStore(), u"Quelle", 0, 0, 0);
    MakeWord(list, u"Bank", u"bench", u"Die Bank");
    ListHeader h;
    ReadListHeader(CurrentStore(), list, h);
    ASSERT_TRUE(exchange::WriteXfl(false, Scratch("bank.xfl"), h, list, Callbacks()));
    SwitchToFreshRoot();
    const auto [other, m] = CreateList(CurrentStore(), u"Da", 0, 0, 0);
    const std::int32_t installed = MakeWord(other, u"Bank", u"bench", u"Die Bank");
    WordRecord r = ReadWord(CurrentStore(), installed);
    // Word, meaning and example still equal those in the exported file. This one text is the only
    // thing that can make the all-field test tell the two apart.
    r.SetExampleMeaning(u"something else");
    WriteWord(CurrentStore(), r, installed);

    ImportOptions options;
    options.duplicateMode = exchange::ExcludeAllFieldDuplicates;
    EXPECT_EQ(Import(Scratch("bank.xfl"), options).created, 1u);
    options.duplicateMode = exchange::ExcludeWordDuplicates;
    EXPECT_EQ(Import(Scratch("bank.xfl"), options).created, 0u);
    // Now an identical word is installed (the first import made it): mode 2 skips it too.
    options.duplicateMode = exchange::ExcludeAllFieldDuplicates;
    EXPECT_EQ(Import(Scratch("bank.xfl"), options).created, 0u);
}

// Adoption works on records that the duplicate test has already turned away. In the second import
// all three are duplicates, so nothing is created; "zwei" is installed but held by no word file,
// so it is counted as adopted too, and the new word file gets the existing id instead of a copy.
TEST_F(XflImportTest, ImportingTwiceWithAdoptionTakesInTheOrphans)
{
    const std::string path = MakeXfl({u"eins", u"zwei", u"drei"}, false);
    ImportOptions options;
    options.duplicateMode = exchange::ExcludeWordDuplicates;
    options.adoptOrphans = true;
    options.initialWindowSize = 10;
    const auto first = Import(path, options);
    const auto words = ReadListMembers(CurrentStore(), first.listId);
    // Remove "zwei" from every word file: it becomes an orphan.
    RemoveWordFromList(CurrentStore(), first.listId, words[1]);
    // Taking the word out of the member list and lowering its ListCount are separate steps.
    // Without this one the record would still claim a word file that no longer holds it.
    AdjustListCount(CurrentStore(), words[1], -1);
    // Two members are left, so the learning list is brought down to 2 to match.
    SetWindowSize(CurrentStore(), first.listId, 2);

    const auto second = Import(path, options);
    EXPECT_EQ(second.created, 0u);
    EXPECT_EQ(second.duplicates, 3u);
    EXPECT_EQ(second.adopted, 1u);
    EXPECT_EQ(ReadListMembers(CurrentStore(), second.listId), std::vector<std::int32_t> {words[1]});
    EXPECT_EQ(ReadWord(CurrentStore(), words[1]).ListCount, 1);
    // The adopted word counts for the learning-list size: there is something to drill.
    EXPECT_EQ(Header(second.listId).WindowSize, 1);
    // Ten were asked for, but the single member limits both the size and the count to 1.
    EXPECT_EQ(Header(second.listId).WindowCount, 1);
}

TEST_F(XflImportTest, ARecordingThatCannotBeUsedClearsItsFlagAndIsCounted)
{
    // The first word says it has a recording but carries an empty blob; the second has one.
    const auto [list, n] = CreateList(CurrentStore(), u"Quelle", 0, 0, 0);
    const std::int32_t promised = MakeWord(list, u"eins", u"one");
    WordRecord r = ReadWord(CurrentStore(), promised);
    // Both flags are set without saving any recording, so the export has nothing to put into the
    // two blobs.
    r.HasSound = 1;
    r.HasExampleSound = 1;
    WriteWord(CurrentStore(), r, promised);
    MakeWord(list, u"zwei", u"two", u"", 64);
    ListHeader h;
    ReadListHeader(CurrentStore(), list, h);
    ASSERT_TRUE(exchange::WriteXfl(true, Scratch("promise.xfl"), h, list, Callbacks()));
    SwitchToFreshRoot();
    const auto result = Import(Scratch("promise.xfl"));
    ASSERT_TRUE(result.imported);
    EXPECT_EQ(result.recordings, 1u);
    // Recordings are counted here, not words: the first word promised one for the word and one for
    // the example, which makes two from a single record.
    EXPECT_EQ(result.unusable, 2u);
    const auto members = ReadListMembers(CurrentStore(), result.listId);
    EXPECT_EQ(ReadWord(CurrentStore(), members[0]).HasSound, 0);
    EXPECT_EQ(ReadWord(CurrentStore(), members[0]).HasExampleSound, 0);
    EXPECT_EQ(ReadWord(CurrentStore(), members[1]).HasSound, 1);
    EXPECT_NE(exchange::ImportSummary("promise.xfl", result).find("1 recording installed, 2 could not be used"),
              std::string::npos);
}

TEST_F(XflImportTest, DemonstrationImportUsesALearningListOfTen)
{
    std::vector<std::u16string> words;
    // Twelve words, "wa" to "wl", are more than ten, so a size of 10 can only come from the
    // import's own limit and not from the length of the file.
    for (int i = 0; i < 12; ++i) words.push_back(u"w" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    const std::string path = MakeXfl(words, false);
    // This has to follow MakeXfl, which has just made another root the current store.
    ASSERT_TRUE(LoadOptions(CurrentStore()));
    const auto result = exchange::ImportWordFileDirect(path, Callbacks());
    EXPECT_EQ(Header(result.listId).WindowSize, 10);
    // A missing file shows only in the result. Unlike ImportXfl, this call must not report a
    // message for it, which the next check confirms.
    EXPECT_FALSE(exchange::ImportWordFileDirect(Scratch("absent.xfl"), Callbacks()).imported);
    EXPECT_TRUE(report.messages.empty());
}

TEST_F(XflImportTest, XfzIsInflatedOutOfSightAndLeavesTheFoldersAlone)
{
    const std::string xfl = MakeXfl({u"eins", u"zwei"}, true, "words.xfl");
    // Both files share a folder and a base name, so an import that inflated words.xfz next to
    // itself under its natural name would overwrite words.xfl.
    const std::string xfz = Scratch("words.xfz");
    Compress(xfl, xfz);
    // The learner's own words.xfl beside it must survive the import of words.xfz.
    binio::WriteNewFile(xfl, std::vector<std::uint8_t> {1, 2, 3});
    // Taken after words.xfl has been replaced. An unchanged listing does not show that the
    // contents are unchanged, so the three bytes are compared separately.
    const auto folderBefore = FilesUnder(scratch.withSlash());

    const auto result = Import(xfz);
    ASSERT_TRUE(result.imported);
    EXPECT_EQ(result.created, 2u);
    EXPECT_EQ(*binio::ReadFile(xfl), (std::vector<std::uint8_t> {1, 2, 3}));
    EXPECT_EQ(FilesUnder(scratch.withSlash()), folderBefore);
    for (const auto &file : FilesUnder(importRoot.withSlash()))
        EXPECT_EQ(file.find("inflating"), std::string::npos) << file;
    EXPECT_EQ(
        sound::ReadSoundFile(RecordingPath(CurrentStore(), ReadListMembers(CurrentStore(), result.listId)[1], false))
            ->size(),
        64u);
}

TEST_F(XflImportTest, XfzBeyondAHundredTimesItsSizeOrDamagedIsRefused)
{
    SwitchToFreshRoot();
    const auto before = FilesUnder(importRoot.withSlash());
    // A valid-looking XFL padded with zeros compresses far below a hundredth of its size.
    binio::Bytes bomb(2'000'000);
    binio::PutInt32(bomb, 0, static_cast<std::int32_t>(bomb.size()));
    binio::WriteNewFile(Scratch("bomb.xfl"), bomb);
    Compress(Scratch("bomb.xfl"), Scratch("bomb.xfz"));
    // Guards the test itself: the compressed file has to be below 20000 bytes for the 2000000 it
    // inflates to, or the limit would not be exceeded and a refusal would prove nothing.
    ASSERT_LT(binio::ReadFile(Scratch("bomb.xfz"))->size() * 100, bomb.size());
    binio::WriteNewFile(Scratch("damaged.xfz"), std::vector<std::uint8_t> {0x78, 0x9c, 1, 2, 3, 4});
    for (const std::string name : {"bomb.xfz", "damaged.xfz"}) {
        SCOPED_TRACE(name);
        report.messages.clear();
        EXPECT_FALSE(Import(Scratch(name)).imported);
        EXPECT_EQ(report.messages, std::vector<std::string> {exchange::CorruptedXfzMessage});
        ExpectNothingCreated(before);
    }
}

TEST_F(XflImportTest, ASingleRecordSharesItsLast44BytesWithTheSoundTable)
{
    const std::string path = MakeXfl({u"eins"}, true);
    const auto file = *binio::ReadFile(path);
    const auto result = Import(path);
    // The record file is read raw, not through ReadWord, because the comparison is about the exact
    // bytes stored.
    const auto record =
        *binio::ReadFile(WordRecordPath(CurrentStore(), ReadListMembers(CurrentStore(), result.listId).front()));
    // Bytes 2588 to 2631 of the file must turn up unchanged as the end of the stored record. The
    // overlap must not be blanked or refused, and the word's text still has to read correctly.
    EXPECT_TRUE(std::equal(record.end() - 44, record.end(), file.begin() + 2588));
    EXPECT_EQ(ReadWord(CurrentStore(), ReadListMembers(CurrentStore(), result.listId).front()).WordText(), u"eins");
}

TEST_F(XflImportTest, ADataFolderThatRefusesTheRegistryKeepsNothing)
{
    const std::string path = MakeXfl({u"eins", u"zwei"}, true);
    // The word registry cannot be replaced: a folder with something in it stands in its place.
    binio::RemoveFile(WordRegistryPath(CurrentStore()));
    std::filesystem::create_directories(WordRegistryPath(CurrentStore()) + "/blocked");
    const auto result = Import(path);
    EXPECT_FALSE(result.imported);
    // One message: the file and the reason, then that nothing was imported.
    ASSERT_EQ(report.messages.size(), 1u);
    EXPECT_NE(report.messages[0].find(WordRegistryPath(CurrentStore()) + ": Is a directory"), std::string::npos)
        << report.messages[0];
    // The specific reason comes first and the general sentence last, joined in one message.
    EXPECT_TRUE(report.messages[0].ends_with(exchange::SaveFailedMessage)) << report.messages[0];
    EXPECT_TRUE(ListIds(CurrentStore()).empty());
    // The files of word 1 are looked for by path, since the registry that would list the words is
    // blocked. A record or recording found here would belong to an import that was reported as
    // failed.
    EXPECT_FALSE(binio::FileExists(WordRecordPath(CurrentStore(), 1)));
    EXPECT_FALSE(binio::FileExists(RecordingPath(CurrentStore(), 1, false)));
}

TEST_F(XflImportTest, MutatedFilesNeitherCrashNorBreakTheStore)
{
    const std::string good = MakeXfl({u"eins", u"zwei", u"drei", u"vier"}, true);
    // Mutated records keep the text lengths they carry; only the store's rules are checked here.
    checkRecordsAtEnd = false;
    const auto original = *binio::ReadFile(good);
    std::uint32_t seed = 12345;
    // The seed is fixed, so each run makes the same 200 files and a failure can be repeated. The
    // unsigned arithmetic wraps at 32 bits by definition.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 200; ++round) {
        auto bytes = original;
        // A few bytes changed anywhere, or the file cut short; FileLength kept right so the deeper
        // checks are reached.
        if (round % 10 == 9) bytes.resize(next() % bytes.size());
        // Of each number drawn for a value, bits 16 to 23 are used, because the low bits of such a
        // generator repeat in short cycles. The emptiness test is needed as a cut may leave 0
        // bytes, and the remainder by zero would be undefined.
        for (int k = 0; k < 4; ++k)
            if (!bytes.empty()) bytes[next() % bytes.size()] = static_cast<std::uint8_t>(next() >> 16);
        // Every third round keeps whatever length field it has, so the size check is exercised
        // too. PutInt32 writes four bytes, hence the minimum size.
        if (bytes.size() >= 4 && round % 3 != 0) binio::PutInt32(bytes, 0, static_cast<std::int32_t>(bytes.size()));
        binio::WriteNewFile(Scratch("mutated.xfl"), bytes);
        // The result is ignored because either answer is allowed: some mutations leave a file that
        // can be imported. What gets in piles up in one store, which is checked once after the
        // last round.
        Import(Scratch("mutated.xfl"));
    }
    for (const auto &p : VerifyStore(importRoot.withSlash())) ADD_FAILURE() << p;
}

TEST_F(XflImportTest, KilledImportsLeaveASoundStoreWithOrWithoutTheWordFile)
{
    std::vector<std::u16string> words;
    // Each word ends in a different character, from 0x100 up, so the duplicate test drops none of
    // them and a complete import has exactly 300 members.
    for (int i = 0; i < 300; ++i) words.push_back(u"w" + std::u16string(1, static_cast<char16_t>(0x100 + i)));
    const std::string path = MakeXfl(words, true);
    const std::int32_t installed = MakeWord(-1, u"alt", u"old");  // an orphan from before
    const auto installedBefore = *binio::ReadFile(WordRecordPath(CurrentStore(), installed));
    ImportOptions options;
    options.duplicateMode = exchange::ExcludeWordDuplicates;
    options.initialWindowSize = 5;

    // How long a whole import takes here; the kills spread over that time and a little past it.
    const auto startImport = [&] {
        const pid_t child = fork();
        if (child == 0) {
            // The child gets empty callbacks, as anything it recorded would stay in its own copy
            // of the memory. It leaves with _exit so that it runs neither the rest of the test nor
            // the parent's exit handlers.
            exchange::ImportXfl(path, options, {});
            _exit(0);
        }
        return child;
    };
    const auto t0 = std::chrono::steady_clock::now();
    int status = 0;
    waitpid(startImport(), &status, 0);
    const auto whole =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count();
    DeleteList(CurrentStore(), 0, false, {});

    int with = 0, without = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const pid_t child = startImport();
        ASSERT_GE(child, 0);
        // whole is in microseconds, as usleep expects. If it is 50000, the kills come after 0,
        // 5000, 10000 and so on up to 55000.
        usleep(static_cast<useconds_t>(whole * attempt / 10));
        kill(child, SIGKILL);
        // The child must be gone before the store is touched, or both processes could write to it.
        // If it had already finished, it stays a zombie until this call, so the kill cannot hit
        // another process.
        waitpid(child, &status, 0);

        // The interrupted batch is dealt with first, since that may change the registry files;
        // only then are the registries read again, replacing what this process still holds from
        // before the child ran.
        FinishInterruptedBatch(CurrentStore());
        LoadWordRegistry(CurrentStore());
        LoadListRegistry(CurrentStore());
        for (const auto &p : VerifyStore(importRoot.withSlash())) ADD_FAILURE() << "attempt " << attempt << ": " << p;
        EXPECT_EQ(*binio::ReadFile(WordRecordPath(CurrentStore(), installed)), installedBefore);
        (ListIds(CurrentStore()).empty() ? without : with) += 1;
        if (!ListIds(CurrentStore()).empty()) {
            // All or nothing: if a word file exists, it has all 300 members, wherever the kill
            // fell.
            EXPECT_EQ(ReadListMembers(CurrentStore(), ListIds(CurrentStore()).back()).size(), 300u);
            DeleteList(CurrentStore(), 0, false, {});  // start the next attempt from the same store
        }
    }
    // The split depends on timing, so it is noted in the test report and not asserted.
    RecordProperty("with", with);
    RecordProperty("without", without);
}

}  // namespace
