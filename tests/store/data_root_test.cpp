// Setting up the data folder, the general options and window placement.
#include "binary_io.h"
#include "data_root.h"
#include "exercise_options.h"
#include "options.h"
#include "profiles.h"
#include "store.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(DataRoot, AFreshUserGetsEveryFolderAndFile)
{
    testsupport::TempDir dir;
    // Neither of the two folder levels exists yet, so the setup has to create the whole path. The
    // closing slash matters because names are appended directly.
    const std::string root = (dir.path() / "Brixel Software" / "Brixel's Vokabo").string() + "/";
    PrepareDataFolders(CurrentStore(), root);
    for (const char *sub : {"data", "options", "snd", "exports", "wordfiles", "trash"})
        EXPECT_TRUE(fs::is_directory(root + sub)) << sub;
    EXPECT_EQ(fs::file_size(root + "data/lists.vff"), 16u);
    EXPECT_EQ(fs::file_size(root + "data/words.vff"), 8u);
    // 344 bytes are 86 slots of 4 bytes, so 85 is the last slot.
    EXPECT_EQ(fs::file_size(root + "options/vkbo.opt"), 344u);
    EXPECT_EQ(fs::file_size(root + "data/profile.vfp"), 4u + 3 * 132);
    for (const char *f : {"mce.opt", "mck.opt", "lis.opt"}) EXPECT_EQ(fs::file_size(root + "options/" + f), 24u) << f;
    EXPECT_EQ(fs::file_size(root + "options/seo.opt"), 8u);

    ASSERT_TRUE(LoadOptions(CurrentStore()));
    const std::pair<int, int> defaults[] = {
        {25, -255}, {27, 1},  {36, 1}, {37, 85}, {38, 1}, {44, 1}, {45, 1},    {46, 1}, {47, 1}, {48, 1}, {53, 1},
        {73, 10},   {75, 10}, {78, 0}, {79, 1},  {80, 0}, {81, 1}, {82, -255}, {83, 0}, {32, 0}, {49, 0}, {85, 0}};
    for (const auto &[slot, value] : defaults) EXPECT_EQ(GetOption(CurrentStore(), slot), value) << "slot " << slot;
    // A slot below the range gives -1, which slot 49 can also hold as a real value.
    EXPECT_EQ(GetOption(CurrentStore(), -1), -1);
}

