// The closing steps every exercise window shares, by each way out.
#include "exercise_window_fixture.h"
#include "store.h"

#include "button.h"
#include "caption_bar.h"
#include "exercise_window.h"

#include <QPointer>

using exercises::ExerciseWindow;

namespace {

// A probe exercise window logs its companion-closing and release hooks into the fixture's own list
// of calls, so a single sequence shows how they interleave with enabling or refreshing the main
// window and with the chain's end or next step. One test leaves the window by each way out and
// compares that sequence, the saved offset and the deletion of the window. The other checks where
// ShowPlaced puts it for saved, far-off and missing offsets. Options 12 and 13 carry the x and y
// offset from the main window between closing and the next opening, so the tests set them before
// placing a window.
class ProbeWindow : public ExerciseWindow {
public:
    ProbeWindow(std::int32_t list, bool standalone, std::vector<std::string> &log, bool centred = false)
        : ExerciseWindow(CurrentStore(),
                         {QStringLiteral("Probe"), QStringLiteral("Probe Exercise"), 400, 300, 12, centred}, list,
                         standalone),
          log_(log)
    {
        AddClosingButtons(QPoint(180, 270), QStringLiteral("Go on"), QPoint(322, 270), QStringLiteral("Close"));
    }

protected:
    void CloseCompanions() override { log_.push_back("companions"); }
    void ReleaseExercise() override { log_.push_back("release"); }

private:
    // Held by reference so that the hooks append in real order among the fixture's entries; the
    // vector must outlive the window.
    std::vector<std::string> &log_;
};

}  // namespace

TEST_F(ExerciseWindowTest, EachWayOutClosesInItsOrder)
{
    const auto [list, words] = MakeList(3, 3);
    // The completion check graduates words that are done in all exercises, so the zero window
    // count at the end depends on this.
    for (auto w : words) MarkDoneInAll(w);
    enum Way { CloseButton, NextExercise, CaptionBox, WindowClosed };
    const struct {
        Way way;
        bool standalone;
        std::vector<std::string> calls;
    } cases[] = {
        {CloseButton, true, {"companions", "enable", "refresh", "release"}},
        {CloseButton, false, {"end", "companions", "enable", "release"}},
        {NextExercise, false, {"companions", "enable", "release", "next"}},
        {CaptionBox, false, {"companions", "enable", "release"}},
        {WindowClosed, true, {"companions", "enable", "refresh", "release"}},
    };
    for (const auto &c : cases) {
        calls.clear();
        // Every case leaves 60 and 20 behind on closing. Without this reset the next window would
        // open at (260, 170) and not at the main window's corner.
        SetOption(CurrentStore(), 12, 0);
        SetOption(CurrentStore(), 13, 0);
        // The QPointer becomes null once the window is destroyed, which lets the loop check that
        // closing also deletes it.
        QPointer<ProbeWindow> w = new ProbeWindow(list, c.standalone, calls);
        w->ShowPlaced();
        // No offset saved: the top-left corner on the main window's.
        EXPECT_EQ(w->pos(), QPoint(200, 150));
        EXPECT_EQ(w->NextExerciseButton() != nullptr, !c.standalone);
        // With the main window at (200, 150), this gives the offset 260 - 200 = 60 and 170 - 150 =
        // 20 expected after closing.
        w->move(260, 170);
        switch (c.way) {
        case CloseButton: Click(w->CloseButton(), QPoint(10, 10)); break;
        case NextExercise: Click(w->NextExerciseButton(), QPoint(10, 10)); break;
        case CaptionBox: Click(w, w->Caption()->CloseRect().center()); break;
        case WindowClosed: w->close(); break;
        }
        EXPECT_EQ(calls, c.calls) << c.way << " " << c.standalone;
        EXPECT_EQ(GetOption(CurrentStore(), 12), 60);
        EXPECT_EQ(GetOption(CurrentStore(), 13), 20);
        FlushDeletes();
        EXPECT_TRUE(w.isNull());
    }
    // Alone, closing ran the completion check: the words are graduated.
    EXPECT_EQ(Header(list).WindowCount, 0);
}

TEST_F(ExerciseWindowTest, OpensAtTheSavedOffsetInsideTheWorkArea)
{
    const auto [list, words] = MakeList(1, 1);
    SetOption(CurrentStore(), 12, 30);
    SetOption(CurrentStore(), 13, -20);
    auto *w = new ProbeWindow(list, true, calls);
    w->ShowPlaced();
    EXPECT_EQ(w->pos(), QPoint(230, 130));
    // Unclamped, x would be 200 - 1000 = -800; the window is held inside the work area at 4.
    SetOption(CurrentStore(), 12, -1000);
    w->ShowPlaced();
    EXPECT_EQ(w->pos().x(), 4);
    w->CloseQuietly();
    // A window whose place says centred opens centred on the main window while nothing is saved.
    SetOption(CurrentStore(), 12, 0);
    SetOption(CurrentStore(), 13, 0);
    auto *centred = new ProbeWindow(list, true, calls, true);
    centred->ShowPlaced();
    // Integer division makes this (200 + 90, 150 + 100), that is (290, 250).
    EXPECT_EQ(centred->pos(), QPoint(200 + (580 - 400) / 2, 150 + (501 - 300) / 2));
    centred->CloseQuietly();
}
