// The registered exercises started from the main window's panel, and the whole chain: the three
// multiple-choice exercises, Connect and spelling, ending with the completion check.
#include "store.h"
#include "store_calls.h"
#include "shell_fixture.h"

#include "choice_area.h"
#include "connect_choice_area.h"
#include "connect_window.h"
#include "exercise_panel.h"
#include "exercise_registration.h"
#include "exercise_sequence.h"
#include "info_details.h"
#include "store_host.h"
#include "keyboard.h"
#include "main_window.h"
#include "multichoice_window.h"
#include "spelling_window.h"
#include "vokabo_application.h"
#include "word_file_list.h"

#include <QKeyEvent>

using exercises::MultichoiceWindow;

// Builds a store with two word files and a main window with the second one selected, and offers
// helpers that work through an open exercise by sending it mouse and key events. The helpers read
// the right answers from the exercise's own engine, so they hold for any order of questions.
class ExerciseChainTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Registration comes before the window is made and a file selected, because a button whose
        // exercise is not registered stays disabled.
        RegisterExercises(CurrentStore());
        const auto [other, n] = CreateList(CurrentStore(), u"Other", 0, 0, 0);
        for (int i = 0; i < 5; ++i)
            AddWord(other, u"anders" + std::u16string(1, static_cast<char16_t>(u'a' + i)), false);
        list = CreateList(CurrentStore(), u"Tiere", 0, 0, 0).first;
        for (const auto *w : {u"Hund", u"Katze", u"Maus"}) AddWord(list, w);
        // A learning list of three takes in all three words of "Tiere", so a full run can complete
        // the whole file.
        SetWindowSize(CurrentStore(), list, 3);
        for (auto kind : {MultichoiceKind::MCE, MultichoiceKind::MCK, MultichoiceKind::LIS})
            WriteMultichoiceOptions(CurrentStore(), kind, {0, 0, 100, 0, 0, 0});
        WriteSpellingOptions(CurrentStore(), {0, 1});  // "Next" after each right answer
        window = NewMainWindow();
        window->show();
        // "Other" was created first and has row 0, so row 1 is "Tiere".
        window->RestoreSelection(1);
    }

    void TearDown() override
    {
        // A test that stopped at a failed ASSERT can leave its exercise open, so every kind is
        // looked up and closed here; after a normal run there may be nothing to close.
        for (auto kind : {MultichoiceKind::MCE, MultichoiceKind::MCK, MultichoiceKind::LIS})
            if (auto *w = MultichoiceWindow::Current(kind)) w->CloseQuietly();
        if (auto *w = exercises::ConnectWindow::Current()) w->CloseQuietly();
        if (auto *w = exercises::SpellingWindow::Current()) w->CloseQuietly();
        // Carries out pending deleteLater calls now, since no event loop runs here to do it.
        // Exercise windows queued for deletion are then gone before the main window and the store.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        // The exercise table is shared by the whole test program, so it is emptied to keep these
        // registrations out of the next test.
        Exercises() = {};
        ShellTest::TearDown();
    }

    // Answers every question of the open exercise right.
    void AnswerAll(MultichoiceWindow *w)
    {
        // The engine is held by reference, so CorrectPosition and State are read afresh for each
        // question.
        const auto &e = w->Engine();
        for (;;) {
            // Row n starts at n times RowPitch, and 12 more pixels reach into it: for position 2
            // the click lands at 2 * RowPitch + 12.
            const QPoint at(100, exercises::ChoiceArea::RowPitch * e.CorrectPosition() + 12);
            cursor = w->Choices()->mapToGlobal(at);
            QMouseEvent move(QEvent::MouseMove, at, cursor, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w->Choices(), &move);
            Click(w->Choices(), at);
            // Checked between the answer and "Next", because after the last answer there is no
            // further question to go to.
            if (e.State() == exercises::AnswerState::Complete) return;
            Click(w->NextButton(), QPoint(10, 10));
        }
    }

    // Connects every pair of every group by dragging from each German word to its meaning.
    void ConnectAll(exercises::ConnectWindow *w)
    {
        const auto &e = w->Engine();
        for (;;) {
            auto *area = w->ChoiceArea();
            for (int row = 0; row < e.GroupSize(); ++row) {
                const QPoint from = area->HitRect(exercises::LeftItem(row)).center();
                // The right column is shuffled against the left, so PartnerRow gives the row in
                // which this word's meaning stands.
                const QPoint to = area->HitRect(exercises::RightItem(e.PartnerRow(row))).center();
                // A drag is sent as a press on the word and a release on its meaning, with no move
                // between them. The release names the left button as its cause but lists no button
                // as still held.
                QMouseEvent press(QEvent::MouseButtonPress, from, area->mapToGlobal(from), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(area, &press);
                QMouseEvent release(QEvent::MouseButtonRelease, to, area->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                                    Qt::NoModifier);
                QApplication::sendEvent(area, &release);
            }
            // Tested only after every row of the group is connected; otherwise "Next group" brings
            // new pairs, whose size, partners and positions are read again.
            if (e.AllGroupsDone()) return;
            Click(w->NextGroupButton(), QPoint(10, 10));
        }
    }

    // Types every asked word on the learner's keyboard (letters by their text, as a German layout
    // types them) and goes on with "Next".
    void SpellAll(exercises::SpellingWindow *w)
    {
        QWidget *keys = w->KeyBoard()->Area();
        for (;;) {
            // The answer is fetched before typing starts, with a carriage return added to confirm
            // it: "Hund" is sent as five key presses, H, u, n, d and Return.
            const QString answer = QString::fromStdU16String(w->Engine().Question().WordText()) + u'\r';
            for (const QChar c : answer) {
                // Letters carry key code 0 and are known by their text alone; only the closing
                // Return has a real key code.
                QKeyEvent press(QEvent::KeyPress, c == u'\r' ? Qt::Key_Return : 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(keys, &press);
            }
            // "Next" is needed after each right answer because of the spelling options written in
            // SetUp, but not once the last word is done.
            if (w->Engine().State() == exercises::SpellingState::Complete) return;
            Click(w->NextButton(), QPoint(10, 10));
        }
    }

    std::int32_t list = -1;
    std::unique_ptr<MainWindow> window;
};

// An exercise started from its own button counts as standalone: it keeps the main window disabled
// while it is open, and its Close button gives the window back.
TEST_F(ExerciseChainTest, ThePanelStartsAnExerciseAloneOnTheSelectedFile)
{
    Click(window->Panel()->ButtonAt(3), QPoint(20, 10));  // "MultiChoice English"
    MultichoiceWindow *w = MultichoiceWindow::Current(MultichoiceKind::MCE);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->WordFileId(), list);
    EXPECT_TRUE(w->Standalone());
    EXPECT_FALSE(window->MainEnabled());
    AnswerAll(w);
    Click(w->CloseButton(), QPoint(10, 10));
    EXPECT_TRUE(window->MainEnabled());
}

