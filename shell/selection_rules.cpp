#include "selection_rules.h"

SelectionOutcome SelectionAfterEnable(int selected, int rowCount)
{
    if (selected >= 0 && selected < rowCount) return {selected, true, true};
    // Nothing selected, or the selected row is gone: the last row takes its place, so the window
    // never comes back usable with word files but nothing to work on; with no word file left
    // nothing is selected.
    if (rowCount > 0) return {rowCount - 1, true, true};
    return {-1, false, false};
}
