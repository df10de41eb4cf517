#include "options.h"

#include "binary_io.h"
#include "data_root.h"
#include "option_slots.h"
#include "store.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

std::array<std::int32_t, OptionSlotCount> &Slots(Store &store)
{
    return store.options;
}

constexpr std::array<std::int32_t, OptionSlotCount> Defaults()
{
    using namespace OptionSlot;
    std::array<std::int32_t, OptionSlotCount> d {};
    d[PopupWordOffset] = -255;
    d[PopupWordAutoPlay] = 1;
    d[SpellingOffset] = 1;
    d[SpellingOffset + 1] = 1;
    d[ExcludeCompletedDefault] = 1;
    d[ImportInitialWindowSize] = 10;
    d[CustomDesiredSize] = 10;
    d[ReviewAutoPlay] = 1;
    d[ReviewSoundPosition] = 1;
    d[ReviewOptionsOffset] = -255;
    // Slots nothing reads, written as a fresh file has always held them.
    for (const int unread : {36, 38, 46, 47, 48}) d[unread] = 1;
    d[37] = 85;
    return d;
}

// What each slot may hold; a value outside is brought to the nearest bound when the file is read,
// so a garbled file cannot put a window off every screen or stall the start.
struct Range {
    std::int32_t low, high;
    bool zeroAllowed = false;  // 0 stands for a default below low (a window width)
};

// Coordinates and offsets no screen arrangement reaches; the main window's -32000 marks "minimised".
constexpr std::int32_t ScreenSpan = 16384;
constexpr std::int32_t MaxWindowWidth = 3840;
// A full fade of 255 steps then takes under three seconds.
constexpr std::int32_t MaxFadeDelay = 10;
constexpr std::int32_t MaxWindowSize = 1000000;

constexpr std::array<Range, OptionSlotCount> Ranges()
{
    constexpr std::int32_t any = std::numeric_limits<std::int32_t>::max();
    std::array<Range, OptionSlotCount> r {};
    r.fill({-any - 1, any});  // slots nothing reads
    using namespace OptionSlot;
    for (const int offset :
         {ConnectOffset, CustomBuilderOffset, CardPlayerOffset, ProfileEditorOffset, MultichoiceEnglishOffset,
          MultichoiceGermanOffset, MultichoiceListeningOffset, MultichoiceOptionsOffset, AllWordsManagerOffset,
          AddWordOffset, PopupWordOffset, SpellingOffset, WordFileManagerOffset, LearningListManagerOffset,
          MemberManagerOffset, GeneralToolsOffset, ReviewOffset, ReviewOptionsOffset})
        r[offset] = r[offset + 1] = {-ScreenSpan, ScreenSpan};
    r[MainLeft] = r[MainTop] = {-32000, ScreenSpan};
    for (const int flag : {PopupWordAutoPlay,
                           DeleteWordNoAsk,
                           MultichoiceEnglishFewWordsNoShow,
                           NeverSet,
                           MultichoiceListeningFewWordsNoShow,
                           StartedBefore,
                           CardPlayerAutoprogress,
                           AllWordsShowOrphans,
                           ImportZeroScores,
                           ImportAdoptOrphans,
                           ExcludeCompletedDefault,
                           WordFileSecondColumn,
                           WordFileFilter,
                           LearningListSearchMode,
                           CompletedWordQuestionNoShow,
                           MultichoiceGermanFewWordsNoShow,
                           MultichoiceListeningAloneNoShow,
                           ReviewAutoPlay,
                           ReviewProgressive,
                           DownloadDialogueUsed})
        r[flag] = {0, 1};
    r[CardProfile] = {0, 255};
    r[NewWordFileWidth] = {320, MaxWindowWidth, true};
    r[AddWordWidth] = {382, MaxWindowWidth, true};
    r[CardPlayerWidth] = {380, MaxWindowWidth, true};
    r[SelectedWordFile] = {-1, any};
    r[ImportDuplicateMode] = {0, 2};
    r[NewWordFileWindowSize] = r[ImportInitialWindowSize] = r[CustomDesiredSize] = {0, MaxWindowSize};
    r[ReviewMode] = {0, 2};
    r[ReviewSoundPosition] = {0, 4};
    r[FadeDelay] = {0, MaxFadeDelay};
    return r;
}

std::int32_t Bounded(int slot, std::int32_t value)
{
    static constexpr auto ranges = Ranges();
    const Range &r = ranges[static_cast<std::size_t>(slot)];
    if (value == 0 && r.zeroAllowed) return 0;
    return std::clamp(value, r.low, r.high);
}

}  // namespace

bool LoadOptions(Store &store)
{
    const auto bytes = binio::ReadFile(OptionsPath(store));
    if (!bytes) return false;
    // A short file holds only the slots it really contains; the rest read as 0.
    Slots(store).fill(0);
    for (int i = 0; i < OptionSlotCount && static_cast<std::size_t>(4 * i + 4) <= bytes->size(); ++i)
        Slots(store)[i] = Bounded(i, binio::GetInt32(*bytes, static_cast<std::size_t>(4 * i)));
    return true;
}

std::int32_t GetOption(Store &store, int slot)
{
    if (slot == -1) return -1;
    return slot >= 0 && slot < OptionSlotCount ? Slots(store)[slot] : 0;
}

WriteResult SetOption(Store &store, int slot, std::int32_t value)
{
    if (slot < 0 || slot >= OptionSlotCount) return {};
    // The value holds for this run also when the file cannot be written.
    Slots(store)[slot] = value;
    return SaveOptions(store);
}

WriteResult SaveOptions(Store &store)
{
    std::array<std::uint8_t, 4 * OptionSlotCount> bytes {};
    for (int i = 0; i < OptionSlotCount; ++i) binio::PutInt32(bytes, static_cast<std::size_t>(4 * i), Slots(store)[i]);
    return binio::WriteFileAtomic(OptionsPath(store), bytes);
}

WriteResult ResetOptions(Store &store)
{
    Slots(store) = Defaults();
    return SaveOptions(store);
}

Point PlaceWindow(int offsetX, int offsetY, int width, int height, const Rect &parent, const Rect &work)
{
    Point p {parent.left + offsetX, parent.top + offsetY};
    if (p.x < work.left) p.x = 4;
    if (p.y < work.top) p.y = 4;
    if (p.x + width > work.right) p.x = work.right - width - 4;
    if (p.y + height > work.bottom) p.y = work.bottom - height - 4;
    return p;
}

WriteResult SaveWindowOffset(Store &store, const Rect &parent, const Rect &window, int slot)
{
    // Both slots go to the file in one write.
    if (slot < 0 || slot + 1 >= OptionSlotCount) return {};
    Slots(store)[static_cast<std::size_t>(slot)] = window.left - parent.left;
    return SetOption(store, slot + 1, window.top - parent.top);
}
