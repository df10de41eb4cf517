// The spelling exercise's window: runs by the learner's own keys and by clicks on the on-screen
// keyboard, its panels, its option check boxes, and closing alone and in the chain.
#include "store.h"
#include "store_calls.h"
#include "exercise_window_fixture.h"

#include "button.h"
#include "caption_bar.h"
#include "check_box.h"
#include "keyboard.h"
#include "keyboard_layout.h"
#include "spelling_panels.h"
#include "spelling_window.h"
#include "text_displays.h"

#include <QKeyEvent>

using namespace exercises;
namespace keys = kit::keys;

namespace {

// The tests send key events and clicks to the on-screen keyboard's area, then compare the engine's
// typed text and state with what the panels show. ListOf must come first, as it stores the words
// and fixes the order in which they are asked; Open then writes the options and starts the
// exercise. The base fixture logs calls to the main window and answer sounds, and this one adds a
// count of beeps.
class SpellingWindowTest : public ExerciseWindowTest {
protected:
    void SetUp() override
    {
        ExerciseWindowTest::SetUp();
        // Beeps are counted instead of sounded, so a test can tell how many clicks were refused.
        kit::SetBeepHandler([this] { ++beeps; });
    }

    // A learning list of these words (meaning "to <word>"), asked in this order.
    std::int32_t ListOf(const std::vector<std::u16string> &texts)
    {
        const auto [list, count] = CreateList(CurrentStore(), u"Spelling", 0, 1, 0);
        std::vector<int> keep;
        for (const auto &t : texts) {
            // The index is taken before the word is added, so three words in a new fixture give 0,
            // 1, 2. Handing these to UseRandomValues replaces the chance draw and keeps the given
            // order.
            keep.push_back(static_cast<int>(ids.size()));
            ids.push_back(AddWordWith(list, t, u"to " + t));
        }
        // The window size equals the number of words, so the run covers the whole list.
        SetWindowSize(CurrentStore(), list, static_cast<std::int32_t>(texts.size()));
        UseRandomValues(keep);
        return list;
    }
    // The options are autoprogress and training mode, in that order; the default {0, 1} waits for
    // "Next" and repeats missed words. They are written before the start because the window takes
    // its settings from the store when it opens.
    SpellingWindow *Open(std::int32_t list, bool standalone, SpellingOptions options = {0, 1})
    {
        WriteSpellingOptions(CurrentStore(), options);
        StartSpelling(CurrentStore(), list, false, standalone);
        return SpellingWindow::Current();
    }
    SpellingWindow *W() const { return SpellingWindow::Current(); }
    // Looks the window up at each call, so it needs an open one.
    QWidget *Keys() const { return W()->KeyBoard()->Area(); }

    // Keys of the learner's own keyboard (without a platform key code, as synthetic events come).
    void TypeKeys(const QString &text)
    {
        for (const QChar c : text) {
            // 'H' becomes Key_A + 7 with Shift. 'ä' and '-' are not ASCII letters and get key 0,
            // so the event's text alone carries them.
            const int key = c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - u'A') : 0;
            const Qt::KeyboardModifiers mods = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            QKeyEvent press(QEvent::KeyPress, key, mods, QString(c));
            QApplication::sendEvent(Keys(), &press);
            QKeyEvent release(QEvent::KeyRelease, key, mods, QString(c));
            QApplication::sendEvent(Keys(), &release);
        }
    }
    void PressEnter()
    {
        // No release follows, since the press alone has the answer judged.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(Keys(), &press);
    }
    // Clicks on the on-screen keys that type the text (Shift first for capitals).
    void ClickKeys(const std::u16string &text)
    {
        for (const char16_t c : text) {
            for (int i = 0; i < keys::kKeyCount; ++i) {
                // Slots without a rectangle are not on the screen. The first slot that types the
                // character is used, with Shift clicked before it if the character is its upper
                // one; a character that no slot types is skipped silently.
                if (keys::Slot(i).rect.isNull() || (keys::Slot(i).lower != c && keys::Slot(i).upper != c)) continue;
                if (keys::Slot(i).lower != c) ClickKey(keys::kShift);
                ClickKey(i);
                break;
            }
        }
    }
    void ClickKey(int index) { Click(Keys(), keys::Slot(index).rect.center()); }

    std::vector<std::int32_t> ids;
    int beeps = 0;
};

