// The Import command's file dialogue: what it offers and where it opens.
#include "import_windows_fixture.h"

#include "import_file_dialogue.h"

#include <QFileDialog>
#include <QListView>
#include <QStandardPaths>
#include <QTest>

namespace {

// The names the dialogue lists in its folder.
QStringList Listed(QFileDialog &dialog)
{
    // Looked up by the object name that Qt's own dialogue gives its list. Without that view or its
    // model the result is empty, so a QTRY_COMPARE simply polls again.
    auto *view = dialog.findChild<QListView *>(QStringLiteral("listView"));
    if (!view || !view->model()) return {};
    QStringList names;
    // Rows are counted under the view's root, the folder on show, because the model is a tree.
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    // QString sorts by code unit, so "Wortschatz.XFL" comes before "b.xfz" in the expected lists.
    names.sort();
    return names;
}

TEST_F(ImportWindowsTest, TheFileDialogueOffersEveryImportableTypeFirstAndOpensInTheLastFolder)
{
    QFileDialog first;
    exchange::SetUpImportFileDialogue(first);
    EXPECT_EQ(first.nameFilters(),
              QStringList({"Word files (*.xfz *.xfl *.txt)", "Memora XFZ file (*.xfz)", "Memora XFL file (*.xfl)",
                           "Tab Delimited file (*.txt)", "All Files (*)"}));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(first.directory().absolutePath(), QFileInfo(documents).isDir() ? documents : QDir::homePath());

    // Extensions match whatever their case.
    const QString folder = QString::fromStdString(Root()) + "Deutsch";
    ASSERT_TRUE(QDir().mkpath(folder));
    // "d.doc" is the one name the first filter has to hide; one byte of content is enough, as just
    // the names are compared.
    for (const char *name : {"Wortschatz.XFL", "b.xfz", "c.Txt", "d.doc"})
        WriteBytes((folder + "/" + name).toStdString(), {1});
    exchange::RememberImportFolder(folder + "/Wortschatz.XFL");
    QFileDialog second;
    // Listed needs Qt's own list view, which a native dialogue would not have.
    second.setOption(QFileDialog::DontUseNativeDialog);
    exchange::SetUpImportFileDialogue(second);
    EXPECT_EQ(second.directory().absolutePath(), folder);
    second.show();
    // The model reads the folder in the background, so the names are polled for.
    QTRY_COMPARE(Listed(second), QStringList({"Wortschatz.XFL", "b.xfz", "c.Txt"}));
    second.selectNameFilter("Memora XFL file (*.xfl)");
    QTRY_COMPARE(Listed(second), QStringList({"Wortschatz.XFL"}));
    second.close();

    // A folder since removed is not offered.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_NE(exchange::ImportStartFolder(), folder);
}

}  // namespace
