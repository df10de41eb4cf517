#pragma once
// A fresh store with a recording exercise host: what the exercises ask of the main window and
// the chain is counted, and every test ends with VerifyStore.
#include "store.h"
#include "store_calls.h"
#include "store_fixture.h"

#include "exercise_host.h"
#include "options.h"
#include "random_source.h"

#include <deque>
#include <string>
#include <vector>

class ExerciseTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(LoadOptions(CurrentStore()));
        exercises::SetExerciseHost({[this](bool on) {
                                        mainEnabled = on;
                                        calls.push_back(on ? "enable" : "disable");
                                    },
                                    [this] { calls.push_back("refresh"); },
                                    [this](Store &) { calls.push_back("next"); },
                                    [this](Store &) { calls.push_back("end"); }});
    }

    void TearDown() override
    {
        exercises::SetExerciseHost({});
        SetRandomSource({});
        StoreTest::TearDown();
    }

    // The random source gives these values in turn, then zeros.
    void UseRandomValues(std::vector<int> values)
    {
        randomValues.assign(values.begin(), values.end());
        SetRandomSource([this] {
            if (randomValues.empty()) return 0;
            const int v = randomValues.front();
            randomValues.pop_front();
            return v;
        });
    }

    // A word with its own texts and type, held by list (-1: by no word file).
    std::int32_t AddWordWith(std::int32_t list, const std::u16string &word, const std::u16string &meaning, int type = 1,
                             bool hasSound = false)
    {
        WordRecord r;
        r.SetWord(word);
        r.SetMeaning(meaning);
        r.WordType = type;
        r.HasSound = hasSound ? 1 : 0;
        r.ListCount = list == -1 ? 0 : 1;
        return CreateWord(CurrentStore(), r, list);
    }

    bool mainEnabled = true;
    std::vector<std::string> calls;
    std::deque<int> randomValues;
};
