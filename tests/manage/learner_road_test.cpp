// One learner's road through the management windows: a new word file, twenty recorded words,
// edits, a deletion, a reset, exports with recordings and as text, and deleting the word file.
#include "manage_fixture.h"
#include "store.h"

#include "add_word_window.h"
#include "export_type_window.h"
#include "export_word_file.h"
#include "info_details.h"
#include "member_word_manager.h"
#include "my_edit_multi.h"
#include "new_word_file_window.h"
#include "word_file_manager.h"
#include "word_list_view.h"
#include "word_save.h"
#include "xfl_import.h"

#include <QTreeWidget>
#include <filesystem>

using namespace manage;

namespace {

// Carries one word file through its life in a single long test, each stage building on what the
// previous one left in the store. The ids in `members` are read once, before the edit and the
// deletion, and stay the reference for later checks. Export needs two answers: ChooseExportType
// handles the type window by a timer, and the save file chooser supplies the path.
class LearnerRoadTest : public ManageTest {
protected:
    void TearDown() override
    {
        // The chooser set in the test captures local paths by reference, so it must be dropped
        // once the test body has ended and those strings are gone.
        SetSaveFileChooser({});
        ManageTest::TearDown();
    }

    void ChooseExportType(int type)
    {
        // Must be armed before the export starts. Each run looks for a visible ExportTypeWindow
        // and, if there is none yet, arms another 20 ms timer; a plain Xfl choice clicks nothing
        // but OK.
        QTimer::singleShot(20, [this, type] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *w = dynamic_cast<ExportTypeWindow *>(top); w && w->isVisible()) {
                    if (type == ExportText) testfix::Click(w->TextButton(), QPoint(5, 5));
                    if (type == ExportXflWithRecordings) testfix::Click(w->RecordingsBox(), QPoint(5, 5));
                    Press(w->OkButton());
                    return;
                }
            ChooseExportType(type);
        });
    }
};

TEST_F(LearnerRoadTest, TwentyRecordedWordsFromCreationToDeletion)
{
    // These are static and so outlive the window: the fields empty after each save and the editor
    // stays open, letting one window take all twenty words.
    AddWordWindow::clearAllWhenSaving = true;
    AddWordWindow::closeAfterSaving = false;
    NewWordFileWindow *create = OpenNewWordFileWindow(CurrentStore());
    Type(create->TitleField(), "Zwanzig");
    for (int i = 0; i < 5; ++i) create->StepSize(-1);  // 10 offered, 5 chosen
    Press(create->CreateAndAddButton());
    const std::int32_t list = ListIds(CurrentStore()).back();

    AddWordWindow *editor = CurrentWordEditor();
    ASSERT_NE(editor, nullptr);
    editor->SelectType(TypeNoun);
    for (int i = 1; i <= 20; ++i) {
        Type(editor->WordField(), QString("Wort%1").arg(i));
        editor->DescriptionField()->SetText(QString("word %1").arg(i));
        Record(editor->Recorder(), 1024 * i);
        Press(editor->SaveButton());
    }
    Press(editor->CancelButton());
    EXPECT_TRUE(mainEnabled);
    ListHeader h = Header(list);
    EXPECT_EQ(h.MemberCount, 20);
    EXPECT_EQ(h.WindowCount, 5);
    const auto members = ReadListMembers(CurrentStore(), list);
    // Word i is recorded with a length of 1024 * i, so the twentieth, members[19], gives 20480 and
    // a mix-up of recordings would show.
    EXPECT_EQ(sound::ReadSoundFile(RecordingPath(CurrentStore(), members[19], false))->size(), 20u * 1024);

    // Edit the third word, delete the fourth.
    const int position = static_cast<int>(ListIds(CurrentStore()).size()) - 1;
    MemberWordManager *m = OpenMemberWordManager(CurrentStore(), position);
    QTreeWidget *tree = m->Words()->Window();
    m->Words()->SetSelected(2);
    // The row is selected from code, so the signal that a real click would bring is sent by hand.
    emit tree->itemClicked(tree->topLevelItem(2), 0);
    Press(m->EditButton());
    CurrentWordEditor()->WordField()->SetText("Drei");
    Press(CurrentWordEditor()->SaveButton());
    EXPECT_EQ(ReadWord(CurrentStore(), members[2]).WordText(), u"Drei");
    m->Words()->SetSelected(3);
    emit tree->itemClicked(tree->topLevelItem(3), 0);
    AnswerNextMessageBox(MessageButton::Yes);
    Press(m->DeleteButton());
    EXPECT_EQ(Header(list).MemberCount, 19);
    EXPECT_FALSE(std::filesystem::exists(RecordingPath(CurrentStore(), members[3], false)));
    Press(m->ExitButton());

    // Some progress, then a reset.
    MarkDoneInAll(members[0]);
    // The done flags are set first, so that this check finds the word completed and counts it in
    // the header.
    CheckCompletedWords(CurrentStore(), list);
    ASSERT_EQ(Header(list).CompletedCount, 1);
    WordFileManager *manager = OpenWordFileManager(CurrentStore(), position);
    AnswerNextMessageBox(MessageButton::Yes);
    Press(manager->ResetButton());
    EXPECT_EQ(Header(list).CompletedCount, 0);
    EXPECT_EQ(Header(list).WindowCount, 5);
    Press(manager->ExitButton());

    // Export with recordings and as text.
    const std::string xfl = Root() + "exports/zwanzig.xfl", text = Root() + "exports/zwanzig.txt";
    SetSaveFileChooser([&](QWidget *, const QString &, const QString &, const QString &suffix) {
        return QString::fromStdString(suffix == "xfl" ? xfl : text);
    });
    ChooseExportType(ExportXflWithRecordings);
    Press(OpenWordFileManager(CurrentStore(), position)->ExportButton());
    ChooseExportType(ExportText);
    Press(OpenWordFileManager(CurrentStore(), position)->ExportButton());
    ASSERT_TRUE(std::filesystem::exists(text));
    const auto back = exchange::ImportXfl(CurrentStore(), xfl, {}, {});
    ASSERT_TRUE(back.imported);
    const auto copies = ReadListMembers(CurrentStore(), back.listId);
    ASSERT_EQ(copies.size(), 19u);
    EXPECT_EQ(ReadWord(CurrentStore(), copies[2]).WordText(), u"Drei");
    // Deleting members[3] moved the later words up by one, so the copy at index 18 corresponds to
    // members[19] of the old list.
    EXPECT_EQ(sound::ReadSoundFile(RecordingPath(CurrentStore(), copies[18], false)),
              sound::ReadSoundFile(RecordingPath(CurrentStore(), members[19], false)));

    // And delete the word file with its words.
    const std::size_t files = ListIds(CurrentStore()).size();
    AnswerNextMessageBox(MessageButton::Yes, true);
    Press(OpenWordFileManager(CurrentStore(), position)->DeleteButton());
    EXPECT_EQ(ListIds(CurrentStore()).size(), files - 1);
    // 20 saved - 1 deleted + 19 imported = 38; the ticked box removes the original 19 together
    // with their word file.
    EXPECT_EQ(WordIds(CurrentStore()).size(), 19u);  // only the imported copies are left
    EXPECT_TRUE(mainEnabled);
    EXPECT_GE(mainRefreshes, 20);
}

}  // namespace
