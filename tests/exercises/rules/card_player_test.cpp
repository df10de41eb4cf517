// The flash-card player's stepping and its pauses, on a virtual clock.
#include "card_player.h"
#include "store.h"
#include "study_history.h"
#include "exercise_fixture.h"
#include "words.h"

#include <optional>

namespace {

using exercises::CardPlayer;

// Notes what the player shows, at which virtual time; a pause passes when the test says so.
class FakeCardView : public exercises::CardView {
public:
    void ClearElements() override { Note("clear"); }
    void ShowText(int element, const std::u16string &text) override
    {
        // Each UTF-16 unit is narrowed to one char, so the words and meanings in these tests have
        // to stay ASCII for the log to read as written.
        Note("show " + std::to_string(element) + " " + std::string(text.begin(), text.end()));
    }
    std::uint32_t PlayRecording(int element, std::int32_t) override
    {
        Note("play " + std::to_string(element));
        // The player adds this length to the element's own delay, so playMs decides how far a
        // recording pushes back what follows.
        return playMs;
    }
    void StopRecordings() override {}
    void MarkLabel(int, bool) override {}
    // Calls back into the player, so player must point at the live one before anything refreshes
    // the line; Make sets it right after construction.
    void RefreshInfo() override { info = player->CurrentWordLine().text; }
    void WaitThenTick(int ms) override { pending = ms; }
    void CancelWait() override { pending.reset(); }
    void PlayEndSound() override { Note("end sound"); }
    void RunningChanged(bool) override {}

    void Note(const std::string &what) { events.push_back(std::to_string(now) + " " + what); }
    // Lets the pending pauses pass until the player asks for none.
    void RunOut(int maxTicks = 100)
    {
        // The pause is taken out before Tick runs, because Tick may ask for the next one through
        // WaitThenTick; clearing it afterwards would lose that request. The tick limit ends the
        // loop for a player that keeps asking.
        while (pending && maxTicks-- > 0) {
            now += *std::exchange(pending, std::nullopt);
            player->Tick();
        }
    }
    // Lets exactly one pause pass.
    void TickOnce()
    {
        // The caller must know that a pause is pending, since an empty optional may not be
        // dereferenced.
        now += *std::exchange(pending, std::nullopt);
        player->Tick();
    }

    CardPlayer *player = nullptr;
    std::optional<int> pending;
    int now = 0;
    std::uint32_t playMs = 0;
    std::string info;
    std::vector<std::string> events;
};

class CardPlayerTest : public ExerciseTest {
protected:
    // n is how many elements a card uses. Kinds and delays are filled for all three slots
    // regardless, as the third delay counts even for a card of one element.
    CardProfile Profile(std::int32_t n, std::array<std::int32_t, 3> kinds, std::array<std::int32_t, 3> delays)
    {
        CardProfile p;
        p.SetName(u"p");
        p.ElementCount = n;
        for (std::size_t i = 0; i < 3; ++i) {
            p.ElementKinds[i] = kinds[i];
            p.ElementDelays[i] = delays[i];
        }
        return p;
    }
    CardPlayer &Make(std::vector<std::int32_t> deck, const CardProfile &p, bool autoprogress)
    {
        player.emplace(view, std::move(deck), p, autoprogress);
        view.player = &*player;
        return *player;
    }

