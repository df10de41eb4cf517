// A damaged data folder: the start names the damage instead of loading it, nothing on disk is
// deleted, check names each damaged file, and the repair leaves a sound store with every word
// it could read.
#include "binary_io.h"
#include "store.h"
#include "store_check.h"
#include "store_fixture.h"
#include "store_start.h"

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Takes a sound folder, damages it in one way per table entry and follows it through start, check,
// repair and a second start. The parameterised test builds the same two word files each time,
// notes the word texts and file names, and compares them with what is left at each stage. The
// order matters: the first start must meet the damage before the repair mends it, and must be over
// before the repair runs. A separate test starts one folder twice to show that a second holder is
// refused.
struct DamageCase {
    const char *name;
    // The root comes with its closing slash, so paths are made by appending to it.
    std::function<void(const std::string &root)> damage;
    const char *file;  // the file check names
    // False only for the overlong record, which the start accepts although the check still names
    // it.
    bool startRefuses;
};

// Can also lengthen a file: resize_file fills the added bytes with zeros, which is how the
// 2400-byte record is made.
void Cut(const std::string &path, std::uintmax_t size)
{
    fs::resize_file(path, size);
}
void PutInt(const std::string &path, std::int64_t offset, std::int32_t value)
{
    std::array<std::uint8_t, 4> b {};
    binio::PutInt32(b, 0, value);
    binio::PatchFile(path, offset, b);
}

// A registry holds its last id at byte 0, the count at 4 and the ids from 8. A cut at 14 therefore
// leaves one id and half of the next, a cut at 5 ends inside the count, and the garbled cases
// overwrite the first word id and the list count.
const DamageCase Cases[] = {
    {"word registry missing", [](const std::string &r) { fs::remove(r + "data/words.vff"); }, "data/words.vff", true},
    {"word registry empty", [](const std::string &r) { Cut(r + "data/words.vff", 0); }, "data/words.vff", true},
    {"word registry truncated", [](const std::string &r) { Cut(r + "data/words.vff", 14); }, "data/words.vff", true},
    {"word registry garbled", [](const std::string &r) { PutInt(r + "data/words.vff", 8, 7777); }, "data/words.vff",
     true},
    {"list registry missing", [](const std::string &r) { fs::remove(r + "data/lists.vff"); }, "data/lists.vff", true},
    {"list registry empty", [](const std::string &r) { Cut(r + "data/lists.vff", 0); }, "data/lists.vff", true},
    {"list registry truncated", [](const std::string &r) { Cut(r + "data/lists.vff", 5); }, "data/lists.vff", true},
    {"list registry garbled", [](const std::string &r) { PutInt(r + "data/lists.vff", 4, 300000); }, "data/lists.vff",
     true},
    // Cut after its texts: kept, the missing tail taken from a new record.
    {"record truncated", [](const std::string &r) { Cut(r + "data/2.vfw", 1000); }, "data/2.vfw", true},
    {"record cut inside its meaning", [](const std::string &r) { Cut(r + "data/2.vfw", 500); }, "data/2.vfw", true},
    {"record longer than a record", [](const std::string &r) { Cut(r + "data/2.vfw", 2400); }, "data/2.vfw", false},
    {"word file counts more members than it holds", [](const std::string &r) { PutInt(r + "data/1.vfl", 412, 50); },
     "data/1.vfl", true},
    {"word file name garbled",
     [](const std::string &r) { binio::PatchFile(r + "data/1.vfl", 0, std::vector<std::uint8_t>(64, 0xA5)); },
     "data/1.vfl", true},
    {"word file name zeroed",
     [](const std::string &r) { binio::PatchFile(r + "data/2.vfl", 0, std::vector<std::uint8_t>(64, 0)); },
     "data/2.vfl", true},
    {"word file header cut", [](const std::string &r) { Cut(r + "data/2.vfl", 300); }, "data/2.vfl", true},
    {"member names a missing record",
     [](const std::string &r) {
         // Word file 1 has four members, so this is the place just after the last one; the id 999
         // has no record. Raising the count to 5 makes it a member.
         PutInt(r + "data/1.vfl", 416 + 4 * 4, 999);
         PutInt(r + "data/1.vfl", 412, 5);
     },
     "data/1.vfl", true},
};

// Through StoreTest each case gets its own folder, and TearDown runs VerifyStore once more on the
// repaired store. Tests written with TEST_F on this class have no parameter and must not call
// GetParam.
class StoreRepairTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

