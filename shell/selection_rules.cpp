#include "selection_rules.h"

SelectionOutcome SelectionAfterEnable(int selected, int rowCount)
{
    if (selected == -1) return {-1, false, false};
    if (selected >= 0 && selected < rowCount) return {selected, true, true};
    // The selected row is gone: the last row takes its place, or nothing when no word file is left.
    if (rowCount > 0) return {rowCount - 1, true, true};
    return {-1, false, false};
}
