// The word review window on the offscreen platform: modes, Know It and Don't Know It, the word
// actions, the keyboard shortcuts and the repopulate question; the store is checked after each.
#include "exercise_window_fixture.h"
#include "store.h"

#include "button.h"
#include "drop_down_box.h"
#include "learning_list.h"
#include "check_box.h"
#include "option_slots.h"
#include "options.h"
#include "review_options_window.h"
#include "verify_store.h"
#include "word_files.h"
#include "word_review_window.h"
#include "words.h"
#include "vfs_file.h"

using namespace exercises;

// Opens a word review window over a list of four words, three of them in the learning list, and
// drives it with key events and clicks. The base SetUp runs before the list is made, and options
// are set before Open so that the window starts in the mode under test. A test then compares two
// sides of each action: what the window shows, and what the store holds when it is read again. The
// store verifier runs after the changes, so a wrong count on disk is caught even where the window
// looks right.
class WordReviewWindowTest : public ExerciseWindowTest {
protected:
    void SetUp() override
    {
        ExerciseWindowTest::SetUp();
        const auto [l, w] = MakeList(4, 3, u"Tiere");
        list = l;
        words = w;
        // Each word gets a recording before a window opens, so auto play finds a file for
        // whichever word is shown.
        for (auto id : words) sound::SaveSoundFile(RecordingPathIn(Root(), id, false), sound::SampleBytes(4410, 1));
        // Slot 78 chooses the mode: 0 pages through the three words of the learning list, 2
        // through all four members. Slot 80 is progressive display, which the options test turns
        // on and reads back as 1.
        SetOption(CurrentStore(), 78, 0);
        SetOption(CurrentStore(), 79, 1);
        SetOption(CurrentStore(), 80, 0);
        SetOption(CurrentStore(), 81, 1);
    }
    void TearDown() override
    {
        // A test may have closed its window already, so Current can be null here. Deletions are
        // flushed before the base fixture is torn down, so that no window outlives it.
        if (auto *w = WordReviewWindow::Current()) w->CloseQuietly();
        FlushDeletes();
        ExerciseWindowTest::TearDown();
    }
    WordReviewWindow *Open()
    {
        OpenWordReview(CurrentStore(), list);
        return WordReviewWindow::Current();
    }
    void Key(QWidget *w, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers the key at once and straight to the window, so no focus is needed and
        // the event may live on the stack.
        QApplication::sendEvent(w, &press);
    }
    void ExpectStoreSound(const char *after)
    {
        SCOPED_TRACE(after);
        // One failure is added for each problem found, so a single run lists them all under the
        // name of the step.
        for (const auto &p : VerifyStore(Root())) ADD_FAILURE() << p;
    }

    std::int32_t list = -1;
    std::vector<std::int32_t> words;
};

TEST_F(WordReviewWindowTest, KnowItOnTheLastWordShowsThePreviousThenTheEmptyState)
{
    auto *w = Open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(mainEnabled);
    EXPECT_EQ(w->Pager().Count(), 3);
    EXPECT_EQ(w->Shown().WordId, words[0]);
    EXPECT_EQ(w->StatusText(), "In Learning List");
    EXPECT_EQ(w->Plays(), 1);  // auto play with the word
    EXPECT_FALSE(w->AddButton()->IsEnabled());
    EXPECT_TRUE(w->DropButton()->IsEnabled());
    Key(w, Qt::Key_Right);
    Key(w, Qt::Key_Down);
    EXPECT_EQ(w->Shown().WordId, words[2]);
    EXPECT_FALSE(w->NextButton()->IsEnabled());
    Key(w, Qt::Key_Up);
    // Up plays the word again without moving. One play on opening, two for Right and Down and one
    // for Up make 4, and K below still acts on words[2].
    EXPECT_EQ(w->Plays(), 4);
    Key(w, Qt::Key_K);
    ExpectStoreSound("Know It on the last word");
    EXPECT_EQ(w->Pager().Count(), 2);
    EXPECT_EQ(w->Shown().WordId, words[1]);
    Key(w, Qt::Key_Left);
    EXPECT_EQ(w->Shown().WordId, words[0]);
    Click(w->KnowButton(), QPoint(10, 10));
    Click(w->KnowButton(), QPoint(10, 10));
    ExpectStoreSound("Know It on every word");
    EXPECT_EQ(w->Pager().Count(), 0);
    EXPECT_FALSE(w->KnowButton()->IsEnabled());
    EXPECT_FALSE(w->NextButton()->IsEnabled());
    EXPECT_FALSE(w->ZeroButton()->IsEnabled());
    EXPECT_EQ(Header(list).WindowCount, 0);
    // Closing asks to refill the list to its size of 3; Yes does.
    AnswerNextMessageBox();
    w->CloseFromButton();
    // The answer had to be queued before the close, because the question is put while
    // CloseFromButton runs.
    EXPECT_EQ(boxesAnswered, 1);
    EXPECT_EQ(Header(list).WindowCount, 1);  // only one unlearned word is left
    EXPECT_TRUE(mainEnabled);
    ExpectStoreSound("repopulated");
}

