// The exercise option files, the flash-card profiles and damaged files.
#include "binary_io.h"
#include "exercise_options.h"
#include "profiles.h"
#include "registry_file.h"
#include "store.h"
#include "store_fixture.h"

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using SmallFilesTest = StoreTest;

// Checks how the small files of a data folder read back when whole, missing, cut short or holding
// values out of range. Most tests take the same path: the fixture prepares a fresh folder, the
// test writes, cuts or removes a file directly on disk, and the ordinary read functions are then
// called on it. Offsets and sizes are spelled out as numbers, so a change of layout fails here.
// Two tests leave the store broken on purpose and switch off the fixture's closing check through
// verifyAtEnd.
TEST_F(SmallFilesTest, MultichoiceOptionsRoundTripAndKeepOnMissingFile)
{
    const auto bytes = binio::ReadFile(MultichoiceOptionsPath(CurrentStore(), MultichoiceKind::MCE));
    ASSERT_TRUE(bytes);
    // Six little-endian 32-bit values, 1, 1, 1000, 0, 1, 1, where 1000 is 0x3e8 and so stored as
    // e8 03 00 00. The test has written nothing yet: the file comes from the preparation of the
    // folder.
    EXPECT_EQ(*bytes, (binio::Bytes {1, 0, 0, 0, 1, 0, 0, 0, 0xe8, 3, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));

    MultichoiceOptions o {1, 0, 300, 4, 0, 1};
    WriteMultichoiceOptions(CurrentStore(), MultichoiceKind::LIS, o);
    MultichoiceOptions back;
    ReadMultichoiceOptions(CurrentStore(), MultichoiceKind::LIS, back);
    EXPECT_EQ(back, o);

    fs::remove(MultichoiceOptionsPath(CurrentStore(), MultichoiceKind::LIS));
    // The sevens show that a missing file leaves the caller's values untouched, neither zeroed nor
    // replaced by defaults.
    MultichoiceOptions kept {7, 7, 7, 7, 7, 7};
    ReadMultichoiceOptions(CurrentStore(), MultichoiceKind::LIS, kept);
    EXPECT_EQ(kept, (MultichoiceOptions {7, 7, 7, 7, 7, 7}));

    WriteExerciseOptionDefaults(CurrentStore());
    // Until this read, back still holds the values of the round trip above, so equality with the
    // defaults shows that the file was written again.
    ReadMultichoiceOptions(CurrentStore(), MultichoiceKind::LIS, back);
    EXPECT_EQ(back, MultichoiceOptions::Defaults());
}

TEST_F(SmallFilesTest, SpellingOptionsDefaultAndAreWrittenWhenMissing)
{
    WriteSpellingOptions(CurrentStore(), {0, 1});
    EXPECT_EQ(ReadSpellingOptions(CurrentStore()), (SpellingOptions {0, 1}));
    fs::remove(SpellingOptionsPath(CurrentStore()));
    // The first field was written as 0, so reading 1 shows a default and not the old value.
    EXPECT_EQ(ReadSpellingOptions(CurrentStore()), (SpellingOptions {1, 1}));
    // The read itself has put the file back: two 32-bit values, 8 bytes.
    EXPECT_EQ(fs::file_size(SpellingOptionsPath(CurrentStore())), 8u);
}

TEST_F(SmallFilesTest, DamagedSpellingOptionsReadAsDefaults)
{
    // Each field is judged by itself once 8 bytes are there: for 0 and 7 the 0 stays and the 7
    // becomes the default 1. With only 6 bytes both fields fall back, although the first four hold
    // a complete 0.
    const struct {
        binio::Bytes bytes;
        SpellingOptions read;
    } cases[] = {
        {{}, {1, 1}},
        {{0, 0, 0, 0, 0, 0}, {1, 1}},        // short
        {{0, 0, 0, 0, 7, 0, 0, 0}, {0, 1}},  // out of range
        {{0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0x80}, {1, 1}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 9, 9}, {0, 0}},  // longer: the first 8 bytes count
    };
    for (const auto &c : cases) {
        binio::WriteFileAtomic(SpellingOptionsPath(CurrentStore()), c.bytes);
        EXPECT_EQ(ReadSpellingOptions(CurrentStore()), c.read) << c.bytes.size();
    }
    // A folder in the file's place: the defaults, and nothing breaks.
    fs::remove(SpellingOptionsPath(CurrentStore()));
    fs::create_directory(SpellingOptionsPath(CurrentStore()));
    EXPECT_EQ(ReadSpellingOptions(CurrentStore()), (SpellingOptions {1, 1}));
    // The result is not asserted; what counts is that no exception leaves the call. The removal
    // after it accepts a file or an empty folder, but would throw on a folder with something left
    // inside.
    WriteSpellingOptions(CurrentStore(), {0, 0});
    fs::remove(SpellingOptionsPath(CurrentStore()));
}

