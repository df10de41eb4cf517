// The new word file window.
#include "option_slots.h"
#include "store.h"
#include "store_calls.h"
#include "manage_fixture.h"

#include "add_word_window.h"
#include "new_word_file_window.h"
#include "scroll_box.h"
#include "small_device.h"

#include <cstring>

using namespace manage;

namespace {

// Tests for creating a word file, from title and size to a full disk and the window's saved width.
class NewWordFileTest : public ManageTest {
protected:
    // This overload hides the three-argument one of the base class, so the call inside has to name
    // ManageTest.
    static void DragGrip(NewWordFileWindow *w, int dx) { ManageTest::DragGrip(w, w->Grip(), dx); }
};

TEST_F(NewWordFileTest, TheCreateButtonsWaitForATitleThatIsNotOnlySpaces)
{
    NewWordFileWindow *w = OpenNewWordFileWindow(CurrentStore());
    EXPECT_EQ(w->objectName(), "New List Window");
    EXPECT_FALSE(mainEnabled);
    EXPECT_FALSE(w->CreateButton()->IsEnabled());
    EXPECT_FALSE(w->CreateAndAddButton()->IsEnabled());
    Type(w->TitleField(), "   ");
    EXPECT_FALSE(w->CreateButton()->IsEnabled());
    // Create is called directly, past the disabled button, to show that it refuses a blank title
    // itself: it returns -1 and makes no list.
    EXPECT_EQ(w->Create(false), -1);
    EXPECT_TRUE(ListIds(CurrentStore()).empty());
    // The field now holds three spaces and an x, and one visible character is enough.
    Type(w->TitleField(), "x");
    EXPECT_TRUE(w->CreateButton()->IsEnabled());
    EXPECT_TRUE(w->CreateAndAddButton()->IsEnabled());
    w->TitleField()->SetText(QString(300, u'T'));
    // Of the 300 characters set, 99 are kept.
    EXPECT_EQ(w->TitleField()->Field()->text().size(), 99);
}

// Covers the two things carried over between windows: titles already taken and the size last
// chosen.
TEST_F(NewWordFileTest, ADuplicateTitleGetsASuffixAndTheSizeIsOfferedAgain)
{
    CreateList(CurrentStore(), u"Farben", 0, 0, 0);
    NewWordFileWindow *w = OpenNewWordFileWindow(CurrentStore());
    const int start = w->WindowSize();
    EXPECT_EQ(start, NewWordFileWindow::DefaultWindowSize);  // a fresh data folder offers 10, not 0
    // Two steps up from the offered 10 give 12, which must reach both the new list's header and
    // the next window.
    w->StepSize(1);
    w->StepSize(1);
    Type(w->TitleField(), "Farben");
    Press(w->CreateButton());
    EXPECT_TRUE(mainEnabled);
    ASSERT_EQ(ListIds(CurrentStore()).size(), 2u);
    // A new list is added at the end of the ids.
    const ListHeader h = Header(ListIds(CurrentStore()).back());
    EXPECT_EQ(h.Name(), u"Farben_2");
    EXPECT_EQ(h.WindowSize, start + 2);

    w = OpenNewWordFileWindow(CurrentStore());
    EXPECT_EQ(w->WindowSize(), start + 2);
    // From 12, these 15 steps down would end at -3 without the lower bound.
    for (int i = 0; i < start + 5; ++i) w->StepSize(-1);
    EXPECT_EQ(w->WindowSize(), 0);  // never below 0
    // Cancel saves the chosen size too, although no list is made.
    Press(w->CancelButton());
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::NewWordFileWindowSize), 0);
}

TEST_F(NewWordFileTest, CreateAndAddWordsGoesOnToTheWordEditorForTheNewFile)
{
    NewWordFileWindow *w = OpenNewWordFileWindow(CurrentStore());
    Type(w->TitleField(), "Obst");
    Press(w->CreateAndAddButton());
    // The main window stays disabled from one window to the next and comes back after the word is
    // saved.
    EXPECT_FALSE(mainEnabled);
    AddWordWindow *editor = CurrentWordEditor();
    ASSERT_NE(editor, nullptr);
    Type(editor->WordField(), "Kirsche");
    editor->SelectType(0);
    Press(editor->SaveButton());
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(Header(ListIds(CurrentStore()).back()).MemberCount, 1);
}