TEST_F(ExerciseChainTest, TheChainRunsAllFiveAndEndsWithTheCompletionCheck)
{
    Click(window->Panel()->ButtonAt(7), QPoint(20, 10));  // "Exercises to Complete List"
    // This is the order in which the chain opens the three, as steps 0 to 2; it differs from the
    // order of the panel's buttons, where button 3 starts the English one.
    for (const auto kind : {MultichoiceKind::MCK, MultichoiceKind::MCE, MultichoiceKind::LIS}) {
        MultichoiceWindow *w = MultichoiceWindow::Current(kind);
        ASSERT_NE(w, nullptr) << static_cast<int>(kind);
        EXPECT_FALSE(w->Standalone());
        // A window in the chain needs a button to the next exercise, and the pointer is used
        // below, so the test stops here if it is null.
        ASSERT_NE(w->NextExerciseButton(), nullptr);
        EXPECT_FALSE(window->MainEnabled());
        AnswerAll(w);
        Click(w->NextExerciseButton(), QPoint(10, 10));
        // Deletes the window just left before the next one is looked at, so that two exercise
        // windows do not overlap in the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    exercises::ConnectWindow *connect = exercises::ConnectWindow::Current();
    ASSERT_NE(connect, nullptr);
    // Steps count from 0: the three multiple-choice exercises were 0, 1 and 2, which makes Connect
    // 3 and spelling 4.
    EXPECT_EQ(Sequence().SequenceStep(), 3);
    EXPECT_FALSE(connect->Standalone());
    EXPECT_FALSE(window->MainEnabled());
    ConnectAll(connect);
    Click(connect->NextExerciseButton(), QPoint(10, 10));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    exercises::SpellingWindow *spelling = exercises::SpellingWindow::Current();
    ASSERT_NE(spelling, nullptr);
    EXPECT_EQ(Sequence().SequenceStep(), 4);
    EXPECT_EQ(spelling->NextExerciseButton(), nullptr);  // the chain's last step
    SpellAll(spelling);
    // With no next exercise to go to, closing the last window is what runs the completion check
    // and sets the step back to -1.
    Click(spelling->CloseButton(), QPoint(10, 10));

    // Every word passed every exercise and graduated at the chain's end.
    EXPECT_EQ(Sequence().SequenceStep(), -1);
    EXPECT_TRUE(window->MainEnabled());
    for (const auto id : ReadListMembers(CurrentStore(), list)) EXPECT_TRUE(ReadWord(CurrentStore(), id).IsCompleted());
    // Graduated words leave the learning list, so three completed words out of three leave it
    // empty.
    EXPECT_EQ(Header(list).WindowCount, 0);
}

TEST_F(ExerciseChainTest, AnExerciseRunAloneLeavesTheNewCountsAndTheRowMarked)
{
    // Every word has passed all but spelling, so spelling them graduates them when it closes.
    for (const auto id : ReadListMembers(CurrentStore(), list))
        for (int slot = 0; slot < 4; ++slot) (void)SetExerciseDone(CurrentStore(), id, slot, 1);
    Click(window->Panel()->ButtonAt(6), QPoint(20, 10));  // "Spelling/Typing Exercise"
    exercises::SpellingWindow *spelling = exercises::SpellingWindow::Current();
    ASSERT_NE(spelling, nullptr);
    SpellAll(spelling);
    Click(spelling->CloseButton(), QPoint(10, 10));

    // Closing an exercise run alone checks completion too, so the file's count goes from 0 to 3
    // without the chain.
    EXPECT_EQ(Header(list).CompletedCount, 3);
    EXPECT_EQ(window->List()->FirstSelectedRow(), 1);
    EXPECT_EQ(window->Details()->Shown(), 1);
    // The details keep a header of their own, so this shows that it was read again after the words
    // graduated and is not the one from before the exercise.
    EXPECT_EQ(window->Details()->Header().CompletedCount, 3);
    EXPECT_EQ(window->Details()->Header().WindowCount, 0);
}

TEST_F(ExerciseChainTest, TheChainOnAnEmptyLearningListSaysWhy)
{
    SetWindowSize(CurrentStore(), list, 0);
    std::string shown;
    // The message is caught in a local string held by reference, so the host has to be reset
    // before the test ends.
    SetStoreHost(CurrentStore(), {[&shown](const std::string &text) { shown = text; }, {}});
    Click(window->Panel()->ButtonAt(7), QPoint(20, 10));  // "Exercises to Complete List"
    SetStoreHost(CurrentStore(), {});
    EXPECT_TRUE(shown.starts_with("All Words in this List have successfully passed")) << shown;
    // The chain never got going, so the step is still -1 and neither its first nor its last
    // exercise has a window.
    EXPECT_EQ(Sequence().SequenceStep(), -1);
    EXPECT_EQ(exercises::SpellingWindow::Current(), nullptr);
    EXPECT_EQ(MultichoiceWindow::Current(MultichoiceKind::MCK), nullptr);
}

TEST_F(ExerciseChainTest, ADamagedRecordMidExerciseIsReportedAndTheProgramGoesOn)
{
    // Word 7 ("Maus") of the learning list names another word: it is garbled.
    std::array<std::uint8_t, 4> other {};
    // The first four bytes of a word record hold the word's own number, so writing 99 over them
    // makes the record disagree with the file it lies in.
    binio::PutInt32(other, 0, 99);
    const std::int32_t garbled = ReadListMembers(CurrentStore(), list).back();
    binio::PatchFile(WordRecordPath(CurrentStore(), garbled), 0, other);
    // Set up before the click, because the error box can already be waiting for its answer while
    // the click is being handled.
    AnswerNextMessageBox(MessageButton::Yes);
    Click(window->Panel()->ButtonAt(3), QPoint(20, 10));  // "MultiChoice English"
    QTRY_COMPARE(boxesAnswered, 1);
    EXPECT_TRUE(answeredText.startsWith(
        QString::fromStdString("ERROR: ReadWord \"" + WordRecordPath(CurrentStore(), garbled) + "\" is damaged")))
        << answeredText.toStdString();
    EXPECT_TRUE(window->MainEnabled());
    // The exercise that failed to open must not leave a visible window behind; only the main
    // window may still show.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != window.get()) EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
    // The record is put back as it was; nothing else in the store changed.
    binio::PutInt32(other, 0, garbled);
    binio::PatchFile(WordRecordPath(CurrentStore(), garbled), 0, other);
}

using FatalErrorBoxTest = ShellTest;

TEST_F(FatalErrorBoxTest, ShowsItsTextAsWritten)
{
    const auto box =
        FatalErrorBox({"ERROR: ReadWord \"x\" <Code 52> hFile = -1\nPlease", "", FatalIcon::Error, -1}, nullptr);
    // The text contains "<Code 52>", which Qt could take for a tag and swallow if the box were
    // left to guess the format.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), QStringLiteral("ERROR: ReadWord \"x\" <Code 52> hFile = -1\nPlease"));
}