std::vector<std::string> FilesUnder(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // The order of directory_iterator is unspecified; sorting lets two listings be compared
    // directly.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_P(StoreRepairTest, CheckNamesItAndRepairKeepsEveryReadableWord)
{
    const DamageCase c = GetParam();
    // Word file 1: words 1-4, size 2; word file 2: words 5-7 and the shared word 1; two recordings.
    const auto [a, wa] = MakeList(4, 2, u"A");
    const auto [b, wb] = MakeList(3, 1, u"B");
    AddWordToList(CurrentStore(), b, wa[0]);
    // Word 1 is now in two word files, and the check of the sound folder below needs its count to
    // say so.
    AdjustListCount(CurrentStore(), wa[0], 1);
    GraduateWord(CurrentStore(), a, wa[1]);
    for (const std::int32_t w : {wa[0], wb[0]})
        binio::WriteNewFile(RecordingPath(CurrentStore(), w, false), binio::Bytes {2, 0, 0, 0, 1, 2});
    // A killed import's journal naming a registered word: it is not the journal's to remove.
    binio::WriteNewFile(Root() + "data/batch.journal", binio::Bytes {1, 0, 0, 0});
    // AddWord sets HasSound for all seven words, but only 1 and 5 have a recording. This depth
    // does not report that, so the folder passes as sound.
    ASSERT_TRUE(CheckStore(Root(), CheckDepth::Rules).empty());
    std::vector<std::u16string> texts;
    // Read before the damage, as the texts to compare with after the repair; id 1 is at index 0.
    for (std::int32_t id = 1; id <= 7; ++id) texts.push_back(ReadWord(CurrentStore(), id).WordText());

    c.damage(Root());
    // Listed after the damage, so that a file the damage itself removed is not blamed on the
    // start.
    const auto recordsBefore = FilesUnder(Root() + "data");
    const auto soundsBefore = FilesUnder(Root() + "snd");
    {
        // The inner scope lets go of the folder before the check and the repair; while one start
        // is held, another gets InUse.
        const StoreStart start = StartStore(CurrentStore(), Root());
        EXPECT_EQ(start.result == StartResult::Damaged, c.startRefuses);
        if (c.startRefuses) {
            EXPECT_NE(start.message.find(Root() + c.file), std::string::npos) << start.message;
            EXPECT_NE(start.message.find("check --repair"), std::string::npos);
        }
    }
    // Nothing was deleted on the way.
    for (const auto &f : recordsBefore)
        if (f.ends_with(".vfw") || f.ends_with(".vfl")) EXPECT_TRUE(fs::exists(Root() + "data/" + f)) << f;
    EXPECT_EQ(FilesUnder(Root() + "snd"), soundsBefore);

    const auto problems = CheckStore(Root());
    EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const StoreProblem &p) { return p.file == c.file; }))
        << c.file;

    const auto changes = RepairStore(Root());
    EXPECT_FALSE(changes.empty());
    for (const auto &p : CheckStore(Root())) ADD_FAILURE() << "after repair: " << p.Line();
    const StoreStart again = StartStore(CurrentStore(), Root());
    ASSERT_EQ(again.result, StartResult::Ready) << again.message;
    Wrote(LoadStore(CurrentStore()));
    // Every record that could be read is still a word; one that could not is kept in damaged/.
    for (std::int32_t id = 1; id <= 7; ++id) {
        // The one case that costs a word: a cut at 500 bytes falls inside the texts, while the cut
        // at 1000 comes after them. The std::string is needed because comparing two char pointers
        // would compare addresses.
        const bool readable = !(std::string(c.name) == "record cut inside its meaning" && id == 2);
        // A count of exactly 1 also rules out a word registered twice by the repair.
        EXPECT_EQ(std::count(WordIds(CurrentStore()).begin(), WordIds(CurrentStore()).end(), id), readable ? 1 : 0)
            << id;
        if (readable) {
            EXPECT_EQ(ReadWord(CurrentStore(), id).WordText(), texts[static_cast<std::size_t>(id - 1)]) << id;
            continue;
        }
        EXPECT_TRUE(fs::exists(Root() + "damaged/2.vfw"));
        // The word sent away is named in the lines for the record and for its word file.
        const std::string name = "word 2 \"" + ToUtf8(texts[1]) + "\"";
        EXPECT_EQ(std::count_if(changes.begin(), changes.end(),
                                [&](const std::string &l) { return l.find(name) != std::string::npos; }),
                  2)
            << ::testing::PrintToString(changes);
    }
    // Both words were created with HasSound 1. Word 1 has its recording and keeps the flag, while
    // the 0 of word 3 shows that the flag was brought into line with the disk.
    EXPECT_EQ(ReadWord(CurrentStore(), wa[0]).HasSound, 1);
    EXPECT_EQ(ReadWord(CurrentStore(), wa[2]).HasSound, 0);  // no recording on disk
}

INSTANTIATE_TEST_SUITE_P(DamagedFolders, StoreRepairTest, ::testing::ValuesIn(Cases), [](const auto &info) {
    std::string n = info.param.name;
    // Test names may hold only letters, digits and underscores, and must differ within the suite:
    // two cases that differ only in punctuation would clash. The cast is needed because isalnum is
    // undefined for negative char values.
    for (char &ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(StoreRepairTest, ASecondWriterIsTurnedAwayAndChangesNothing)
{
    // Has to stay alive to the end of the test, since it is what keeps the folder in use for the
    // second start.
    const StoreStart first = StartStore(CurrentStore(), Root());
    ASSERT_EQ(first.result, StartResult::Ready);
    const auto before = FilesUnder(Root() + "data");
    const StoreStart second = StartStore(CurrentStore(), Root());
    EXPECT_EQ(second.result, StartResult::InUse);
    EXPECT_EQ(second.message, "The data folder " + Root() + " is in use by another Vokabo program.");
    EXPECT_EQ(FilesUnder(Root() + "data"), before);
}

}  // namespace
