// Thousands of learner operations in a seeded random order; after every one the store keeps its
// rules (VerifyStore), and the repair finds nothing to mend in a sound store.
#include "store.h"
#include "store_check.h"
#include "store_fixture.h"

#include <random>

namespace {

// Drives a store through up to 600 random operations and checks the folder on disk after each one,
// so a broken rule is reported with the step that caused it. The test loop calls Step, which reads
// the current ids afresh, draws an operation and its targets, and returns a label for the failure
// message. All draws, clock jumps included, come from one generator with a fixed seed, so a
// failing run can be repeated. The loop stops at the first broken step, since later ones would
// build on the damage.
class RandomOperationsTest : public StoreTest {
protected:
    std::mt19937 rng {20261216};

    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); }

    // The vector must not be empty: Below(0) gives 0, and v[0] would read past the end.
    template <class T> T Pick(const std::vector<T> &v)
    {
        return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))];
    }

    std::vector<std::int32_t> InWindow(std::int32_t list)
    {
        std::vector<std::int32_t> out;
        for (const std::int32_t w : ReadListMembers(CurrentStore(), list))
            if (ReadWord(CurrentStore(), w).LearningState == StateInWindow) out.push_back(w);
        return out;
    }

    // One operation; returns its name for the failure message.
    std::string Step()
    {
        const auto lists = ListIds(CurrentStore());
        const auto words = WordIds(CurrentStore());
        // Without word files the draw is forced to 0, so Pick(lists) has something to choose from.
        // Otherwise it is 0 to 11, where 11 falls to default, the repair.
        const int op = lists.empty() ? 0 : Below(12);
        switch (op) {
        case 0: {
            CreateList(CurrentStore(), u"L", 0, 1, Below(6));
            return "create word file";
        }
        case 1:
        case 2: {
            const std::int32_t list = Pick(lists);
            AdmitNewWord(CurrentStore(), list, AddWord(list, u"w", false));
            return "create and admit a word";
        }
        case 3: {
            if (words.empty()) return "share (nothing)";
            const std::int32_t word = Pick(words), list = Pick(lists);
            if (IsListMember(CurrentStore(), word, list)) return "share (already)";
            AddWordToList(CurrentStore(), list, word);
            // Must follow the new membership: a ListCount that differs from the number of word
            // files holding the word breaks a store rule.
            AdjustListCount(CurrentStore(), word, 1);
            return "share a word";
        }
        case 4: {
            const std::int32_t list = Pick(lists);
            const auto in = InWindow(list);
            if (in.empty()) return "graduate (empty)";
            MarkDoneInAll(Pick(in));
            CheckCompletedWords(CurrentStore(), list);
            return "graduate";
        }
        case 5: {
            const std::int32_t list = Pick(lists);
            const auto in = InWindow(list);
            if (in.empty()) return "connect (empty)";
            const std::int32_t word = Pick(in);
            for (int i = 0; i < 6; ++i) RecordConnectSuccess(CurrentStore(), list, word);
            return "connect six times";
        }
        case 6: {
            const std::int32_t list = Pick(lists);
            // The + 1 includes the full size: with 3 members the draw is 0 to 3.
            SetWindowSize(CurrentStore(), list, Below(Header(list).MemberCount + 1));
            return "resize";
        }
        case 7: {
            ResetWindow(CurrentStore(), Pick(lists));
            return "reset";
        }
        case 8: {
            // Moves forward by 0 to 119 days of 86400 seconds, never back.
            clock.now += static_cast<std::int64_t>(Below(120)) * 86400;
            LoadListRegistry(CurrentStore());
            return "readmit after a clock jump";
        }
        case 9: {
            if (words.empty()) return "delete word (none)";
            DeleteWord(CurrentStore(), Pick(words));
            return "delete a word";
        }
        case 10: {
            const MessageAnswer answer {MessageButton::Yes, Below(2) != 0};  // yes, with or without the words
            // Takes a position in the registry, not an id as the other operations do.
            DeleteList(CurrentStore(), Below(static_cast<int>(lists.size())), true,
                       {[answer](const std::string &, const std::string &) { return answer; }, {}, {}, {}});
            return answer.ticked ? "delete a word file and its words" : "delete a word file";
        }
        default: {
            const auto changes = RepairStore(Root());
            for (const auto &c : changes) ADD_FAILURE() << "repair changed a sound store: " << c;
            // The repair works on the folder by its path, so the registries are read again
            // afterwards.
            LoadStore();
            return "repair";
        }
        }
    }

    static void LoadStore()
    {
        LoadWordRegistry(CurrentStore());
        LoadListRegistry(CurrentStore());
    }
};

TEST_F(RandomOperationsTest, EveryStepKeepsTheStoreSound)
{
    for (int i = 0; i < 600; ++i) {
        const std::string what = Step();
        const auto problems = VerifyStore(Root());
        for (const auto &p : problems) ADD_FAILURE() << "step " << i << " (" << what << "): " << p;
        if (!problems.empty()) break;
    }
}

}  // namespace