TEST_F(SmallFilesTest, ReadyMadeProfiles)
{
    const auto profiles = LoadAllProfiles(CurrentStore());
    ASSERT_EQ(profiles.size(), 3u);
    EXPECT_EQ(profiles[0].Name(), u"Default");
    EXPECT_EQ(profiles[0].ElementCount, 3);
    // All six slots are stored; those past ElementCount, here the last three, are zero.
    EXPECT_EQ(profiles[0].ElementKinds, (std::array<std::int32_t, 6> {1, 3, 2, 0, 0, 0}));
    EXPECT_EQ(profiles[0].ElementDelays, (std::array<std::int32_t, 6> {1200, 1000, 1000, 0, 0, 0}));
    EXPECT_EQ(profiles[1].Name(), u"Just Words");
    EXPECT_EQ(profiles[1].ElementCount, 2);
    EXPECT_EQ(profiles[1].ElementDelays, (std::array<std::int32_t, 6> {700, 1500, 0, 0, 0, 0}));
    EXPECT_EQ(profiles[2].Name(), u"All at once");
    EXPECT_EQ(profiles[2].ElementKinds, (std::array<std::int32_t, 6> {1, 2, 3, 0, 0, 0}));

    // Bytes no field uses are zero; the name is NUL-terminated in its 80 bytes.
    const auto bytes = binio::ReadFile(ProfilePath(CurrentStore()));
    ASSERT_TRUE(bytes);
    // The file starts with a 4-byte count, followed by the records. The first name begins at byte
    // 4 in 2-byte units, so the terminator after the 7 letters of Default is at 4 + 14 = 18, and
    // ElementCount follows the 80 name bytes at 84.
    EXPECT_EQ(binio::GetInt32(*bytes, 0), 3);
    EXPECT_EQ(binio::GetUInt16(*bytes, 4 + 2 * 7), 0);
    EXPECT_EQ(binio::GetInt32(*bytes, 4 + 80), 3);

    CardProfile out;
    // The result tells whether another profile follows, not whether the load worked: of three
    // profiles, 0 and 1 give true and 2 gives false, yet out is filled with the last one.
    EXPECT_TRUE(LoadProfile(CurrentStore(), 0, out));
    EXPECT_TRUE(LoadProfile(CurrentStore(), 1, out));
    EXPECT_FALSE(LoadProfile(CurrentStore(), 2, out));
    EXPECT_EQ(out.Name(), u"All at once");
}

TEST_F(SmallFilesTest, SaveAndDeleteProfiles)
{
    CardProfile p;
    // The longest name that fits: 80 bytes are 40 UTF-16 units, one of them for the terminator.
    p.SetName(std::u16string(39, u'n'));
    p.ElementCount = 2;
    p.ElementKinds = {1, 2, 0, 0, 0, 0};
    p.ElementDelays = {100, 200, 300, 0, 0, 0};
    // Index -1 appends, so three profiles become four and the file grows to 4 + 4 * 132 = 532
    // bytes.
    SaveProfile(CurrentStore(), p, -1);
    EXPECT_EQ(fs::file_size(ProfilePath(CurrentStore())), 4u + 4 * 132);
    EXPECT_EQ(LoadAllProfiles(CurrentStore()).back(), p);
    EXPECT_EQ(LoadAllProfiles(CurrentStore()).back().Name().size(), 39u);

    // Overwriting in place keeps the size and the other records.
    const auto before = LoadAllProfiles(CurrentStore());
    CardProfile changed = before[1];
    changed.ElementDelays[0] = 999;
    SaveProfile(CurrentStore(), changed, 1);
    const auto after = LoadAllProfiles(CurrentStore());
    EXPECT_EQ(fs::file_size(ProfilePath(CurrentStore())), 4u + 4 * 132);
    EXPECT_EQ(after[1], changed);
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[3], before[3]);

    DeleteProfile(CurrentStore(), 1);  // a middle one: the later records move up
    const auto left = LoadAllProfiles(CurrentStore());
    ASSERT_EQ(left.size(), 3u);
    // This one moved from index 2 to 1 and the appended profile from 3 to 2, so the next call
    // removes the appended one and leaves 4 + 2 * 132 = 268 bytes.
    EXPECT_EQ(left[1].Name(), u"All at once");
    DeleteProfile(CurrentStore(), 2);  // the last one: the file shrinks by one record
    EXPECT_EQ(fs::file_size(ProfilePath(CurrentStore())), 4u + 2 * 132);
}

