// The registered multiple-choice exercises started from the main window's panel and run as the
// first steps of the chain; steps without an exercise in this build hand on at once.
#include "shell_fixture.h"

#include "choice_area.h"
#include "exercise_panel.h"
#include "exercise_registration.h"
#include "exercise_sequence.h"
#include "main_window.h"
#include "multichoice_window.h"

using exercises::MultichoiceWindow;

class ExerciseChainTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterExercises();
        const auto [other, n] = CreateList(u"Other", 0, 0, 0);
        for (int i = 0; i < 5; ++i) AddWord(other, u"anders" + std::u16string(1, static_cast<char16_t>(u'a' + i)), false);
        list = CreateList(u"Tiere", 0, 0, 0).first;
        for (const auto *w : {u"Hund", u"Katze", u"Maus"}) AddWord(list, w);
        SetWindowSize(list, 3);
        for (auto kind : {MultichoiceKind::MCE, MultichoiceKind::MCK, MultichoiceKind::LIS})
            WriteMultichoiceOptions(kind, {0, 0, 100, 0, 0, 0});
        window = std::make_unique<MainWindow>(StartFolder());
        window->show();
        window->RestoreSelection(1);
    }

    void TearDown() override
    {
        for (auto kind : {MultichoiceKind::MCE, MultichoiceKind::MCK, MultichoiceKind::LIS})
            if (auto *w = MultichoiceWindow::Current(kind)) w->CloseQuietly();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        Exercises() = {};
        ShellTest::TearDown();
    }

    // Answers every question of the open exercise right.
    void AnswerAll(MultichoiceWindow *w)
    {
        const auto &e = w->Engine();
        for (;;) {
            const QPoint at(100, exercises::ChoiceArea::RowPitch * e.CorrectPosition() + 12);
            cursor = w->Choices()->mapToGlobal(at);
            QMouseEvent move(QEvent::MouseMove, at, cursor, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(w->Choices(), &move);
            Click(w->Choices(), at);
            if (e.State() == exercises::AnswerState::Complete) return;
            Click(w->NextButton(), QPoint(10, 10));
        }
    }

    std::int32_t list = -1;
    std::unique_ptr<MainWindow> window;
};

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

TEST_F(ExerciseChainTest, TheChainRunsTheThreeInTurnAndEndsWithTheCompletionCheck)
{
    Sequence().RunNextExercise(list);
    for (const auto kind : {MultichoiceKind::MCK, MultichoiceKind::MCE, MultichoiceKind::LIS}) {
        MultichoiceWindow *w = MultichoiceWindow::Current(kind);
        ASSERT_NE(w, nullptr) << static_cast<int>(kind);
        EXPECT_FALSE(w->Standalone());
        ASSERT_NE(w->NextExerciseButton(), nullptr);
        EXPECT_FALSE(window->MainEnabled());
        AnswerAll(w);
        Click(w->NextExerciseButton(), QPoint(10, 10));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Connect and spelling are not part of this build: the chain went on to its end.
    EXPECT_EQ(Sequence().SequenceStep(), -1);
    EXPECT_TRUE(window->MainEnabled());
    for (const auto id : ReadListMembers(list)) {
        const WordRecord r = ReadWord(id);
        EXPECT_EQ(r.ExerciseDone[DoneMultichoiceGerman] + r.ExerciseDone[DoneMultichoiceEnglish] + r.ExerciseDone[DoneListening], 3);
    }
}
