// Two stores on two data folders open in one process: each keeps its own folder, options,
// registries, clock and messages, and the operations work on the one made current.
#include "store.h"

#include "data_root.h"
#include "option_slots.h"
#include "store_calls.h"
#include "store_fixture.h"
#include "store_start.h"
#include "temp_dir.h"
#include "word_record.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct OpenStore {
    testsupport::TempDir dir;
    Store store;
    std::vector<std::string> messages;
};

// Opens the folder as the program does and gives it one word file named name with one word.
void Open(OpenStore &s, const FakeClock &clock, const std::u16string &name, int windowSize)
{
    const UseStore use(s.store);
    SetClock(CurrentStore(), &clock);
    SetStoreHost(CurrentStore(), {[&s](const std::string &text) { s.messages.push_back(text); }, {}});
    ASSERT_EQ(StartStore(s.store, s.dir.withSlash()).result, StartResult::Ready);
    ASSERT_TRUE(Wrote(LoadStore(CurrentStore())));
    ASSERT_TRUE(Wrote(SetOption(CurrentStore(), OptionSlot::NewWordFileWindowSize, windowSize)));
    const auto [list, position] = CreateList(CurrentStore(), name, 0, 0, windowSize);
    WordRecord word;
    word.SetWord(name);
    CreateWord(CurrentStore(), word, list);
}

TEST(StoreTest, TwoStoresOnTwoFoldersStayApart)
{
    OpenStore a, b;
    FakeClock early, late;
    early.now = 1700000000;
    late.now = 1800000000;
    Open(a, early, u"Erste", 5);
    Open(b, late, u"Zweite", 7);

    for (const auto &[s, name, size, created] :
         {std::tuple {&a, u"Erste", 5, 1700000000}, std::tuple {&b, u"Zweite", 7, 1800000000}}) {
        const UseStore use(s->store);
        EXPECT_EQ(DataRoot(CurrentStore()), s->dir.withSlash());
        EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::NewWordFileWindowSize), size);
        ASSERT_EQ(ListIds(CurrentStore()).size(), 1u);
        ASSERT_EQ(WordIds(CurrentStore()).size(), 1u);
        ListHeader header;
        ASSERT_TRUE(ReadListHeader(CurrentStore(), ListIds(CurrentStore())[0], header));
        EXPECT_EQ(header.Name(), name);
        EXPECT_EQ(header.Created, created);
        EXPECT_EQ(ReadWord(CurrentStore(), WordIds(CurrentStore())[0]).WordText(), name);
        // A failed write is reported to this store's learner only.
        StoreReport(CurrentStore(), WriteResult::Failed("disk", ENOSPC));
        EXPECT_EQ(s->messages.size(), 1u);
    }
    // What the stores wrote reads back from their own folders.
    for (OpenStore *s : {&a, &b}) {
        Store fresh;
        const UseStore use(fresh);
        SetDataRoot(CurrentStore(), s->dir.withSlash());
        ASSERT_TRUE(LoadOptions(CurrentStore()));
        ASSERT_TRUE(Wrote(LoadStore(CurrentStore())));
        EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::NewWordFileWindowSize), s == &a ? 5 : 7);
        EXPECT_EQ(ListIds(CurrentStore()).size(), 1u);
    }
}

}  // namespace
