#pragma once
// A fresh data root per test, a clock the test sets, fatal errors turned into exceptions, and
// messages collected. Every test ends by checking the store's rules with VerifyStore.
#include "clock.h"
#include "data_root.h"
#include "fatal_error.h"
#include "learning_list.h"
#include "store.h"
#include "store_host.h"
#include "temp_dir.h"
#include "verify_store.h"
#include "word_files.h"
#include "words.h"
#include "store_calls.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

// Thrown in place of ending the program.
struct FatalExit {
    FatalErrorInfo info;
};

// A clock at a settable moment, reading calendar dates as the program does: in the local time
// zone (the review tests also run under zones far from UTC and across daylight-saving changes).
class FakeClock : public Clock {
public:
    std::int64_t now = 1700000000;
    std::int64_t Now() const override { return now; }
    CalendarTime Local(std::int64_t t) const override { return SystemClock().Local(t); }
    // Seconds since 1970 of local midnight on a date.
    static std::int64_t At(int year, int month, int day)
    {
        std::tm tm {};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_isdst = -1;
        return static_cast<std::int64_t>(mktime(&tm));
    }
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetClock(CurrentStore(), &clock);
        SetFatalErrorHandler([](const FatalErrorInfo &info) { throw FatalExit {info}; });
        SetStoreHost(CurrentStore(),
                     {[this](const std::string &text) { messages.push_back(text); }, [this] { ++refreshes; }});
        ASSERT_TRUE(Wrote(PrepareDataFolders(CurrentStore(), dir.withSlash())));
        LoadWordRegistry(CurrentStore());
        Wrote(LoadListRegistry(CurrentStore()));
    }

    void TearDown() override
    {
        if (verifyAtEnd) {
            const auto problems = VerifyStore(dir.withSlash());
            for (const auto &p : problems) ADD_FAILURE() << "store rule broken: " << p;
        }
        SetStoreHost(CurrentStore(), {});
        SetFatalErrorHandler({});
        SetClock(CurrentStore(), nullptr);
    }

    std::string Root() const { return dir.withSlash(); }

    // A new word with the given text, held by the word file (ListCount kept right).
    std::int32_t AddWord(std::int32_t list, const std::u16string &word = u"Haus", bool hasSound = true)
    {
        WordRecord r;
        r.SetWord(word);
        r.SetMeaning(u"house");
        r.WordType = 1;
        r.HasSound = hasSound ? 1 : 0;
        r.ListCount = list == -1 ? 0 : 1;
        return CreateWord(CurrentStore(), r, list);
    }

    // A word file of n fresh words with learning-list size `size`; returns (list, words).
    std::pair<std::int32_t, std::vector<std::int32_t>> MakeList(int n, int size,
                                                                const std::u16string &name = u"Animals")
    {
        const auto [list, count] = CreateList(CurrentStore(), name, 0, 1, 0);
        std::vector<std::int32_t> words;
        for (int i = 0; i < n; ++i)
            words.push_back(AddWord(list, u"w" + std::u16string(1, static_cast<char16_t>(u'A' + i))));
        SetWindowSize(CurrentStore(), list, size);
        return {list, words};
    }

    static void MarkDoneInAll(std::int32_t word)
    {
        for (int slot : {0, 1, 2, 3, 4}) Wrote(SetExerciseDone(CurrentStore(), word, slot, 1));
    }

    static ListHeader Header(std::int32_t list)
    {
        ListHeader h;
        EXPECT_TRUE(ReadListHeader(CurrentStore(), list, h));
        return h;
    }

    testsupport::TempDir dir;
    FakeClock clock;
    std::vector<std::string> messages;
    int refreshes = 0;
    bool verifyAtEnd = true;
};