// Four questions are asked: "Haus" missed at first, "E-Mail", "Mädchen", and "Haus" again as the
// repeat.
TEST_F(SpellingWindowTest, ARunByTheLearnersOwnKeys)
{
    const std::int32_t list = ListOf({u"Haus", u"E-Mail", u"Mädchen"});
    SpellingWindow *w = Open(list, true);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("SpellingExercise_"));
    EXPECT_EQ(w->size(), QSize(460, 583));
    EXPECT_EQ(w->KeyBoard()->Frame()->geometry().topLeft(), QPoint(20, 234));
    EXPECT_EQ(w->Question()->Text(), QStringLiteral("to Haus"));
    EXPECT_EQ(w->FeedbackLine()->Lines(),
              (QStringList {"Type the matching German word.", "Press 'Enter' to check answer."}));
    EXPECT_EQ(w->InfoPanel()->ScoreText(), QStringLiteral("0 of 0 (-)"));
    EXPECT_TRUE(w->NextButton()->IsEnabled());

    // One letter too many, so that a single Backspace turns the wrong answer into the right one.
    TypeKeys(QStringLiteral("Hause"));
    EXPECT_EQ(w->Engine().Typed(), u"Hause");
    PressEnter();
    EXPECT_EQ(w->FeedbackLine()->Lines()[0], QStringLiteral("Incorrect... try again."));
    // In training mode the repeat is added as soon as the answer is wrong.
    EXPECT_EQ(w->InfoPanel()->WordCountText(), QStringLiteral("3 + 1 repeats"));
    // The typed text stays after a wrong answer, and on-screen keys and the learner's own keys
    // edit the same text.
    ClickKey(keys::kBackspace);
    PressEnter();
    EXPECT_EQ(w->FeedbackLine()->Lines(), (QStringList {"Correct!", "Click 'Next' to proceed."}));
    EXPECT_FALSE(w->TypingField()->CaretVisible());
    TypeKeys(QStringLiteral("x"));  // locked after the right answer
    EXPECT_EQ(w->Engine().Typed(), u"Haus");
    // Correcting the word does not undo the miss: the first attempt decides the score.
    EXPECT_EQ(w->InfoPanel()->ScoreText(), QStringLiteral("0 of 1 (0%)"));

    Click(w->NextButton(), QPoint(10, 10));
    EXPECT_EQ(w->Question()->Text(), QStringLiteral("to E-Mail"));
    // The hyphen has no key of its own and comes through as typed.
    TypeKeys(QStringLiteral("e-mail"));
    PressEnter();
    EXPECT_EQ(w->Engine().State(), SpellingState::Correct);
    Click(w->NextButton(), QPoint(10, 10));

    // A key of the table keeps its place: the key right of P types ü, right of ' types ä.
    QKeyEvent bracket(QEvent::KeyPress, Qt::Key_BracketLeft, Qt::NoModifier, 34, 0, 0, QStringLiteral("["));
    QApplication::sendEvent(Keys(), &bracket);
    EXPECT_EQ(w->Engine().Typed(), u"ü");
    // The ü has to go, or it would stand in front of the next word typed.
    ClickKey(keys::kBackspace);
    TypeKeys(QStringLiteral("mädchen"));
    PressEnter();
    EXPECT_EQ(w->Engine().State(), SpellingState::Correct);  // the repeat of Haus follows
    Click(w->NextButton(), QPoint(10, 10));
    TypeKeys(QStringLiteral("haus"));
    PressEnter();
    EXPECT_EQ(w->Engine().State(), SpellingState::Complete);
    EXPECT_EQ(w->FeedbackLine()->Lines(), (QStringList {"Correct!", "Learning List Complete."}));
    EXPECT_FALSE(w->NextButton()->IsEnabled());
    EXPECT_FALSE(w->ShowAnswerButton()->IsEnabled());
    // The missed first question is the one not counted; the two other words and the repeat give 3
    // of 4.
    EXPECT_EQ(w->InfoPanel()->ScoreText(), QStringLiteral("3 of 4 (75%)"));
    EXPECT_EQ(sounds.back(), 1);

    Click(w->CloseButton(), QPoint(10, 10));
    // The log was not cleared after opening, so it starts with "disable" from then.
    EXPECT_EQ(calls, (std::vector<std::string> {"disable", "enable", "refresh"}));
    EXPECT_EQ(ReadWord(CurrentStore(), ids[2]).ExerciseDone[DoneSpelling], 1);
    EXPECT_EQ(ReadWord(CurrentStore(), ids[0]).ExerciseDone[DoneSpelling], 1);  // right at the repeat's first attempt
}

