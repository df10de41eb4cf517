/*
 * Converts between a card profile and the editor's three rows, and works out which row controls
 * respond. RowsOf and BuildProfile are the two directions; RowChain takes the number of ticked
 * rows and leaves the toggle rule to RowToggleAllowed.
 */
#include "profile_editor.h"

#include <string>

namespace exercises {

EditorRows RowsOf(const CardProfile &profile)
{
    EditorRows rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        rows[k].on = profile.ElementKinds[k] != ElementNone;
        // Stored kinds are one higher than row kinds: a stored 1 shows as 0, and BuildProfile adds
        // the 1 back.
        rows[k].kind = profile.ElementKinds[k] - 1;
        rows[k].delay = profile.ElementDelays[k];
    }
    return rows;
}

int TickedRows(const EditorRows &rows)
{
    // Stops at the first unticked row, so on, off, on counts as 1.
    int n = 0;
    while (n < 3 && rows[static_cast<std::size_t>(n)].on) ++n;
    return n;
}

RowControls RowChain(int k, int n)
{
    RowControls c {};
    c.checkUsable = RowToggleAllowed(k, n);
    c.textEnabled = k < n + 1;
    c.textUsable = c.checkUsable;
    c.kindEnabled = k < n;
    if (k < 2) {
        c.delayTextEnabled = k < n;
        // A click on delay row k's texts toggles row k + 1.
        c.delayTextUsable = c.delayTextEnabled && RowToggleAllowed(k + 1, n);
        // A pause needs a following element: with two rows ticked only row 0's box is enabled.
        c.delayBoxEnabled = k < n - 1;
    } else {
        c.delayBoxEnabled = true;
    }
    return c;
}

bool RowToggleAllowed(int k, int n)
{
    // With n = 2, rows 1 and 2 can be toggled; with n = 3, only row 2.
    return k > 0 && (k == n - 1 || k == n);
}

int FindProfileName(const std::vector<CardProfile> &profiles, std::u16string_view name)
{
    for (std::size_t i = 0; i < profiles.size(); ++i)
        if (profiles[i].Name() == name) return static_cast<int>(i);
    return -1;
}

BuiltProfile BuildProfile(std::u16string_view name, const EditorRows &rows)
{
    BuiltProfile built;
    built.record.SetName(name.substr(0, CardProfile::MaxNameLength));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (!rows[k].on) continue;
        if (rows[k].kind < 0) {
            // The record is only partly filled here, so callers must check rowWithoutKind before
            // using it.
            built.rowWithoutKind = static_cast<int>(k) + 1;
            return built;
        }
        built.record.ElementKinds[k] = rows[k].kind + 1;
        built.record.ElementDelays[k] = rows[k].delay;
        ++built.record.ElementCount;
    }
    // Copied even when row 2 is unticked, because this delay is the pause between words.
    built.record.ElementDelays[2] = rows[2].delay;
    return built;
}

int SteppedDelay(int delay, bool up)
{
    if (up) return delay + 100;
    // Stops at zero: 150 becomes 50, and 50 becomes 0.
    return delay > 100 ? delay - 100 : (delay > 0 ? 0 : delay);
}

std::u16string KindMissingText(int rowNumber)
{
    std::u16string text = u"An Item Type needs to be selected for Item number ";
    for (char c : std::to_string(rowNumber)) text += static_cast<char16_t>(c);
    return text + u".      ";
}

}  // namespace exercises
