#pragma once
// Which word file stays selected when the main window becomes usable again, after the rows of the
// list were rebuilt (a word file may have gone meanwhile).
struct SelectionOutcome {
    int selected;      // the new selected position, -1 for none
    bool markRow;      // the row `selected` is marked and shown in the details panel
    bool workButtons;  // "Manage Selected Word File" and the exercise buttons are enabled
};

SelectionOutcome SelectionAfterEnable(int selected, int rowCount);
