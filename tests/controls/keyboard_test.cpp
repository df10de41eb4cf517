/*
 * Tests the on-screen German keyboard at two levels. The layout functions are checked alone,
 * turning points and X keycodes into slot numbers; then a real board gets synthetic clicks and key
 * events, and what its callback reports collects in one string. Physical keys follow two rules
 * that the tests play against each other: letters go by the place of the key, while marks come as
 * the active layout produces them.
 */
#include "kit_fixture.h"

#include <QApplication>
#include <QKeyEvent>

#include <map>

#include "keyboard.h"
#include "keyboard_layout.h"

namespace {

namespace keys = kit::keys;

TEST(KeyboardLayout, SlotsAndGaps)
{
    // Slots repeat every 36 pixels with a one-pixel gap: x 1 to 35 is the first key, 36 the gap
    // and 37 the start of the second.
    EXPECT_EQ(keys::KeyAt({1, 1}), 0);
    EXPECT_EQ(keys::KeyAt({35, 34}), 0);
    EXPECT_EQ(keys::KeyAt({36, 10}), -1) << "the gap between q and w";
    EXPECT_EQ(keys::KeyAt({37, 10}), 1);
    EXPECT_EQ(keys::KeyAt({397, 120}), -1) << "right of Enter";
    // The space bar covers five columns: 109 is 1 + 3 * 36, the start of the fourth, and 287 is
    // 109 + 5 * 36 - 2, the last pixel of the eighth.
    for (int x : {109, 200, 287}) EXPECT_EQ(keys::KeyAt({x, 120}), keys::kSpace) << x;
    // By the regular grid x 72 would be a gap (2 * 36), so Shift is wider than a letter key.
    EXPECT_EQ(keys::KeyAt({72, 120}), keys::kShift);
    EXPECT_EQ(keys::KeyAt({80, 120}), -1) << "an empty slot";
    EXPECT_EQ(keys::KeyAt({300, 120}), keys::kBackspace);
    EXPECT_EQ(keys::KeyAt({390, 120}), keys::kEnter);
    EXPECT_EQ(keys::Slot(32).lower, u'ß');
}

TEST(KeyboardLayout, PhysicalKeysByPosition)
{
    struct Case {
        unsigned keycode;
        char16_t lower;
    };
    const Case cases[] = {{29, u'z'},              // the key labelled Y on an English keyboard
                          {52, u'y'},              // and the one labelled Z
                          {34, u'ü'},              // right of P
                          {47, u'ö'},              // right of L
                          {48, u'ä'}, {61, u'ß'},  // the last key of the bottom letter row
                          {38, u'a'}, {65, u' '}, {22, 0x08}, {36, 0x0D}};
    for (const Case &c : cases) {
        // The lookup has two steps, keycode to virtual key and virtual key to slot. The assertion
        // below must come before Slot, since a miss gives -1, which is no index.
        const int key = keys::KeyForVirtualKey(keys::VirtualKeyForKeycode(c.keycode));
        ASSERT_GE(key, 0) << c.keycode;
        EXPECT_EQ(keys::Slot(key).lower, c.lower) << c.keycode;
    }
    EXPECT_EQ(keys::KeyForVirtualKey(keys::VirtualKeyForKeycode(59)), -1) << "comma: typed as a character";
    // Zero means the keycode has no virtual key. Such keys are not lost: the board falls back to
    // the text of the event.
    EXPECT_EQ(keys::VirtualKeyForKeycode(10), 0) << "the digit row";
}

class KeyBoardTest : public KitTest {
protected:
    std::u16string typed;
    std::unique_ptr<kit::KeyBoard> board;
    void SetUp() override
    {
        KitTest::SetUp();
        // The callback is the board's only output here, so the string holds Backspace and Enter as
        // characters too.
        board = std::make_unique<kit::KeyBoard>(host.get(), 10, 10, [this](char16_t c) { typed.push_back(c); });
    }
    void TearDown() override
    {
        // The board was built on the host widget, which the base class destroys, so it has to go
        // first.
        board.reset();
        KitTest::TearDown();
    }
    // Clicks the middle of a slot, taking the rectangle from the same table the board uses.
    void ClickKey(int index) { Click(board->Area(), keys::Slot(index).rect.center()); }
    // Sends a press and a release straight to the key area, so focus plays no part. The Qt key
    // code is left at 0; the board can tell the key only from the native scan code, the keysym,
    // the modifiers and the text.
    void Physical(unsigned keycode, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  quint32 nativeModifiers = 0, quint32 keysym = 0)
    {
        QKeyEvent press(QEvent::KeyPress, 0, modifiers, keycode, keysym, nativeModifiers, text);
        QApplication::sendEvent(board->Area(), &press);
        QKeyEvent release(QEvent::KeyRelease, 0, modifiers, keycode, keysym, nativeModifiers, text);
        QApplication::sendEvent(board->Area(), &release);
    }
};

TEST_F(KeyBoardTest, OnScreenShiftActsForOneKey)
{
    ClickKey(keys::kShift);
    EXPECT_TRUE(board->ShiftOn());
    ClickKey(11);
    // The second click on the same key gives the small letter, because Shift was used up by the
    // first.
    ClickKey(11);
    EXPECT_EQ(typed, u"Aa");
    EXPECT_FALSE(board->ShiftOn());
    // These two points lie near opposite corners of the space bar and give one space each.
    Click(board->Area(), {110, 110});
    Click(board->Area(), {287, 138});
    ClickKey(keys::kBackspace);
    ClickKey(keys::kEnter);
    // Backspace arrives as 0x08 and Enter as 0x0D; the board reports them and does not edit the
    // text itself.
    EXPECT_EQ(typed, std::u16string(u"Aa  \x08\x0D"));
}

TEST_F(KeyBoardTest, KeyIsDrawnDownWhilePressed)
{
    const QPoint centre = keys::Slot(2).rect.center();
    const QImage up = board->Area()->grab().toImage();
    Press(board->Area(), centre);
    EXPECT_EQ(board->DownKey(), 2);
    const QImage down = board->Area()->grab().toImage();
    // The point 12 pixels off the centre is still inside the 35-pixel key, whose half width is 17,
    // but well away from its middle.
    EXPECT_NE(up.pixelColor(centre + QPoint(12, 12)), down.pixelColor(centre + QPoint(12, 12)));
    Release(board->Area(), centre);
    EXPECT_EQ(board->DownKey(), -1);
}

TEST_F(KeyBoardTest, ClickingAGapDoesNothing)
{
    Click(board->Area(), {36, 10});
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(board->DownKey(), -1);
}

TEST_F(KeyBoardTest, PhysicalKeysUseCapsLockAndShiftButNotTheOnScreenShift)
{
    Physical(38, QStringLiteral("a"));
    // 0x2 is the lock bit of the X11 modifier state. The event text is still a small "a", so the
    // capital can come only from that bit.
    Physical(38, QStringLiteral("a"), Qt::NoModifier, 0x2);  // Caps Lock on
    Physical(38, QStringLiteral("A"), Qt::ShiftModifier);
    // The place decides, not the text: this key and the next deliver "y" and "[" but type "z" and
    // "ü".
    Physical(29, QStringLiteral("y"));
    Physical(34, QStringLiteral("["));
    EXPECT_EQ(typed, u"aAAzü");
    // The physical Shift made a capital without switching the on-screen one.
    EXPECT_FALSE(board->ShiftOn());
    typed.clear();
    Physical(10, QStringLiteral("!"), Qt::ShiftModifier);  // punctuation comes as typed
    Physical(11, QStringLiteral("2"));
    Physical(59, QStringLiteral(","));
    // Printable characters of keys outside the table, so words such as "E-Mail" can be typed.
    Physical(20, QStringLiteral("-"));
    Physical(48, QStringLiteral("'"), Qt::NoModifier, 0);  // a table key (ä) keeps its place
    Physical(51, QStringLiteral("#"));
    Physical(51, QStringLiteral("'"), Qt::ShiftModifier);  // the apostrophe of a German layout
    Physical(87, QStringLiteral("1"));                     // keypad
    Physical(23, QStringLiteral("\t"));                    // Tab types nothing
    Physical(9, QStringLiteral("\x1b"));                   // nor does Escape
    // Nine events leave eight characters less one: Tab and Escape carry control characters, which
    // are not reported.
    EXPECT_EQ(typed, u"!2,-ä#'1");
}

// Words whose marks lie beyond the letters: each must be typeable, or it can never be passed.
const char16_t *const kMarkedWords[] = {u"wie geht's", u"E-Mail", u"das Café", u"z.B.", u"Ärger, Straße!"};

TEST_F(KeyBoardTest, EveryCharacterOfAStoredWordIsOnAKey)
{
    // Plays each word on the on-screen keys alone, looking up every character in the slot table
    // first.
    for (const std::u16string word : kMarkedWords) {
        typed.clear();
        for (const char16_t c : word) {
            int key = -1;
            bool shifted = false;
            for (int i = 0; i < keys::kKeyCount && key < 0; ++i) {
                // Shift has a slot but types no character, so it must not be taken for a match.
                if (i == keys::kShift) continue;
                if (keys::Slot(i).lower == c)
                    key = i;
                else if (keys::Slot(i).upper == c)
                    key = i, shifted = true;
            }
            ASSERT_GE(key, 0) << "no key types U+" << std::hex << static_cast<int>(c);
            // Shift lasts for one key, so it is clicked again before each character that needs it.
            if (shifted) ClickKey(keys::kShift);
            ClickKey(key);
        }
        EXPECT_EQ(typed, word);
    }
}

// One key as a layout delivers it: the key's place (X keycode), the layout's keysym and text.
struct LayoutKey {
    unsigned keycode;
    quint32 keysym;
    char16_t text;
    // Whether Shift is held; keysym and text are then those the layout gives with Shift.
    bool shift;
};

TEST_F(KeyBoardTest, EveryCharacterOfAStoredWordTypesOnUsAndGermanLayouts)
{
    // Letters are read by place (the US layout types QWERTZ), marks as the layout produces them.
    const std::map<char16_t, LayoutKey> us = {
        {u'w', {25, 0x77, u'w', false}}, {u'i', {31, 0x69, u'i', false}}, {u'e', {26, 0x65, u'e', false}},
        {u'g', {42, 0x67, u'g', false}}, {u'h', {43, 0x68, u'h', false}}, {u't', {28, 0x74, u't', false}},
        {u's', {39, 0x73, u's', false}}, {u'd', {40, 0x64, u'd', false}}, {u'a', {38, 0x61, u'a', false}},
        {u'E', {26, 0x45, u'E', true}},  {u'M', {58, 0x4d, u'M', true}},  {u'l', {46, 0x6c, u'l', false}},
        {u'C', {54, 0x43, u'C', true}},  {u'f', {41, 0x66, u'f', false}}, {u'z', {29, 0x79, u'y', false}},
        {u'B', {56, 0x42, u'B', true}},  {u'r', {27, 0x72, u'r', false}}, {u'S', {39, 0x53, u'S', true}},
        {u'ß', {61, 0x2f, u'/', false}}, {u'Ä', {48, 0x22, u'"', true}},  {u'é', {61, 0x3f, u'?', true}},
        {u' ', {65, 0x20, u' ', false}}, {u'-', {20, 0x2d, u'-', false}}, {u'.', {60, 0x2e, u'.', false}},
        {u',', {59, 0x2c, u',', false}}, {u'!', {10, 0x21, u'!', true}},  {u'\'', {51, 0x7c, u'|', true}}};
    // Place alone cannot decide here. Keycode 61 with "/" must type "ß" on the US layout, but with
    // "-" it must type the hyphen on the German one. Likewise keycode 26 types "e" or "é"
    // depending on the text that arrives.
    const std::map<char16_t, LayoutKey> german = {{u'w', {25, 0x77, u'w', false}}, {u'i', {31, 0x69, u'i', false}},
                                                  {u'e', {26, 0x65, u'e', false}}, {u'g', {42, 0x67, u'g', false}},
                                                  {u'h', {43, 0x68, u'h', false}}, {u't', {28, 0x74, u't', false}},
                                                  {u's', {39, 0x73, u's', false}}, {u'd', {40, 0x64, u'd', false}},
                                                  {u'a', {38, 0x61, u'a', false}}, {u'E', {26, 0x45, u'E', true}},
                                                  {u'M', {58, 0x4d, u'M', true}},  {u'l', {46, 0x6c, u'l', false}},
                                                  {u'C', {54, 0x43, u'C', true}},  {u'f', {41, 0x66, u'f', false}},
                                                  {u'z', {29, 0x7a, u'z', false}}, {u'B', {56, 0x42, u'B', true}},
                                                  {u'r', {27, 0x72, u'r', false}}, {u'S', {39, 0x53, u'S', true}},
                                                  {u'ß', {20, 0xdf, u'ß', false}}, {u'Ä', {48, 0xc4, u'Ä', true}},
                                                  {u'é', {26, 0xe9, u'é', false}},  // dead key ´ then e
                                                  {u' ', {65, 0x20, u' ', false}}, {u'-', {61, 0x2d, u'-', false}},
                                                  {u'.', {60, 0x2e, u'.', false}}, {u',', {59, 0x2c, u',', false}},
                                                  {u'!', {10, 0x21, u'!', true}},  {u'\'', {51, 0x27, u'\'', true}}};
    for (const auto *layout : {&us, &german}) {
        for (const std::u16string word : kMarkedWords) {
            typed.clear();
            for (const char16_t c : word) {
                const auto found = layout->find(c);
                // Stops before the end iterator would be read, and names the character the table
                // needs.
                ASSERT_NE(found, layout->end()) << "test table lacks U+" << std::hex << static_cast<int>(c);
                const LayoutKey &k = found->second;
                // Unlike the earlier tests, this passes the keysym too, as a real layout would.
                Physical(k.keycode, QString(QChar(k.text)), k.shift ? Qt::ShiftModifier : Qt::NoModifier, 0, k.keysym);
            }
            EXPECT_EQ(QString::fromStdU16String(typed), QString::fromStdU16String(word))
                << (layout == &us ? "US layout" : "German layout");
        }
    }
    typed.clear();
    Physical(51, QStringLiteral("\\"), Qt::NoModifier, 0, 0x5c);    // US: the German "#" place
    Physical(34, QStringLiteral("{"), Qt::ShiftModifier, 0, 0x7b);  // US: Ü by place
    // Both characters come from the place: the events carried a backslash and a brace.
    EXPECT_EQ(typed, u"#Ü");
}

TEST_F(KeyBoardTest, DisabledKeyboardBeepsAndReportsNothing)
{
    board->Enable(false);
    ClickKey(11);
    Physical(38, QStringLiteral("a"));
    EXPECT_TRUE(typed.empty());
    // A click and a physical key were refused, but only one of the two beeps.
    EXPECT_EQ(beeps, 1);
    board->Enable(true);
    ClickKey(11);
    // Input during the disabled time is dropped, not saved up: the single "a" comes from the last
    // click.
    EXPECT_EQ(typed, u"a");
}

}  // namespace
