// The flash-card profile editor over an open player: the row chain, its messages and questions,
// and what Save and Delete leave in the profile file and the player.
#include "store.h"
#include "store_calls.h"
#include "card_player_fixture.h"

#include "button.h"
#include "check_box.h"
#include "drop_down_box.h"
#include "message_box_window.h"
#include "my_edit.h"
#include "option_slots.h"
#include "options.h"
#include "profile_editor_window.h"
#include "scroll_box.h"
#include "text_displays.h"

#include <QTimer>

#include <filesystem>

class ProfileEditorWindowTest : public CardPlayerWindowTest {
protected:
    void SetUp() override
    {
        CardPlayerWindowTest::SetUp();
        AddCard(u"Hund", u"dog", false);
        SetWindowSize(CurrentStore(), list, 1);
        player = Open(1, false);
        ASSERT_TRUE(player);
        Click(player->EditProfilesButton(), QPoint(10, 10));
        editor = ProfileEditorWindow::Current();
        ASSERT_TRUE(editor);
    }
    // Answers the next message box with Yes/OK or No and notes its text.
    void AnswerNext(bool yes)
    {
        QTimer::singleShot(20, [this, yes] {
            auto *box = dynamic_cast<kit::MessageBoxWindow *>(kit::CurrentMessageBox());
            if (!box) {
                AnswerNext(yes);
                return;
            }
            asked << box->Text();
            Click(yes ? box->OkOrYes() : box->No(), QPoint(10, 10));
        });
    }
    void SaveAs(const QString &name)
    {
        editor->NameEdit()->SetText(name);
        Click(editor->SaveButton(), QPoint(10, 10));
    }
    void DeleteSelected() { Click(editor->DeleteButton(), QPoint(10, 10)); }
    std::uintmax_t FileSize() const { return std::filesystem::file_size(Root() + "data/profile.vfp"); }

    CardPlayerWindow *player = nullptr;
    ProfileEditorWindow *editor = nullptr;
    QStringList asked;
};

TEST_F(ProfileEditorWindowTest, OpensOnThePlayersProfileAndKeepsTheRowChain)
{
    EXPECT_EQ(editor->objectName(), "FCPW");
    // Nothing saved: the player opens on the main window's corner and the editor on the player's.
    EXPECT_EQ(player->pos(), kit::MainWindow()->pos());
    EXPECT_EQ(editor->pos(), player->pos());
    EXPECT_EQ(editor->SelectedPreset(), 1);
    EXPECT_EQ(editor->PresetBox()->GetSelectedText(), "Just Words");
    EXPECT_EQ(editor->NameEdit()->GetText(), "Just Words");
    EXPECT_EQ(editor->KindBox(1)->Selection(), 2);
    EXPECT_EQ(editor->KindBox(2)->GetState(), kit::PressState::Disabled);
    EXPECT_EQ(editor->DelayBox(1)->GetState(), kit::PressState::Disabled);
    // Row 1 cannot be unticked while row 2 is; a click on row 3's texts ticks it.
    Click(editor->RowCheck(0), QPoint(5, 5));
    EXPECT_TRUE(editor->Rows()[0].on);
    Click(editor->RowText(2), QPoint(30, 5));
    EXPECT_TRUE(editor->Rows()[2].on);
    EXPECT_TRUE(editor->RowCheck(2)->IsChecked());
    EXPECT_NE(editor->KindBox(2)->GetState(), kit::PressState::Disabled);
    EXPECT_NE(editor->DelayBox(1)->GetState(), kit::PressState::Disabled);
    // Row 2 is now locked; a click on the second delay texts unticks row 3 again.
    Click(editor->RowCheck(1), QPoint(5, 5));
    EXPECT_TRUE(editor->Rows()[1].on);
    Click(editor->DelayText(1), QPoint(20, 5));
    EXPECT_FALSE(editor->Rows()[2].on);
    EXPECT_EQ(editor->KindBox(2)->GetState(), kit::PressState::Disabled);
    // Another preset shows its rows.
    editor->SelectPreset(2);
    EXPECT_TRUE(editor->RowCheck(2)->IsChecked());
    EXPECT_EQ(editor->NameEdit()->GetText(), "All at once");
    EXPECT_EQ(editor->KindBox(1)->Selection(), 1);
}

TEST_F(ProfileEditorWindowTest, NoRowPaintsOverAFramesBorder)
{
    ExpectFrameBordersShow(editor);
}

