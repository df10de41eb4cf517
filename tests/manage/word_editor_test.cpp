// The add and edit word window.
#include "store.h"
#include "store_calls.h"
#include "manage_fixture.h"

#include "add_word_window.h"
#include "word_save.h"
#include "check_box.h"
#include "my_edit_multi.h"
#include "scroll_box.h"
#include "recorder_control.h"

#include <QPlainTextEdit>
#include <filesystem>
#include <fstream>

using namespace manage;

namespace {

// Drives the add and edit word window with simulated typing and presses, then compares what the
// window reports with what the store holds. SetUp creates an empty word file and gives the
// window's two static saving options a known value. Tests fill the fields, choose a type and press
// Save; the callback passed in on opening appends the record and its new-word flag to saved, and
// the tests take the identifier from there to read the word back from the store. Several tests
// also check that the opener is greyed while the window is up and given back when it closes.
class WordEditorTest : public ManageTest {
protected:
    void SetUp() override
    {
        ManageTest::SetUp();
        // Both options are static, so they outlive any one window. A test that clicks the "Close
        // after Saving" box leaves it off, and without this reset a later test in the same process
        // would start with it off.
        AddWordWindow::clearAllWhenSaving = true;
        AddWordWindow::closeAfterSaving = true;
        list = CreateList(CurrentStore(), u"Animals", 0, 1, 5).first;
    }

    AddWordWindow *OpenAdd()
    {
        // The callback writes into this fixture, so the window must not call it once the test
        // object is gone.
        return OpenAddWord(CurrentStore(), main.get(), list,
                           [this](const WordRecord &r, bool isNew) { saved.emplace_back(r, isNew); });
    }

    static void Fill(AddWordWindow *w, const QString &word, const QString &meaning)
    {
        Type(w->WordField(), word);
        w->DescriptionField()->SetText(meaning);
    }

    // This overload hides the base class's DragGrip inside this class, so the call needs the
    // ManageTest:: qualifier to reach the version with three arguments.
    static void DragGrip(AddWordWindow *w, int dx) { ManageTest::DragGrip(w, w->Grip(), dx); }

    std::int32_t list = -1;
    // The flag is true for a newly added word and false for an edited one.
    std::vector<std::pair<WordRecord, bool>> saved;
};

TEST_F(WordEditorTest, SavingWithBothBoxesOnClosesTheWindow)
{
    AddWordWindow *w = OpenAdd();
    EXPECT_EQ(w->objectName(), "AddWord");
    EXPECT_FALSE(mainEnabled);
    EXPECT_FALSE(w->ClearAllBox()->IsEnabled());  // disabled while "Close after Saving" is on
    Fill(w, "Katze", "cat");
    w->SelectType(TypeNoun);
    Press(w->SaveButton());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].second);
    EXPECT_EQ(saved[0].first.WordText(), u"Katze");
    // The word file began empty, so its members must be exactly the new identifier; a word entered
    // twice would fail here.
    EXPECT_EQ(ReadListMembers(CurrentStore(), list), std::vector<std::int32_t> {saved[0].first.WordId});
    EXPECT_EQ(ReadWord(CurrentStore(), saved[0].first.WordId).WordType, TypeNoun);
    EXPECT_EQ(CurrentWordEditor(), nullptr);
    EXPECT_TRUE(mainEnabled);  // the main window opened it
    EXPECT_GE(mainRefreshes, 1);
}

TEST_F(WordEditorTest, ClearAllAndStayKeepsTheWindowForTheNextWord)
{
    AddWordWindow *w = OpenAdd();
    testfix::Click(w->CloseAfterBox(), QPoint(5, 5));
    EXPECT_FALSE(AddWordWindow::closeAfterSaving);
    EXPECT_TRUE(w->ClearAllBox()->IsEnabled());
    // The type and its text are set once, before the loop. The second word is saved with whatever
    // the window kept from the first.
    w->SelectType(TypeOther);
    Type(w->OtherTypeField(), "Ausdruck");
    for (const char *word : {"eins", "zwei"}) {
        Fill(w, word, "number");
        // The recorder is emptied by each save, so the second round must again show 4096 bytes and
        // not 8192.
        Record(w->Recorder(), 4096);
        EXPECT_EQ(w->Recorder()->SoundBytes(), 4096u);
        Press(w->SaveButton());
        EXPECT_EQ(CurrentWordEditor(), w);
        EXPECT_TRUE(w->WordField()->GetText().isEmpty());
        EXPECT_TRUE(w->DescriptionField()->GetText().isEmpty());
        EXPECT_EQ(w->Recorder()->SoundBytes(), 0u);
        EXPECT_EQ(w->SelectedType(), TypeOther);  // the type and its text stay
        EXPECT_EQ(w->OtherTypeField()->GetText(), "Ausdruck");
    }
    ASSERT_EQ(saved.size(), 2u);
    // Reading the second word from the store shows that the kept text is also saved with it, not
    // merely left on the screen.
    EXPECT_EQ(ReadWord(CurrentStore(), saved[1].first.WordId).DescriptionText(), u"Ausdruck");
    EXPECT_FALSE(mainEnabled);
    // With closing after a save turned off, it takes Cancel to end the window and give the main
    // window back.
    Press(w->CancelButton());
    EXPECT_TRUE(mainEnabled);
}