TEST_F(SmallFilesTest, ShortRegistriesHoldOnlyWhatTheyContain)
{
    // Claims 1000 identifiers but holds two and half of a third.
    binio::Bytes bytes {9, 0, 0, 0, 0xe8, 3, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0, 1, 0};
    binio::WriteNewFile(Root() + "reg.vff", bytes);
    // The size of the file decides, not the claimed count: of 18 bytes, 8 are the last id and the
    // count, and the other 10 hold two whole ids of 4 bytes.
    const IdRegistry reg = ReadIdRegistry(Root() + "reg.vff");
    EXPECT_EQ(reg.LastId, 9);
    EXPECT_EQ(reg.Ids, (std::vector<std::int32_t> {4, 9}));
    // Three bytes do not fill even the first value; such a file reads as an empty registry, just
    // as a missing one does.
    binio::WriteNewFile(Root() + "tiny.vff", binio::Bytes {1, 2, 3});
    EXPECT_TRUE(ReadIdRegistry(Root() + "tiny.vff").Ids.empty());
    EXPECT_TRUE(ReadIdRegistry(Root() + "missing.vff").Ids.empty());
}

TEST_F(SmallFilesTest, ShortWordFilesAndRecordsNeverReadPastTheirEnd)
{
    const auto [list, w] = MakeList(3, 3);
    // Cut the word file inside its second member: only the first is there.
    fs::resize_file(WordFilePath(CurrentStore(), list), 416 + 6);
    // The header takes 416 bytes and each member 4, so 422 bytes hold the first member and half of
    // the second. The header still counts 3, which must not lead the read past the end.
    EXPECT_EQ(ReadListMembers(CurrentStore(), list), (std::vector<std::int32_t> {w[0]}));
    // A record cut inside its counts is not taken for a word: the message names it and the repair.
    fs::resize_file(WordRecordPath(CurrentStore(), w[1]), 1222);
    try {
        ReadWord(CurrentStore(), w[1]);
        // Without this line a read that returned normally would pass unnoticed.
        ADD_FAILURE() << "a short record was read";
    } catch (const DamagedRecord &e) {
        EXPECT_NE(std::string(e.what()).find(WordRecordPath(CurrentStore(), w[1])), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("vokabo-cli check --repair"), std::string::npos);
    }
    // The header of a file shorter than a header reads as zeros beyond the end.
    fs::resize_file(WordFilePath(CurrentStore(), list), 100);
    ListHeader h;
    // True although the header is cut: a short file still counts as read. MemberCount lies at byte
    // 412, beyond the 100 bytes left, so the 3 members become 0.
    EXPECT_TRUE(ReadListHeader(CurrentStore(), list, h));
    EXPECT_EQ(h.MemberCount, 0);
    verifyAtEnd = false;
    EXPECT_FALSE(VerifyStore(Root()).empty());
}

TEST_F(SmallFilesTest, VerifyStoreFindsEachKindOfBreak)
{
    verifyAtEnd = false;
    const auto [list, w] = MakeList(3, 2);
    ListHeader h = Header(list);
    h.WindowCount = 1;
    h.CompletedCount = 2;
    WriteListHeader(CurrentStore(), list, h);
    WordRecord r = ReadWord(CurrentStore(), w[0]);
    r.ListCount = 4;
    // Written straight to the file, so that no store operation gets the chance to put the count
    // right.
    binio::WriteNewFile(WordRecordPath(CurrentStore(), w[0]), EncodeWordRecord(r));
    r = ReadWord(CurrentStore(), w[1]);
    binio::WriteNewFile(WordRecordPath(CurrentStore(), w[1]), [&] {
        auto rr = r;
        // The record stays whole and readable; only comparing its id with its file name, 2.vfw,
        // shows the break.
        rr.WordId = 99;
        return EncodeWordRecord(rr);
    }());
    fs::remove(WordRecordPath(CurrentStore(), w[2]));

    // All the breaks are in place before this one call, so the check must go on past the first
    // problem it meets.
    const auto problems = VerifyStore(Root());
    const auto has = [&](const std::string &needle) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string &p) { return p.find(needle) != std::string::npos; });
    };
    EXPECT_TRUE(has("WindowCount 1"));
    EXPECT_TRUE(has("CompletedCount 2"));
    EXPECT_TRUE(has("ListCount 4"));
    EXPECT_TRUE(has("data/2.vfw: says it is word 99"));
    EXPECT_TRUE(has("data/3.vfw: is missing"));
}

