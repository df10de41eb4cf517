#include <gtest/gtest.h>

#include <string>

#include "press_state.h"

namespace {

using kit::PressMachine;
using kit::PressState;

// Runs a script of one-letter operations: e enter, l leave, h end hover, p press, r release,
// x end press, d disable, n enable, H hold, D hold and disable, E end hold.
PressMachine RunScript(const std::string &script)
{
    PressMachine m;
    for (const char op : script) {
        switch (op) {
        case 'e': m.Enter(); break;
        case 'l': m.Leave(); break;
        case 'h': m.EndHover(); break;
        case 'p': m.Press(); break;
        case 'r': m.Release(); break;
        case 'x': m.EndPress(); break;
        case 'd': m.Enable(false); break;
        case 'n': m.Enable(true); break;
        case 'H': m.Hold(); break;
        case 'D': m.Hold(true); break;
        case 'E': m.EndHold(); break;
        default: ADD_FAILURE() << "unknown operation " << op;
        }
    }
    return m;
}

TEST(PressMachine, ScriptsEndInTheirStates)
{
    struct Case {
        const char *script;
        PressState state;
        bool enabled, held;
    };
    const Case cases[] = {
        {"", PressState::Normal, true, false},
        {"e", PressState::Hovered, true, false},
        {"ep", PressState::Pressed, true, false},
        {"epr", PressState::Hovered, true, false},
        {"eprl", PressState::Normal, true, false},
        {"p", PressState::Pressed, true, false},   // a press without a move first
        {"pl", PressState::Normal, true, false},   // leaving ends a press
        {"ph", PressState::Pressed, true, false},  // ending only the hover keeps it
        {"eh", PressState::Normal, true, false},
        {"r", PressState::Hovered, true, false},  // the Enter key's click
        {"x", PressState::Normal, true, false},   // nothing pressed, nothing to end
        {"epx", PressState::Hovered, true, false},
        {"ed", PressState::Disabled, false, false},
        {"depreh", PressState::Disabled, false, false},  // a disabled control ignores input
        {"dl", PressState::Disabled, false, false},
        {"dn", PressState::Normal, true, false},
        {"eH", PressState::Pressed, true, true},
        {"Helrpx", PressState::Pressed, true, true},  // a held control ignores input and leaving
        {"HE", PressState::Normal, true, false},
        {"dHE", PressState::Normal, true, false},  // releasing a hold enables
        {"D", PressState::Pressed, false, true},
        {"Dn", PressState::Normal, true, true},  // enabling keeps the hold
        {"Dne", PressState::Normal, true, true},
        {"DnE", PressState::Normal, true, false},
    };
    for (const Case &c : cases) {
        const PressMachine m = RunScript(c.script);
        EXPECT_EQ(m.State(), c.state) << c.script;
        EXPECT_EQ(m.Enabled(), c.enabled) << c.script;
        EXPECT_EQ(m.Held(), c.held) << c.script;
    }
}

TEST(PressMachine, OperationsSayWhetherTheyChangedOrWereTaken)
{
    PressMachine m;
    EXPECT_TRUE(m.Enter());
    EXPECT_FALSE(m.Enter());
    EXPECT_TRUE(m.Press());
    EXPECT_TRUE(m.Press());  // taken again, though nothing changes
    EXPECT_TRUE(m.Release());
    EXPECT_FALSE(m.Release());  // hovered, not pressed
    EXPECT_FALSE(m.EndPress());
    m.Hold();
    EXPECT_FALSE(m.Press());
    EXPECT_FALSE(m.Release());
    EXPECT_FALSE(m.TakesInput());
    EXPECT_TRUE(m.EndHold());
    EXPECT_FALSE(m.EndHold());
}

TEST(CellOf, MapsEachStateToItsPicture)
{
    const kit::StateCells arrows {1, 2, 3, 0};
    EXPECT_EQ(kit::CellOf(PressState::Normal, arrows), 1);
    EXPECT_EQ(kit::CellOf(PressState::Hovered, arrows), 2);
    EXPECT_EQ(kit::CellOf(PressState::Pressed, arrows), 3);
    EXPECT_EQ(kit::CellOf(PressState::Disabled, arrows), 0);
}

}  // namespace