TEST_F(WordEditorTest, MessagesStopTheSaveAndUseUpNoIdentifier)
{
    AddWordWindow *w = OpenAdd();
    const std::int32_t last = LastWordId(CurrentStore());
    // The answer is arranged before the press, because the message box comes up while the press is
    // being handled.
    AnswerNextMessageBox(MessageButton::Yes);
    Press(w->SaveButton());
    Fill(w, "Haus", "house");
    w->SelectType(TypeOther);
    AnswerNextMessageBox(MessageButton::Yes);
    Press(w->SaveButton());
    EXPECT_EQ(shownTexts, (std::vector<QString> {"No word to save...", "\"Other Type\" requires a description."}));
    // The form is checked before an identifier is taken, so two refused saves leave the last
    // identifier where it was.
    EXPECT_EQ(LastWordId(CurrentStore()), last);
    EXPECT_TRUE(ReadListMembers(CurrentStore(), list).empty());
    EXPECT_EQ(CurrentWordEditor(), w);
    EXPECT_EQ(w->WordField()->GetText(), "Haus");  // everything stays as typed
}

TEST_F(WordEditorTest, TypedTextKeepsWithinItsFieldsWhateverIsPasted)
{
    AddWordWindow *w = OpenAdd();
    Type(w->WordField(), QString(300, u'a'));
    // The 300 characters go in at one stroke without key events, so a limit that only watched the
    // keyboard would let them through.
    w->DescriptionField()->Field()->insertPlainText(QString(300, u'b'));
    w->SelectType(TypeOther);
    Type(w->OtherTypeField(), QString(300, u'c'));
    EXPECT_EQ(w->WordField()->Field()->text().size(), 199);
    EXPECT_EQ(w->DescriptionField()->Field()->toPlainText().size(), 199);
    EXPECT_EQ(w->OtherTypeField()->Field()->text().size(), 99);
    Press(w->SaveButton());
    // at(0) throws if the save was refused, which fails the test instead of reading past the end
    // of an empty vector.
    const WordRecord r = ReadWord(CurrentStore(), saved.at(0).first.WordId);
    EXPECT_EQ(r.WordLength, 199);
    EXPECT_EQ(r.MeaningLength, 199);
    EXPECT_EQ(r.DescriptionLength, 99);
}

TEST_F(WordEditorTest, EditingADeletedRecordingClearsHasSoundAndRemovesTheFile)
{
    const std::int32_t id = WordWithRecording(list, u"Maus", 2000);
    const std::string path = RecordingPath(CurrentStore(), id, false);
    // A plain widget takes the place of a manager as the opener, so its enabled state can be told
    // apart from the main window's.
    QWidget opener;
    AddWordWindow *w = OpenEditWord(CurrentStore(), &opener, ReadWord(CurrentStore(), id), list,
                                    [this](const WordRecord &r, bool n) { saved.emplace_back(r, n); });
    EXPECT_EQ(w->height(), AddWordWindow::Height - 20);
    EXPECT_EQ(w->ClearAllBox(), nullptr);
    EXPECT_FALSE(opener.isEnabled());
    EXPECT_EQ(w->WordField()->GetText(), "Maus");
    EXPECT_EQ(w->Recorder()->SoundBytes(), 2000u);
    w->Recorder()->DeleteRecording();
    Press(w->SaveButton());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_FALSE(saved[0].second);
    EXPECT_EQ(ReadWord(CurrentStore(), id).HasSound, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_FALSE(mainEnabled);  // a manager opened it; the main window stays greyed
}

TEST_F(WordEditorTest, AWordWithoutATypeKeepsItWhenSavedUnchanged)
{
    const std::int32_t id = AddWord(list, u"Tschüss", false);
    WordRecord untyped = ReadWord(CurrentStore(), id);
    untyped.WordType = -1;
    WriteWord(CurrentStore(), untyped, id);
    QWidget opener;
    AddWordWindow *w = OpenEditWord(CurrentStore(), &opener, ReadWord(CurrentStore(), id), list,
                                    [this](const WordRecord &r, bool n) { saved.emplace_back(r, n); });
    // No type is selected before this save. The window has to carry the -1 through unchanged and
    // must not replace it with a default type.
    Press(w->SaveButton());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(ReadWord(CurrentStore(), id).WordType, -1);
}

TEST_F(WordEditorTest, ARecordingLoadedFromAWaveFileIsSaved)
{
    const std::string wave = Root() + "in.wav";
    // 100 samples of two bytes each give the 200 bytes expected from the stored recording below.
    WriteWave(wave, 100);
    AddWordWindow *w = OpenAdd();
    Fill(w, "Vogel", "bird");
    w->SelectType(TypeNoun);  // the type chosen last is offered again
    ASSERT_TRUE(w->Recorder()->LoadWaveFile(QString::fromStdString(wave)));
    Press(w->SaveButton());
    const std::int32_t id = saved.at(0).first.WordId;
    EXPECT_EQ(ReadWord(CurrentStore(), id).HasSound, 1);
    const auto samples = sound::ReadSoundFile(RecordingPath(CurrentStore(), id, false));
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples->size(), 200u);
}

