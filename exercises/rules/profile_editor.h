#pragma once
// The profile editor's rules: the element rows a profile shows as, which row controls can be used
// (the ticked rows are always the first ones), and the record the rows describe.
#include "profiles.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace exercises {

struct EditorRow {
    bool on = false;
    int kind = -1;  // -1 none, 0 Word, 1 Meaning, 2 Recording
    int delay = 0;  // ms; row 2's delay is the pause between words
};
using EditorRows = std::array<EditorRow, 3>;

EditorRows RowsOf(const CardProfile &profile);
int TickedRows(const EditorRows &rows);

// The state of row k's controls with n rows ticked.
struct RowControls {
    bool checkUsable;       // the row's check box can be clicked (enabled and not locked)
    bool textEnabled;       // the row's texts are shown enabled
    bool textUsable;        // ... and react to a click
    bool kindEnabled;       // the kind box
    bool delayTextEnabled;  // delay row k (k < 2)
    bool delayTextUsable;
    bool delayBoxEnabled;  // row k < 2: the pause after the element; row 2: between words, always
};
RowControls RowChain(int k, int n);

// What a click on row k's check box or texts does with n rows ticked: only the first unticked row
// can be ticked and only the last ticked one unticked; the first row always stays ticked, since a
// profile without elements cannot be played.
bool RowToggleAllowed(int k, int n);

// Index of the first profile with exactly this name, or -1.
int FindProfileName(const std::vector<CardProfile> &profiles, std::u16string_view name);

struct BuiltProfile {
    CardProfile record;
    int rowWithoutKind = 0;  // 1-based number of the first ticked row without a kind, or 0
};
BuiltProfile BuildProfile(std::u16string_view name, const EditorRows &rows);

// A delay after an arrow click: up adds 100 ms, down takes 100 ms while above 0.
int SteppedDelay(int delay, bool up);

inline constexpr std::u16string_view NeedsNameText = u"The new profile needs a name....";
inline constexpr std::u16string_view OverwriteQuestion = u"Would you like to overwrite this profile?";
inline constexpr std::u16string_view DefaultNotDeletedText = u"The 'Default' Profile can not be deleted.";
inline constexpr std::u16string_view DeleteQuestion =
    u"Are you sure that you would like to delete this Flash Card Profile?";
std::u16string KindMissingText(int rowNumber);

}  // namespace exercises