TEST_F(SpellingWindowTest, ARunByOnScreenKeysWithAutoprogress)
{
    const std::int32_t list = ListOf({u"Straße", u"Öl"});
    SpellingWindow *w = Open(list, true, {1, 1});
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->AutoprogressBox()->IsChecked());
    ClickKey(keys::kBackspace);
    EXPECT_EQ(beeps, 1);  // nothing to erase
    ClickKeys(u"Straße");
    ClickKey(keys::kEnter);
    EXPECT_EQ(w->Engine().State(), SpellingState::Correct);
    EXPECT_EQ(w->FeedbackLine()->Lines()[1], QStringLiteral("Autoprogressing in 1.5 seconds."));
    EXPECT_FALSE(w->NextButton()->IsEnabled());
    EXPECT_TRUE(w->AutoprogressPending());
    // The limit of 5000 ms leaves ample room for the 1.5 seconds that the feedback line announces.
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->Engine().CurrentIndex() == 1; }, 5000));
    EXPECT_EQ(w->Question()->Text(), QStringLiteral("to Öl"));
    ClickKeys(u"Öl");
    ClickKey(keys::kEnter);
    // After the last word there is nothing to move on to, so the run is complete without a wait.
    EXPECT_EQ(w->Engine().State(), SpellingState::Complete);
    EXPECT_EQ(w->InfoPanel()->ScoreText(), QStringLiteral("2 of 2 (100%)"));
    w->CloseQuietly();
}

TEST_F(SpellingWindowTest, ShowAnswerTurnsTheKeyboardOff)
{
    const std::int32_t list = ListOf({u"Haus", u"Maus"});
    SpellingWindow *w = Open(list, true);
    ASSERT_TRUE(w);
    // A half-typed word makes it visible if later keys were still taken.
    TypeKeys(QStringLiteral("Ha"));
    Click(w->ShowAnswerButton(), QPoint(10, 10));
    EXPECT_FALSE(w->KeyBoard()->IsEnabled());
    EXPECT_FALSE(w->ShowAnswerButton()->IsEnabled());
    EXPECT_EQ(w->FeedbackLine()->Lines()[0], QStringLiteral("Click 'Next' to proceed."));
    // Neither clicks nor the learner's keys type or judge anything now.
    ClickKeys(u"us");
    ClickKey(keys::kEnter);
    TypeKeys(QStringLiteral("us"));
    PressEnter();
    // The three clicks u, s and Enter each beep on the disabled keyboard. The same input by the
    // learner's own keys is ignored without a sound, or the count would be 6.
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(w->Engine().Typed(), u"Ha");
    EXPECT_EQ(w->Engine().State(), SpellingState::AnswerShown);
    // A shown answer earns the word no credit.
    EXPECT_EQ(ReadWord(CurrentStore(), ids[0]).CorrectCount[5], 0);
    // The field shows the answer in large letters.
    const QImage field = w->TypingField()->grab().toImage();
    Click(w->NextButton(), QPoint(10, 10));
    EXPECT_TRUE(w->KeyBoard()->IsEnabled());
    EXPECT_NE(field, w->TypingField()->grab().toImage());
    // This is the last word, so the feedback reports the end of the list instead of pointing to
    // "Next".
    Click(w->ShowAnswerButton(), QPoint(10, 10));
    EXPECT_EQ(w->FeedbackLine()->Lines()[0], QStringLiteral("Learning List Completed."));
    w->CloseQuietly();
}

TEST_F(SpellingWindowTest, WordsWithMarksBeyondTheLettersCanBePassedOnScreen)
{
    const std::int32_t list = ListOf({u"wie geht's", u"E-Mail", u"das Café"});
    SpellingWindow *w = Open(list, true);
    ASSERT_TRUE(w);
    for (std::size_t i = 0; i < 3; ++i) {
        ClickKeys(w->Engine().Question().WordText());
        ClickKey(keys::kEnter);
        // ClickKeys leaves out characters that have no key, yet after Enter the typed text must be
        // the whole word with its marks.
        EXPECT_EQ(w->Engine().Typed(), w->Engine().Question().WordText());
        // The first two words end as Correct and the last as Complete, so the check just excludes
        // Wrong.
        EXPECT_NE(w->Engine().State(), SpellingState::Wrong);
        EXPECT_EQ(ReadWord(CurrentStore(), ids[i]).ExerciseDone[4], 1) << i;
        if (i < 2) Click(w->NextButton(), QPoint(10, 10));
    }
    w->CloseQuietly();
}