// The two registries stand or fall together: with the word registry gone, the list registry is
// reset as well, from the 12 bytes written here to the 16 of a new one. The first setup call is
// needed to create the folders into which the test then writes.
TEST(DataRoot, ALoneRegistryIsReplacedByEmptyOnes)
{
    testsupport::TempDir dir;
    PrepareDataFolders(CurrentStore(), dir.withSlash());
    const std::array<std::uint8_t, 12> listRegistry {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    binio::WriteNewFile(ListRegistryPath(CurrentStore()), listRegistry);
    fs::remove(WordRegistryPath(CurrentStore()));
    PrepareDataFolders(CurrentStore(), dir.withSlash());
    EXPECT_EQ(fs::file_size(ListRegistryPath(CurrentStore())), 16u);
    EXPECT_EQ(fs::file_size(WordRegistryPath(CurrentStore())), 8u);
}

TEST(DataRoot, TheLearnersExerciseSettingsSurviveAStart)
{
    testsupport::TempDir dir;
    PrepareDataFolders(CurrentStore(), dir.withSlash());
    MultichoiceOptions mine {0, 0, 2500, 3, 0, 0};
    WriteMultichoiceOptions(CurrentStore(), MultichoiceKind::MCK, mine);
    // A missing options file must not make the setup rewrite the ones that are there: the spelling
    // file comes back while the MCK settings stay as saved.
    fs::remove(SpellingOptionsPath(CurrentStore()));  // the spelling exercise has never run

    PrepareDataFolders(CurrentStore(), dir.withSlash());
    MultichoiceOptions read;
    ReadMultichoiceOptions(CurrentStore(), MultichoiceKind::MCK, read);
    EXPECT_EQ(read, mine);
    EXPECT_TRUE(binio::FileExists(SpellingOptionsPath(CurrentStore())));

    // A missing one alone gets its defaults.
    fs::remove(MultichoiceOptionsPath(CurrentStore(), MultichoiceKind::LIS));
    PrepareDataFolders(CurrentStore(), dir.withSlash());
    ReadMultichoiceOptions(CurrentStore(), MultichoiceKind::LIS, read);
    EXPECT_EQ(read, MultichoiceOptions::Defaults());
    ReadMultichoiceOptions(CurrentStore(), MultichoiceKind::MCK, read);
    EXPECT_EQ(read, mine);
}

TEST(DataRoot, OptionsAreWrittenThrough)
{
    testsupport::TempDir dir;
    PrepareDataFolders(CurrentStore(), dir.withSlash());
    ASSERT_TRUE(LoadOptions(CurrentStore()));
    SetOption(CurrentStore(), 49, 7);
    SetOption(CurrentStore(), 0, -32000);
    // Loading again takes the values from disk, so a SetOption that had not written its slot would
    // show here.
    ASSERT_TRUE(LoadOptions(CurrentStore()));
    EXPECT_EQ(GetOption(CurrentStore(), 49), 7);
    EXPECT_EQ(GetOption(CurrentStore(), 0), -32000);
    ResetOptions(CurrentStore());
    EXPECT_EQ(GetOption(CurrentStore(), 49), 0);

    fs::remove(OptionsPath(CurrentStore()));
    EXPECT_FALSE(LoadOptions(CurrentStore()));
    // A short file holds only the slots it contains.
    binio::WriteNewFile(OptionsPath(CurrentStore()), std::array<std::uint8_t, 6> {5, 0, 0, 0, 9, 9});
    // 6 bytes make one whole slot, 5 0 0 0, and half of the next; the two leftover bytes are
    // dropped and slot 1 reads 0, not 2313.
    ASSERT_TRUE(LoadOptions(CurrentStore()));
    EXPECT_EQ(GetOption(CurrentStore(), 0), 5);
    EXPECT_EQ(GetOption(CurrentStore(), 1), 0);
}

TEST(DataRoot, OptionValuesAreBoundedWhenRead)
{
    testsupport::TempDir dir;
    PrepareDataFolders(CurrentStore(), dir.withSlash());
    // Bounds belong to the slot and are applied on loading: in slot 85 a stored 60000 becomes 10
    // and -4 becomes 0, and in slot 42 a width of 5 is raised to 380. Special values pass
    // unchanged: 0 as a width in slot 39 and -32000 as a corner in slot 1.
    const struct {
        int slot;
        std::int32_t stored, read;
    } cases[] = {
        {85, 60000, 10},                   // fade delay per step
        {85, -4, 0},                       // 0: measured at the next fade
        {42, 100000, 3840},                // flash-card window width
        {42, 5, 380},         {39, 0, 0},  // 0 means the window's own width
        {0, 99999, 16384},                 // main window corner
        {1, -32000, -32000},               // saved while minimised
        {8, -99999, -16384},               // a window offset
        {33, 7, 1},                        // a flag
        {50, 9, 2},                        // DuplicateMode
        {49, -7, -1},                      // selected word file
        {73, -3, 0},                       // learning-list size
        {81, 12, 4},                       // sound play position
        {36, 123456, 123456},              // not read: kept as it is
    };
    // Shared by the cases, so values stored earlier stay in the file while the next slot is
    // tested; each pass checks its own slot, and a second row for a slot overwrites the first.
    std::array<std::uint8_t, 4 * OptionSlotCount> bytes {};
    for (const auto &c : cases) {
        binio::PutInt32(bytes, static_cast<std::size_t>(4 * c.slot), c.stored);
        ASSERT_TRUE(binio::WriteFileAtomic(OptionsPath(CurrentStore()), bytes));
        ASSERT_TRUE(LoadOptions(CurrentStore()));
        EXPECT_EQ(GetOption(CurrentStore(), c.slot), c.read) << "slot " << c.slot << " holding " << c.stored;
    }
}

struct PlaceCase {
    int offsetX, offsetY;
    Point expected;
};

class PlaceWindowTest : public ::testing::TestWithParam<PlaceCase> {};

// The rectangles hold left, top, right and bottom, and the window is 320 wide and 411 high. The
// wanted place is the parent's corner plus the offset, kept 4 pixels inside the work area: 300 +
// 900 = 1200 is pulled back to 1280 - 320 - 4 = 956, and 200 + 500 = 700 to 1000 - 411 - 4 = 585.
TEST_P(PlaceWindowTest, KeepsTheWindowInsideTheWorkArea)
{
    const Rect work {0, 0, 1280, 1000};
    const Rect parent {300, 200, 880, 701};
    const PlaceCase c = GetParam();
    EXPECT_EQ(PlaceWindow(c.offsetX, c.offsetY, 320, 411, parent, work), c.expected);
}

// The axes are clamped separately: a row that leaves the area on one axis keeps the other
// coordinate at the parent's corner.
INSTANTIATE_TEST_SUITE_P(Offsets, PlaceWindowTest,
                         ::testing::Values(PlaceCase {0, 0, {300, 200}},  // default offsets: on the parent's corner
                                           PlaceCase {40, -30, {340, 170}},
                                           PlaceCase {-400, 0, {4, 200}},   // left of the work area
                                           PlaceCase {0, -300, {300, 4}},   // above it
                                           PlaceCase {900, 0, {956, 200}},  // past the right edge
                                           PlaceCase {0, 500, {300, 585}}   // past the bottom
                                           ));

TEST(PlaceWindow, SaveWindowOffsetStoresBothCoordinates)
{
    testsupport::TempDir dir;
    PrepareDataFolders(CurrentStore(), dir.withSlash());
    LoadOptions(CurrentStore());
    // The offset is window minus parent, 130 - 100 = 30 and 20 - 50 = -30; x goes to the slot
    // given and y to the one after it.
    SaveWindowOffset(CurrentStore(), Rect {100, 50, 680, 551}, Rect {130, 20, 450, 431}, 18);
    EXPECT_EQ(GetOption(CurrentStore(), 18), 30);
    EXPECT_EQ(GetOption(CurrentStore(), 19), -30);
}

}  // namespace