    // Declared before player and so destroyed after it, as the player works on this view for its
    // whole life.
    FakeCardView view;
    std::optional<CardPlayer> player;
};

TEST_F(CardPlayerTest, AllAtOnceWithOneWordShowsEverythingThenPausesThenEnds)
{
    const auto [list, w] = MakeList(0, 0);
    const auto id = AddWordWith(list, u"Hund", u"dog", 1, true);
    view.playMs = 450;
    // With every delay at 0 the three elements appear together at time 0 and one pause follows:
    // 450 ms of recording plus the 300 ms minimum between words gives 750.
    auto &p = Make({id}, Profile(3, {ElementWord, ElementMeaning, ElementRecording}, {0, 0, 0}), true);
    p.Start();
    view.RunOut();
    EXPECT_EQ(view.events, (std::vector<std::string> {"0 clear", "0 show 0 Hund", "0 show 1 dog", "0 play 2",
                                                      // the recording's time, then the smallest pause between words
                                                      "750 end sound"}));
    EXPECT_EQ(view.info, "Finished");
    EXPECT_FALSE(p.Running());
    EXPECT_EQ(p.Position(), 0);
    EXPECT_EQ(ReadWord(CurrentStore(), id).AskedCount[0], 1);
}

TEST_F(CardPlayerTest, TimedCardsWaitEachDelayAndCountEachWordOnce)
{
    const auto [list, w] = MakeList(0, 0);
    const auto a = AddWordWith(list, u"Hund", u"dog", 1, true);
    const auto b = AddWordWith(list, u"Katze", u"cat", 1, false);
    view.playMs = 1000;
    // Word a shows at 0, plays at 1200, shows its meaning at 1200 + 1000 + 500 = 2700 and gives
    // way at 2700 + 2000 + 2000 = 6700. Word b has no recording, so that slot costs its 500 alone:
    // 6700 + 1200 + 500 = 8400.
    auto &p = Make({a, b}, Profile(3, {ElementWord, ElementRecording, ElementMeaning}, {1200, 500, 2000}), true);
    p.Start();
    view.RunOut();
    EXPECT_EQ(view.events, (std::vector<std::string> {"0 clear", "0 show 0 Hund", "1200 play 1", "2700 show 2 dog",
                                                      // the last element's delay, then the pause between words
                                                      "6700 clear", "6700 show 0 Katze",
                                                      // no recording: only its delay
                                                      "8400 show 2 cat", "12400 end sound"}));
    EXPECT_EQ(ReadWord(CurrentStore(), a).AskedCount[0], 1);
    EXPECT_EQ(ReadWord(CurrentStore(), b).AskedCount[0], 1);
    const auto history = ReadStudyHistory(Root()).records;
    ASSERT_EQ(history.size(), 2u);
    // The stamp is the fixture's clock, not the view's virtual time. The word file is -1, since
    // the player was given bare word ids and no list.
    EXPECT_EQ(history[0],
              (HistoryRecord {static_cast<std::uint32_t>(clock.now), a, -1, 0, 0, HistoryKind::Shown, 0, false}));
    EXPECT_EQ(history[1].word, b);
}

TEST_F(CardPlayerTest, StopInTheMiddleAndStartGoesOnWithTheNextElement)
{
    const auto [list, w] = MakeList(0, 0);
    const auto a = AddWordWith(list, u"Hund", u"dog");
    const auto b = AddWordWith(list, u"Katze", u"cat");
    auto &p = Make({a, b}, Profile(2, {ElementWord, ElementMeaning, 0}, {1000, 50, 0}), true);
    p.Start();
    EXPECT_EQ(view.info, "1");
    // Stop drops the pending 1000 ms without letting them pass, which is why the resumed run shows
    // the meaning at time 0.
    p.Stop();
    EXPECT_FALSE(view.pending);
    EXPECT_EQ(view.info, "Paused at 1");
    view.events.clear();
    p.Start();
    EXPECT_EQ(view.events, (std::vector<std::string> {"0 show 1 dog"}));
    view.RunOut();
    EXPECT_EQ(view.events.back(), "1700 end sound");  // 50 + 300 (raised) + 1000 + 50 + 300
    EXPECT_EQ(ReadWord(CurrentStore(), a).AskedCount[0], 1);
    EXPECT_EQ(ReadWord(CurrentStore(), b).AskedCount[0], 1);
}

TEST_F(CardPlayerTest, ManualSteppingSkipsEmptyElementsAndBlocksStartAtTheEnd)
{
    const auto [list, w] = MakeList(0, 0);
    const auto a = AddWordWith(list, u"Hund", u"", 1, false);
    const auto b = AddWordWith(list, u"Katze", u"cat", 1, true);
    auto &p = Make({a, b}, Profile(3, {ElementWord, ElementRecording, ElementMeaning}, {1000, 1000, 1000}), false);
    const std::vector<std::vector<std::string>> presses = {
        {"0 clear", "0 show 0 Hund"},
        // word a has no recording and no meaning: on to b
        {"0 clear", "0 show 0 Katze"},
        {"0 play 1"},
        {"0 show 2 cat"},
        {"0 end sound"},
    };
    for (const auto &expected : presses) {
        view.events.clear();
        p.Start();
        EXPECT_EQ(view.events, expected);
        EXPECT_FALSE(view.pending);
    }
    EXPECT_EQ(view.info, "Finished");
    EXPECT_TRUE(p.StartBlocked());
    view.events.clear();
    p.Start();
    EXPECT_TRUE(view.events.empty());
    // Back lifts the block at the end of the deck. The replay then counts word a a second time,
    // while b, not reached again, stays at 1.
    p.Back();
    EXPECT_FALSE(p.StartBlocked());
    EXPECT_EQ(view.info, "Press Play ...");
    p.Start();
    EXPECT_EQ(p.Position(), 1);
    EXPECT_EQ(ReadWord(CurrentStore(), a).AskedCount[0], 2);
    EXPECT_EQ(ReadWord(CurrentStore(), b).AskedCount[0], 1);
}

TEST_F(CardPlayerTest, BackDuringARunStartsTheDeckAgain)
{
    const auto [list, w] = MakeList(0, 0);
    const auto a = AddWordWith(list, u"Hund", u"dog");
    const auto b = AddWordWith(list, u"Katze", u"cat");
    // The only element has a delay of 0, yet the third delay is set to 500: it is the pause
    // between words, whatever the element count. The two ticks below together move the clock to
    // 500.
    auto &p = Make({a, b}, Profile(1, {ElementWord, 0, 0}, {0, 0, 500}), true);
    p.Start();
    view.TickOnce();  // the first card's pause
    view.TickOnce();  // the second card shows
    EXPECT_EQ(p.Position(), 2);
    p.Back();
    EXPECT_FALSE(p.Running());
    EXPECT_FALSE(view.pending);
    EXPECT_EQ(view.events.back(), "500 clear");
    EXPECT_EQ(view.info, "Press Play ...");
    view.events.clear();
    // The deck begins again with its first word, where a start after Stop would have gone on from
    // the same place.
    p.Start();
    EXPECT_EQ(view.events, (std::vector<std::string> {"500 clear", "500 show 0 Hund"}));
}

}  // namespace
