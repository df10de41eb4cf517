// The connect and spelling exercises as the program registers them: started by the main window's
// chain button, handing on from one to the other, and ending the chain with its completion check.
#include "shell_fixture.h"

#include "connect_choice_area.h"
#include "connect_window.h"
#include "exercise_options.h"
#include "exercise_host.h"
#include "exercise_panel.h"
#include "exercise_registration.h"
#include "exercise_sequence.h"
#include "keyboard.h"
#include "main_window.h"
#include "spelling_window.h"

#include <QKeyEvent>

namespace {

class ExerciseChainTest : public ShellTest {
protected:
    void TearDown() override
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        Exercises() = {};
        exercises::SetExerciseHost({});
        ShellTest::TearDown();
    }

    static void TypeOnKeyBoard(const QString &text)
    {
        QWidget *keys = exercises::SpellingWindow::Current()->KeyBoard()->Area();
        for (const QChar c : text) {
            // Letters by their text, as a German layout types them.
            const int key = c == u'\r' ? Qt::Key_Return : 0;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(keys, &press);
        }
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(ExerciseChainTest, ConnectAndSpellingRunAsTheChainsLastSteps)
{
    const auto list = CreateList(u"Kette", 0, 1, 0).first;
    for (const char16_t *w : {u"eins", u"zwei", u"drei", u"vier"}) {
        WordRecord r;
        r.SetWord(w);
        r.SetMeaning(u"number");
        r.ListCount = 1;
        CreateWord(r, list);
    }
    SetWindowSize(list, 3);
    WriteSpellingOptions({0, 1});  // "Next" after each right answer
    RegisterExercises();
    ASSERT_TRUE(Exercises().Has(Exercise::Connect));
    ASSERT_TRUE(Exercises().Has(Exercise::Spelling));
    // The multiple-choice steps stand in here: each passes every word and hands on.
    const std::pair<Exercise, int> earlier[] = {
        {Exercise::MultichoiceGerman, DoneMultichoiceGerman}, {Exercise::MultichoiceEnglish, DoneMultichoiceEnglish},
        {Exercise::MultichoiceListening, DoneListening}};
    for (const auto &[kind, slot] : earlier)
        Exercises().Register(kind, [slot](std::int32_t l, bool, bool) {
            for (const auto id : ReadListMembers(l)) SetExerciseDone(id, slot, 1);
            Sequence().RunNextExercise(-1);
        });
    window = std::make_unique<MainWindow>(StartFolder());
    window->show();
    window->RestoreSelection(0);
    Click(window->Panel()->ButtonAt(7), QPoint(20, 10));

    auto *connect = exercises::ConnectWindow::Current();
    ASSERT_TRUE(connect);
    EXPECT_EQ(Sequence().SequenceStep(), 3);
    EXPECT_FALSE(window->MainEnabled());
    const auto &engine = connect->Engine();
    ASSERT_EQ(engine.WordCount(), 3);
    for (int row = 0; row < 3; ++row) {
        auto *area = connect->ChoiceArea();
        const QPoint from = area->HitRect(exercises::LeftItem(row)).center();
        const QPoint to = area->HitRect(exercises::RightItem(engine.PartnerRow(row))).center();
        QMouseEvent press(QEvent::MouseButtonPress, from, area->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, to, area->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area, &release);
    }
    ASSERT_TRUE(engine.AllGroupsDone());
    Click(connect->NextExerciseButton(), QPoint(10, 10));

    auto *spelling = exercises::SpellingWindow::Current();
    ASSERT_TRUE(spelling);
    EXPECT_EQ(Sequence().SequenceStep(), 4);
    for (int i = 0; i < 3; ++i) {
        const QString word = QString::fromStdU16String(spelling->Engine().Question().WordText());
        TypeOnKeyBoard(word + u'\r');
        if (i < 2) Click(spelling->NextButton(), QPoint(10, 10));
    }
    EXPECT_EQ(spelling->Engine().State(), exercises::SpellingState::Complete);
    Click(spelling->CloseButton(), QPoint(10, 10));

    // The chain ended with its completion check: the three words graduated, the fourth came in.
    EXPECT_EQ(Sequence().SequenceStep(), -1);
    EXPECT_TRUE(window->MainEnabled());
    ListHeader h;
    ASSERT_TRUE(ReadListHeader(list, h));
    EXPECT_EQ(h.WindowCount, 1);
    EXPECT_EQ(h.CompletedCount, 3);
}

}  // namespace