TEST_F(WordReviewWindowTest, AllWordsModeKeepsTheWordWithDontKnowIt)
{
    SetOption(CurrentStore(), 78, 2);
    auto *w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Pager().Count(), 4);
    // The button's left edge stands for its caption: 304 while it offers Know It, 266 once the
    // word is learned and it offers Don't Know It.
    EXPECT_EQ(w->KnowButton()->x(), 304);
    Key(w, Qt::Key_K);
    ExpectStoreSound("Know It in all words");
    // Unlike in the learning list mode, a learned word stays among the pages, so the count and the
    // shown word do not change.
    EXPECT_EQ(w->Pager().Count(), 4);
    EXPECT_EQ(w->Shown().WordId, words[0]);
    EXPECT_EQ(w->KnowButton()->x(), 266);
    EXPECT_EQ(w->StatusText(), "Marked as learned 0 minutes ago");
    EXPECT_TRUE(w->AddButton()->IsEnabled());
    EXPECT_FALSE(w->DropButton()->IsEnabled());
    Key(w, Qt::Key_K);  // Don't Know It
    ExpectStoreSound("Don't Know It");
    EXPECT_EQ(w->KnowButton()->x(), 304);
    EXPECT_EQ(w->StatusText(), "In Learning List");
    Click(w->DropButton(), QPoint(10, 10));
    ExpectStoreSound("Drop");
    EXPECT_EQ(w->StatusText(), "Not yet learned");
    Click(w->AddButton(), QPoint(10, 10));
    ExpectStoreSound("Add");
    EXPECT_EQ(ReadWord(CurrentStore(), words[0]).LearningState, 0);
    // The last member waits: Zero Exercise Scores after the exercises were passed.
    Key(w, Qt::Key_Right);
    Key(w, Qt::Key_Right);
    Key(w, Qt::Key_Right);
    EXPECT_EQ(w->Shown().WordId, words[3]);
    EXPECT_FALSE(w->ZeroButton()->IsEnabled());
    SetExerciseDone(CurrentStore(), words[3], 0, 1);
    // The exercise result was written straight to the store, so the window is rebuilt before its
    // button is checked.
    w->Rebuild(true);
    EXPECT_TRUE(w->ZeroButton()->IsEnabled());
    Click(w->ZeroButton(), QPoint(10, 10));
    ExpectStoreSound("Zero");
    EXPECT_EQ(ReadWord(CurrentStore(), words[3]).ExerciseDone[0], 0);
    EXPECT_FALSE(w->ZeroButton()->IsEnabled());
}

TEST_F(WordReviewWindowTest, OptionsWindowHandsEachChangeOverAndIsKeptOnClosing)
{
    auto *w = Open();
    ASSERT_TRUE(w);
    Click(w->OptionsButton(), QPoint(10, 10));
    auto *o = w->OptionsWindow();
    ASSERT_TRUE(o);
    EXPECT_EQ(o->PositionBox()->GetState(), kit::PressState::Disabled);  // progressive display is off
    Click(o->ProgressiveBox(), QPoint(5, 5));
    EXPECT_TRUE(w->Pager().Options().progressive);
    EXPECT_NE(o->PositionBox()->GetState(), kit::PressState::Disabled);
    // With the word shown progressively, Down reveals the meaning before moving on.
    w->Rebuild(false);
    // The meaning is still hidden, so this Down is spent on showing it and the position stays at
    // 1. Positions count from 1.
    Key(w, Qt::Key_Down);
    EXPECT_EQ(w->Pager().Position(), 1);
    EXPECT_TRUE(w->Pager().MeaningVisible());
    Key(w, Qt::Key_Down);
    EXPECT_EQ(w->Pager().Position(), 2);
    // A second press of "Review Options" closes it, keeping its place beside the review.
    o->move(w->pos() + QPoint(30, 40));
    Click(w->OptionsButton(), QPoint(10, 10));
    // Reading the window after it closed relies on its deletion being deferred.
    EXPECT_TRUE(o->IsClosed());
    // The place is kept as an offset from the review window, x in this slot and y in the next, so
    // it follows wherever the review is opened.
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::ReviewOptionsOffset), 30);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::ReviewOptionsOffset + 1), 40);
    Click(w->OptionsButton(), QPoint(10, 10));
    ASSERT_TRUE(w->OptionsWindow());
    EXPECT_EQ(w->OptionsWindow()->pos(), w->pos() + QPoint(30, 40));
    w->CloseQuietly();
    EXPECT_EQ(GetOption(CurrentStore(), 80), 1);
    ExpectStoreSound("options");
}
