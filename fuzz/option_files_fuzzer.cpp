// libFuzzer target: any bytes as one of the small files of the data folder, picked by the first
// byte: the flash-card profile file, an exercise option file, or the general options file.
#include "data_root.h"
#include "exercise_options.h"
#include "fuzz_support.h"
#include "options.h"
#include "profiles.h"
#include "store.h"

#include <cstdint>
#include <string>

namespace {

// Reads the profile file just written in three ways: as a whole, one by one, and through the
// checked loader the player uses.
void ReadProfiles(std::uint8_t index)
{
    const auto all = LoadAllProfiles(CurrentStore());
    CardProfile one;
    // Goes one index past the end on purpose. LoadProfile must return true just while another
    // profile follows: three profiles give true, true, false, false, and an empty list gives one
    // false.
    for (int i = 0; i <= static_cast<int>(all.size()); ++i) {
        const bool more = LoadProfile(CurrentStore(), i, one);
        if (more != (i + 1 < static_cast<int>(all.size())))
            fuzz::Fail("LoadProfile and LoadAllProfiles disagree on the count");
    }
    // The index runs from 0 to 7 whatever the file holds, so it may lie beyond the last profile;
    // the result must be usable even then.
    const CheckedProfile checked = LoadCheckedProfile(CurrentStore(), index % 8);
    if (!ProfileUsable(checked.profile)) fuzz::Fail("the player got a profile it cannot lay out");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Copied once per process, not per input, so files written by earlier inputs stay. Each case
    // therefore writes its own file before reading it.
    static const std::string root = fuzz::FreshDataRoot();
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    const std::span<const std::uint8_t> file {data + 1, size - 1};
    // The path functions return full paths, while WriteInput wants one relative to the scratch
    // folder, so the root is cut off and root/ put back.
    const auto write = [&](const std::string &path) { fuzz::WriteInput("root/" + path.substr(root.size()), file); };
    switch (selector % 6) {
    case 0:
        write(ProfilePath(CurrentStore()));
        // One byte serves twice: selector 48 gives case 0 (48 % 6) and profile index 6 (48 >> 3).
        ReadProfiles(static_cast<std::uint8_t>(selector >> 3));
        break;
    case 1:
    case 2:
    case 3: {
        // Cases 1 to 3 become kinds 0 to 2.
        const auto kind = static_cast<MultichoiceKind>(selector % 6 - 1);
        write(MultichoiceOptionsPath(CurrentStore(), kind));
        MultichoiceOptions options = MultichoiceOptions::Defaults();
        ReadMultichoiceOptions(CurrentStore(), kind, options);
        break;
    }
    case 4: {
        write(SpellingOptionsPath(CurrentStore()));
        const SpellingOptions options = ReadSpellingOptions(CurrentStore());
        // Clearing the lowest bit leaves zero for 0 and 1 alone; 2 leaves 2 and -1 leaves -2.
        if ((options.bolSpellAutoprogress & ~1) != 0 || (options.bolSpellRepeatWrong & ~1) != 0)
            fuzz::Fail("a spelling setting other than 0 or 1");
        break;
    }
    default:
        write(OptionsPath(CurrentStore()));
        if (!LoadOptions(CurrentStore())) fuzz::Fail("an options file that is there could not be read");
        // Includes -1 and OptionSlotCount to try slots outside the range as well; the values do
        // not matter, just that the calls return.
        for (int slot = -1; slot <= OptionSlotCount; ++slot) (void)GetOption(CurrentStore(), slot);
        break;
    }
    return 0;
}
