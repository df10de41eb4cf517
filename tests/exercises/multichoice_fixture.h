#pragma once
// A multiple-choice engine over a fresh store, with its messages, sounds and autoprogress recorded.
#include "store.h"
#include "store_calls.h"
#include "exercise_fixture.h"

#include "multichoice_engine.h"

#include <memory>
#include <utility>

class MultichoiceTest : public ExerciseTest {
protected:
    using Kind = MultichoiceKind;

    void TearDown() override
    {
        engine.reset();
        ExerciseTest::TearDown();
    }

    exercises::MultichoiceEngine &Make(Kind kind)
    {
        engine = std::make_unique<exercises::MultichoiceEngine>(
            kind, options,
            exercises::MultichoiceEngine::Effects {
                [this](const std::string &text, int slot) { told.emplace_back(text, slot); },
                [this](exercises::ExerciseSound sound) { sounds.push_back(static_cast<int>(sound)); },
                [this](int ms) { autoprogress.push_back(ms); }, [this] { ++autoprogressStops; }});
        return *engine;
    }

    // Writes an option file for the exercise.
    static void WriteOptions(Kind kind, MultichoiceOptions o) { WriteMultichoiceOptions(CurrentStore(), kind, o); }

    // A word file of n words whose learning list holds the first windowSize (-1: all); words differ in text.
    std::pair<std::int32_t, std::vector<std::int32_t>> MakeFile(int n, const std::u16string &name, bool hasSound = true,
                                                                int windowSize = -1)
    {
        const auto [list, count] = CreateList(CurrentStore(), name, 0, 0, 0);
        std::vector<std::int32_t> words;
        for (int i = 0; i < n; ++i) {
            const std::u16string tag = name + u"-" + std::u16string(1, static_cast<char16_t>(u'a' + i));
            words.push_back(AddWordWith(list, u"wort " + tag, u"meaning " + tag, 1, hasSound));
        }
        SetWindowSize(CurrentStore(), list, windowSize < 0 ? n : windowSize);
        return {list, words};
    }

    void SetHeaderField(std::int32_t list, std::int32_t ListHeader::*field, std::int32_t value)
    {
        ListHeader h = Header(list);
        h.*field = value;
        WriteListHeader(CurrentStore(), list, h);
    }

    // Plain options: test mode, no autoprogress, choices from other files.
    static MultichoiceOptions Plain() { return {0, 0, 1000, 0, 0, 0}; }

    // The row of a word that is not the right answer.
    int WrongRow() const { return engine->CorrectPosition() == 0 ? 1 : 0; }

    MultichoiceOptions options;
    std::unique_ptr<exercises::MultichoiceEngine> engine;
    std::vector<std::pair<std::string, int>> told;
    std::vector<int> sounds;
    std::vector<int> autoprogress;
    int autoprogressStops = 0;
};