// The windows on a data folder whose device fills up: the learner is told once, nothing is half
// made, the window stays open, and the same action works once there is room again.
TEST_F(NewWordFileTest, OnASmallDeviceAFullDiskIsReportedAndTheNextWriteWorks)
{
    NEEDS_SMALL_DEVICE();
    // Demands exactly one message, naming the data root and carrying the system's own text for a
    // full disk. The messages must therefore be cleared before each new failure is checked.
    const auto toldFull = [&] {
        return messages.size() == 1 &&
               messages[0].starts_with("Vokabo could not save your progress to " + DataRoot(CurrentStore())) &&
               messages[0].find(std::strerror(ENOSPC)) != std::string::npos;
    };
    NewWordFileWindow *w = OpenNewWordFileWindow(CurrentStore());
    Type(w->TitleField(), "Obst");
    {
        // The device is full for the life of this object, so the closing brace makes the room
        // again.
        testsupport::DeviceFiller full;
        Press(w->CreateAndAddButton());
        EXPECT_TRUE(toldFull()) << ::testing::PrintToString(messages);
        // A failed create must leave no list behind, not even an empty one.
        EXPECT_TRUE(ListIds(CurrentStore()).empty());
        EXPECT_TRUE(w->isVisible());
    }
    messages.clear();
    // Pressed again in the same window without retyping, which shows that the title survived the
    // failure.
    Press(w->CreateAndAddButton());
    ASSERT_EQ(ListIds(CurrentStore()).size(), 1u);
    EXPECT_TRUE(messages.empty());

    AddWordWindow *editor = CurrentWordEditor();
    ASSERT_NE(editor, nullptr);
    Type(editor->WordField(), "Kirsche");
    editor->SelectType(0);
    {
        testsupport::DeviceFiller full;
        Press(editor->SaveButton());
        EXPECT_TRUE(toldFull()) << ::testing::PrintToString(messages);
        EXPECT_TRUE(WordIds(CurrentStore()).empty());
        // The same editor must still be open, so the save below can repeat with the fields as they
        // were.
        EXPECT_EQ(CurrentWordEditor(), editor);
    }
    Press(editor->SaveButton());
    EXPECT_EQ(Header(ListIds(CurrentStore()).back()).MemberCount, 1);
    EXPECT_EQ(ReadWord(CurrentStore(), WordIds(CurrentStore()).front()).WordText(), u"Kirsche");

    // Room for the word but not for its recording: the word is kept without claiming one.
    messages.clear();
    editor = OpenAddWord(CurrentStore(), main.get(), ListIds(CurrentStore()).back(), {});
    Type(editor->WordField(), "Pflaume");
    editor->SelectType(0);
    // 256 KB of sound against the 64 KB left free below: the word's record fits and its recording
    // does not.
    Record(editor->Recorder(), 256 * 1024);
    {
        testsupport::DeviceFiller almostFull(64 * 1024);
        Press(editor->SaveButton());
    }
    EXPECT_TRUE(toldFull()) << ::testing::PrintToString(messages);
    ASSERT_EQ(WordIds(CurrentStore()).size(), 2u);
    EXPECT_EQ(ReadWord(CurrentStore(), WordIds(CurrentStore()).back()).WordText(), u"Pflaume");
    // The record must not claim a sound, and no partly written file may remain at the recording's
    // path.
    EXPECT_EQ(ReadWord(CurrentStore(), WordIds(CurrentStore()).back()).HasSound, 0);
    EXPECT_FALSE(binio::FileExists(RecordingPath(CurrentStore(), WordIds(CurrentStore()).back(), false)));
}

// Checks the narrowest width, the controls that move with the right edge, and that the width is
// remembered.
TEST_F(NewWordFileTest, TheGripRefusesNarrowerThan321AndSnapsBackTo320)
{
    NewWordFileWindow *w = OpenNewWordFileWindow(CurrentStore());
    EXPECT_EQ(w->width(), 320);
    DragGrip(w, 80);
    EXPECT_EQ(w->width(), 400);
    // The button keeps its distance of 85 from the right edge, while the title field stretches to
    // the window's width less 42.
    EXPECT_EQ(w->CancelButton()->x(), 400 - 85);
    EXPECT_EQ(w->TitleField()->width(), 400 - 42);
    // 400 - 100 asks for 300, which is too narrow, so the window goes to 320.
    DragGrip(w, -100);
    EXPECT_EQ(w->width(), 320);
    EXPECT_EQ(w->CancelButton()->x(), 320 - 85);
    // Measured from the 320 it snapped to, so the result is 350; closing the window saves it.
    DragGrip(w, 30);
    Press(w->CancelButton());
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::NewWordFileWidth), 350);
    EXPECT_EQ(OpenNewWordFileWindow(CurrentStore())->width(), 350);
}

}  // namespace