TEST_F(WordEditorTest, TheGripWidensAndSnapsBackAndTheWidthAndPlaceAreKept)
{
    AddWordWindow *w = OpenAdd();
    EXPECT_EQ(w->width(), 382);
    DragGrip(w, -40);  // narrower than 383: refused, released back at 382
    EXPECT_EQ(w->width(), 382);
    DragGrip(w, 100);
    EXPECT_EQ(w->width(), 482);
    // The description field keeps its share of the width in whole pixels: 482 * 200 / 382 is 252
    // after integer division. The Save button instead keeps its distance from the right edge, 482
    // - 155 = 327.
    EXPECT_EQ(w->DescriptionField()->width(), 482 * 200 / 382);
    EXPECT_EQ(w->SaveButton()->x(), 482 - 155);
    EXPECT_EQ(w->WordField()->width(), 442);
    w->move(main->x() + 30, main->y() + 40);
    // Cancel stores the width and place too, so they do not depend on a word being saved. The
    // place is kept as an offset from the main window, here 30 and 40, not as a screen position.
    Press(w->CancelButton());
    EXPECT_EQ(GetOption(CurrentStore(), 41), 482);
    EXPECT_EQ(GetOption(CurrentStore(), 22), 30);
    EXPECT_EQ(GetOption(CurrentStore(), 23), 40);
    AddWordWindow *again = OpenAdd();
    EXPECT_EQ(again->width(), 482);
    EXPECT_EQ(again->pos(), main->pos() + QPoint(30, 40));
}

}  // namespace

namespace {

TEST_F(WordEditorTest, SpeakWordFillsTheRecorderAndSavingStoresIt)
{
    AddWordWindow *w = OpenAdd();
    // Beside the recorder, clear of the label, the options strip and the check boxes.
    const QRect button = w->SpeakButton()->geometry(), recorder = w->Recorder()->geometry();
    EXPECT_EQ(button.right(), recorder.right());
    EXPECT_LE(button.bottom(), recorder.top());
    EXPECT_GE(button.top(), 200);

    AnswerNextMessageBox(MessageButton::Yes);
    Press(w->SpeakButton());
    EXPECT_EQ(shownTexts, (std::vector<QString> {"Type the German word first, then it can be spoken."}));
    EXPECT_EQ(w->Recorder()->SoundBytes(), 0u);

    Fill(w, "der Hund", "the dog");
    Press(w->SpeakButton());
    const sound::SampleBytes spoken = w->Recorder()->samples();
    // The bounds come to 8820 and 176400 bytes. A range is used because the exact length of the
    // speech is not fixed by the test.
    EXPECT_GT(spoken.size(), 2u * 22050 / 5);
    EXPECT_LT(spoken.size(), 2u * 22050 * 4);
    Press(w->SaveButton());
    ASSERT_EQ(saved.size(), 1u);
    const std::int32_t id = saved[0].first.WordId;
    EXPECT_EQ(ReadWord(CurrentStore(), id).HasSound, 1);
    // The file is read as an optional, which equals the spoken bytes only if it holds a value, so
    // a missing file fails this line as well.
    EXPECT_EQ(sound::ReadSoundFile(RecordingPath(CurrentStore(), id, false)), spoken);
}

}  // namespace