TEST_F(SmallFilesTest, DamagedProfilesFallBackOrAreRewritten)
{
    const auto ready = LoadAllProfiles(CurrentStore());
    const auto original = *binio::ReadFile(ProfilePath(CurrentStore()));
    // Each damage: which index is asked, what it does to the file, the index the player gets,
    // and whether the ready-made profiles had to be written again.
    const struct {
        const char *what;
        int asked;
        std::function<void(binio::Bytes &)> damage;
        int loaded;
        bool rewritten;
    } cases[] = {
        {"fine", 2, [](binio::Bytes &) {}, 2, false},
        {"index past the file", 7, [](binio::Bytes &) {}, 0, false},
        {"negative index", -3, [](binio::Bytes &) {}, 0, false},
        {"count says more than the file holds", 2,
         [](binio::Bytes &b) {
             // Claims 50 profiles while two whole records and 60 bytes of a third remain: the
             // asked index 2 is cut off, but profile 0 can still be used.
             binio::PutInt32(b, 0, 50);
             b.resize(4 + 2 * 132 + 60);
         },
         0, false},
        {"element count 0", 1, [](binio::Bytes &b) { binio::PutInt32(b, 4 + 132 + 80, 0); }, 0, false},
        {"element count 4", 1, [](binio::Bytes &b) { binio::PutInt32(b, 4 + 132 + 80, 4); }, 0, false},
        {"unknown kind", 2, [](binio::Bytes &b) { binio::PutInt32(b, 4 + 264 + 88, 9); }, 0, false},
        {"kind 0 inside the count", 2, [](binio::Bytes &b) { binio::PutInt32(b, 4 + 264 + 84, 0); }, 0, false},
        {"negative delay", 2, [](binio::Bytes &b) { binio::PutInt32(b, 4 + 264 + 108, -5); }, 0, false},
        {"profile 0 damaged", 0, [](binio::Bytes &b) { binio::PutInt32(b, 4 + 80, 77); }, 0, true},
        {"empty file", 1, [](binio::Bytes &b) { b.clear(); }, 0, true},
        {"header only", 1, [](binio::Bytes &b) { b.resize(4); }, 0, true},
        {"negative count", 1, [](binio::Bytes &b) { binio::PutInt32(b, 0, -1); }, 0, true},
    };
    // The offsets in the cases are 4 for the count plus 132 for each earlier record; inside a
    // record the element count is at 80, the six kinds start at 84 and the six delays at 108. So 4
    // + 264 + 108 is the first delay of profile 2.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        binio::Bytes bytes = original;
        c.damage(bytes);
        binio::WriteFileAtomic(ProfilePath(CurrentStore()), bytes);
        // A copy left by an earlier case would make the exists check below fail for a mere
        // fallback.
        fs::remove(ProfilePath(CurrentStore()) + ".damaged");
        // Falls back in two stages: an asked profile that cannot be used gives way to profile 0,
        // and the ready-made set is written again when profile 0 cannot be used either.
        const CheckedProfile got = LoadCheckedProfile(CurrentStore(), c.asked);
        EXPECT_EQ(got.index, c.loaded);
        EXPECT_EQ(got.rewritten, c.rewritten);
        EXPECT_TRUE(ProfileUsable(got.profile));
        EXPECT_EQ(got.profile, ready[static_cast<std::size_t>(c.loaded)]);
        // A rewrite keeps the damaged file beside; a fallback leaves the file alone.
        EXPECT_EQ(fs::exists(ProfilePath(CurrentStore()) + ".damaged"), c.rewritten);
        EXPECT_EQ(*binio::ReadFile(ProfilePath(CurrentStore())), c.rewritten ? original : bytes);
    }
    fs::remove(ProfilePath(CurrentStore()));
    EXPECT_TRUE(LoadCheckedProfile(CurrentStore(), 1).rewritten);
    EXPECT_EQ(LoadAllProfiles(CurrentStore()), ready);
}

}  // namespace