TEST_F(ProfileEditorWindowTest, MessagesStopTheSaveAndLeaveTheFile)
{
    const auto size = FileSize();
    AnswerNext(true);
    SaveAs(QString());
    // A third row ticked without a kind.
    Click(editor->RowCheck(2), QPoint(5, 5));
    AnswerNext(true);
    SaveAs(QStringLiteral("Neu"));
    // The name of an existing profile: No keeps it.
    AnswerNext(false);
    SaveAs(QStringLiteral("Default"));
    // "Default" cannot go.
    editor->SelectPreset(0);
    AnswerNext(true);
    DeleteSelected();
    EXPECT_EQ(
        asked,
        (QStringList {"The new profile needs a name....", "An Item Type needs to be selected for Item number 3.      ",
                      "Would you like to overwrite this profile?", "The 'Default' Profile can not be deleted."}));
    EXPECT_EQ(FileSize(), size);
    EXPECT_EQ(LoadAllProfiles(CurrentStore()).size(), 3u);
}

TEST_F(ProfileEditorWindowTest, SaveAppendsOverwritesAndDeleteRemovesReachingThePlayer)
{
    const auto size = FileSize();
    // Rows 1-2 on and 3 off under a new name: appended, selected, and in the player's box.
    Click(editor->DelayBox(2), editor->DelayBox(2)->UpRect().center());
    SaveAs(QStringLiteral("Neu"));
    EXPECT_EQ(FileSize(), size + CardProfile::Size);
    std::vector<CardProfile> all = LoadAllProfiles(CurrentStore());
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].Name(), u"Neu");
    EXPECT_EQ(all[3].ElementCount, 2);
    EXPECT_EQ(all[3].ElementKinds[2], 0);
    EXPECT_EQ(all[3].ElementDelays[2], 100);
    EXPECT_EQ(editor->SelectedPreset(), 3);
    EXPECT_EQ(editor->PresetBox()->GetSelectedText(), "Neu");
    EXPECT_EQ(player->ProfileBox()->Count(), 4);

    // Overwriting the player's own profile in place lays it out again.
    Click(editor->RowCheck(1), QPoint(5, 5));
    EXPECT_FALSE(editor->Rows()[1].on);
    AnswerNext(true);
    SaveAs(QStringLiteral("Just Words"));
    EXPECT_EQ(asked, QStringList {"Would you like to overwrite this profile?"});
    EXPECT_EQ(FileSize(), size + CardProfile::Size);
    all = LoadAllProfiles(CurrentStore());
    EXPECT_EQ(all[1].ElementCount, 1);
    EXPECT_EQ(all[1].ElementKinds[1], 0);
    EXPECT_EQ(all[2].Name(), u"All at once");
    EXPECT_EQ(player->Elements().size(), 1u);

    // Deleting the player's profile: No keeps it, Yes removes it and both go back to "Default".
    editor->SelectPreset(1);
    AnswerNext(false);
    DeleteSelected();
    EXPECT_EQ(LoadAllProfiles(CurrentStore()).size(), 4u);
    AnswerNext(true);
    DeleteSelected();
    EXPECT_EQ(asked.last(), "Are you sure that you would like to delete this Flash Card Profile?");
    EXPECT_EQ(FileSize(), size);
    all = LoadAllProfiles(CurrentStore());
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].Name(), u"All at once");
    EXPECT_EQ(all[2].Name(), u"Neu");
    EXPECT_EQ(editor->SelectedPreset(), 0);
    EXPECT_EQ(editor->NameEdit()->GetText(), "Default");
    EXPECT_EQ(editor->PresetBox()->Count(), 3);
    EXPECT_EQ(player->ProfileIndex(), 0);
    EXPECT_EQ(player->ProfileBox()->GetSelectedText(), "Default");
}

TEST_F(ProfileEditorWindowTest, ClosingThePlayerClosesTheEditorKeepingItsPlace)
{
    editor->move(player->pos() + QPoint(25, 35));
    player->CloseQuietly();
    EXPECT_EQ(ProfileEditorWindow::Current(), nullptr);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::ProfileEditorOffset), 25);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::ProfileEditorOffset + 1), 35);
}

TEST_F(ProfileEditorWindowTest, DeletingTheProfileOfARunningPlayerStopsIt)
{
    Click(player->AutoprogressBox(), QPoint(5, 5));
    PressButton(player->StartButton());
    ASSERT_TRUE(player->Player().Running());
    editor->SelectPreset(1);
    AnswerNext(true);
    DeleteSelected();
    EXPECT_FALSE(player->Player().Running());
    EXPECT_EQ(player->ProfileIndex(), 0);
    QTest::qWait(50);
}

TEST_F(ProfileEditorWindowTest, ANameIsCutAt39Characters)
{
    const QString name = QString(39, u'n');
    SaveAs(name + QStringLiteral("extra"));
    EXPECT_EQ(LoadAllProfiles(CurrentStore()).back().Name(), name.toStdU16String());
    EXPECT_EQ(editor->PresetBox()->GetSelectedText(), name);
}
