// The information panels over a small data root of their own.
#include <QTemporaryDir>

#include "data_root.h"
#include "gallery.h"
#include "info_details.h"
#include "store.h"
#include "word_files.h"
#include "words.h"

namespace gallery {

// Builds a store in a temporary folder, with one word file and two words, then draws the word file
// panel in three states and the word panel in five. A failed write in the building ends the scene;
// a failed picture only makes the result false.
bool InfoPanels(const QString &folder)
{
    QTemporaryDir root;
    if (!root.isValid()) return false;
    if (!PrepareDataFolders(CurrentStore(), root.path().toStdString() + "/")) return false;
    LoadWordRegistry(CurrentStore());
    if (!LoadListRegistry(CurrentStore())) return false;
    std::int32_t list = 0;
    if (!CreateList(CurrentStore(), u"Holiday words", 0, 1, 10, list)) return false;
    WordRecord record;
    record.SetWord(u"die Straßenbahn");
    record.SetMeaning(u"the tram");
    // Only the flag is set; no recording is saved here.
    record.HasSound = 1;
    record.ListCount = 1;
    record.ExerciseDone[0] = 1;
    std::int32_t word = 0;
    if (!CreateWord(CurrentStore(), record, list, word)) return false;
    // The record is used again, so ListCount stays 1 and only what differs is set.
    record.SetWord(u"der Baum");
    record.SetMeaning(u"the tree");
    record.HasSound = 0;
    record.ExerciseDone[0] = 0;
    std::int32_t silent = 0;
    if (!CreateWord(CurrentStore(), record, list, silent)) return false;
    ListHeader header;
    // The header is read first so that writing it back changes nothing but CompletedCount.
    ReadListHeader(CurrentStore(), list, header);
    header.CompletedCount = 1;
    if (!WriteListHeader(CurrentStore(), list, header)) return false;

    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        Sheet sheet(280, 100);
        views::WordFileDetails panel(CurrentStore(), &sheet, 10, 10, 260, 79);
        if (i != 1) panel.ShowWordFile(0);
        if (i == 2) panel.SetState(0, false);
        const char *names[] = {"wordfile_panel", "wordfile_panel_empty", "wordfile_panel_greyed"};
        ok = Save(&sheet, folder, QString::fromLatin1(names[i])) && ok;
    }
    for (int i = 0; i < 5; ++i) {
        Sheet sheet(250, 112);
        // The panel is declared after the sheet and so destroyed first; otherwise the sheet would
        // delete a child that lives on the stack.
        views::WordDetails panel(CurrentStore(), &sheet, 10, 10, 230, 91);
        if (i == 0 || i == 2 || i == 3) panel.ShowWord(word);
        if (i == 4) panel.ShowWord(silent);
        if (i == 2) panel.SetState(0);
        if (i == 3) Hover(&panel, panel.PlayRect().center());
        const char *names[] = {"word_panel", "word_panel_empty", "word_panel_greyed", "word_panel_play_hover",
                               "word_panel_no_recording"};
        // Save stands before ok, so that it runs after an earlier failure too.
        ok = Save(&sheet, folder, QString::fromLatin1(names[i])) && ok;
    }
    return ok;
}

}  // namespace gallery