TEST_F(SpellingWindowTest, ALongTextScrollsSoItsEndAndTheCaretStayInSight)
{
    const std::int32_t list = ListOf({u"Haus"});
    SpellingWindow *w = Open(list, true);
    ASSERT_TRUE(w);
    SpellingTypingField *field = w->TypingField();
    // Text pixels (blue) of the field: the columns they reach and their vertical middle.
    const auto inked = [field](int &right, int &middle) {
        const QImage image = field->grab().toImage();
        int top = image.height(), bottom = -1;
        right = -1;
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() - 3; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() < 150 || c.red() > 120) continue;
                right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        middle = (top + bottom) / 2;
    };
    TypeKeys(QString(18, u'w'));  // wider than the field at full height: half height
    int right = 0, middle = 0;
    inked(right, middle);
    EXPECT_GT(middle, 18) << "half-height text sits in the middle of the field, not at its top";
    EXPECT_LT(middle, 32);
    TypeKeys(QString(60, u'w'));  // wider than the field even at half height
    // 18 and 60 letters make 78: the engine keeps the whole text, however little of it the field
    // shows.
    ASSERT_EQ(w->Engine().Typed().size(), 78u);
    const QRect caret = field->CaretRect();
    // The caret has to sit near the right edge but inside the frame, which means the text has
    // scrolled.
    EXPECT_GT(caret.left(), 380);
    EXPECT_LT(caret.right(), field->width() - 3);
    inked(right, middle);
    EXPECT_GT(right, caret.left() - 25) << "the end of the text shows next to the caret";
    EXPECT_LT(right, field->width() - 3) << "the text stays inside the frame";
    w->CloseQuietly();
}

TEST_F(SpellingWindowTest, CheckBoxesAndPositionAreSavedAtClosing)
{
    const std::int32_t list = ListOf({u"Haus"});
    SpellingWindow *w = Open(list, true, {1, 1});
    ASSERT_TRUE(w);
    // The box is the reverse of the stored flag: training mode 1 leaves "test mode" unticked.
    EXPECT_FALSE(w->TestModeBox()->IsChecked());
    Click(w->TestModeBox(), QPoint(5, 5));
    Click(w->AutoprogressBox(), QPoint(5, 5));
    EXPECT_FALSE(w->Engine().TrainingMode());
    EXPECT_FALSE(w->Engine().Autoprogress());
    TypeKeys(QStringLiteral("x"));
    PressEnter();
    // In training mode this miss would have added a repeat to the count.
    EXPECT_EQ(w->InfoPanel()->WordCountText(), QStringLiteral("1"));  // test mode: no repeat
    EXPECT_EQ(ReadSpellingOptions(CurrentStore()), (SpellingOptions {1, 1}));  // written at closing
    // An offset with a negative part checks that the sign survives saving.
    w->move(mainWindow->pos() + QPoint(40, -10));
    Click(w, w->Caption()->CloseRect().center());
    EXPECT_EQ(ReadSpellingOptions(CurrentStore()), (SpellingOptions {0, 0}));
    // Slot 44 holds the x offset from the main window and slot 45 the y offset.
    EXPECT_EQ(GetOption(CurrentStore(), 44), 40);
    EXPECT_EQ(GetOption(CurrentStore(), 45), -10);
    FlushDeletes();
    EXPECT_EQ(SpellingWindow::Current(), nullptr);
}

TEST_F(SpellingWindowTest, InTheChainCloseEndsItAndThereIsNoNextExercise)
{
    const std::int32_t list = ListOf({u"Haus"});
    SpellingWindow *w = Open(list, false);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->NextExerciseButton(), nullptr);
    Click(w->CloseButton(), QPoint(10, 10));
    // The chain is ended before the main window is enabled again; "disable" dates from opening.
    EXPECT_EQ(calls, (std::vector<std::string> {"disable", "end", "enable"}));

    // A chain whose learning list is answered here hands on without a window.
    SetExerciseDone(CurrentStore(), ids[0], DoneSpelling, 1);
    calls.clear();
    StartSpelling(CurrentStore(), list, true, false);
    EXPECT_EQ(SpellingWindow::Current(), nullptr);
    // The main window is still disabled and enabled in turn before the chain goes on, though no
    // window appears.
    EXPECT_EQ(calls, (std::vector<std::string> {"disable", "enable", "next"}));
}

}  // namespace
