/*
 * Gives each test one word file and a card player to open on it: SetUp stores its id in list,
 * AddCard fills it, Open shows the window, and TearDown closes it.
 */
#pragma once
// A player window test: a word file "Tiere", cards added to it, the player opened on a profile.
#include "store.h"
#include "store_calls.h"
#include "exercise_window_fixture.h"

#include "card_player_window.h"
#include "options.h"
#include "picture_button.h"
#include "words.h"
#include "vfs_file.h"

using namespace exercises;

class CardPlayerWindowTest : public ExerciseWindowTest {
protected:
    void SetUp() override
    {
        ExerciseWindowTest::SetUp();
        const auto [l, n] = CreateList(CurrentStore(), u"Tiere", 0, 0, 0);
        list = l;
    }
    void TearDown() override
    {
        // The window must close and be deleted while the base fixture's main window and store
        // still exist.
        if (auto *w = CardPlayerWindow::Current()) w->CloseQuietly();
        FlushDeletes();
        ExerciseWindowTest::TearDown();
    }
    std::int32_t AddCard(const std::u16string &word, const std::u16string &meaning, bool sound)
    {
        const auto id = AddWordWith(list, word, meaning, 1, sound);
        if (sound) sound::SaveSoundFile(RecordingPathIn(Root(), id, false), sound::SampleBytes(4410, 1));
        return id;
    }
    CardPlayerWindow *Open(int profile, bool autoprogress)
    {
        // OpenCardPlayer takes neither setting as an argument, so both go into the store's options
        // first.
        SetOption(CurrentStore(), 24, profile);
        SetOption(CurrentStore(), 33, autoprogress ? 1 : 0);
        OpenCardPlayer(CurrentStore(), list);
        return CardPlayerWindow::Current();
    }
    void PressButton(kit::PictureButton *b) { Click(b, QPoint(5, 5)); }

    std::int32_t list = -1;
};
