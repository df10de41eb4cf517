// Every field of the word record and the word-file header sits at its offset, little-endian.
#include "binary_io.h"
#include "list_header.h"
#include "word_record.h"

#include <gtest/gtest.h>

namespace {

std::int32_t At(std::span<const std::uint8_t> b, std::size_t offset)
{
    return binio::GetInt32(b, offset);
}
// The cast gives a char16_t, so that a unit compares with a u'' literal of the same type.
char16_t UnitAt(std::span<const std::uint8_t> b, std::size_t offset)
{
    return static_cast<char16_t>(binio::GetUInt16(b, offset));
}

// Offsets are written out as numbers instead of being taken from the struct, so moving a field
// breaks the test.
TEST(RecordLayout, WordRecordFieldsSitAtTheirOffsets)
{
    WordRecord r;
    // Four different bytes, so that b[0] tells the byte order.
    r.WordId = 0x01020304;
    r.EditorMark = 1;
    r.EditorCode = 129;
    r.SetWord(u"Straße");
    r.SetMeaning(u"street");
    // The bases 100, 200 and 300 keep the arrays apart: a swapped array or a shifted index reads a
    // wrong number.
    for (int i = 0; i < 20; ++i) {
        r.ExerciseDone[i] = 100 + i;
        r.CorrectCount[i] = 200 + i;
        r.AskedCount[i] = 300 + i;
    }
    r.WindowProgress = 5;
    r.LearningState = -1;
    r.ListCount = 2;
    r.HasSound = 1;
    r.WordType = 3;
    r.SetDescription(u"d");
    r.SetExample(u"Die Straße ist lang.");
    r.HasExampleSound = 1;
    r.SetExampleMeaning(u"The street is long.");

    const auto b = EncodeWordRecord(r);
    ASSERT_EQ(b.size(), 2332u);
    EXPECT_EQ(b[0], 0x04);  // little-endian
    EXPECT_EQ(At(b, 0), 0x01020304);
    EXPECT_EQ(At(b, 4), 1);
    EXPECT_EQ(At(b, 8), 129);
    // The length counts UTF-16 units, so ß is one: Straße gives 6, and its ß, index 4, sits at 24
    // + 8 = 32.
    EXPECT_EQ(At(b, 20), 6);
    EXPECT_EQ(UnitAt(b, 24), u'S');
    EXPECT_EQ(UnitAt(b, 24 + 2 * 4), u'ß');
    EXPECT_EQ(UnitAt(b, 24 + 2 * 6), 0);
    // The word has room for 200 units: 24 + 400 = 424.
    EXPECT_EQ(At(b, 424), 6);
    EXPECT_EQ(UnitAt(b, 428), u's');
    EXPECT_EQ(At(b, 828), 100);
    EXPECT_EQ(At(b, 828 + 4 * 19), 119);
    EXPECT_EQ(At(b, 908), 200);
    EXPECT_EQ(At(b, 908 + 4 * 19), 219);
    // ASSERT stops at the first non-zero byte of the reserved range, and i names its offset.
    for (std::size_t i = 988; i < 1216; ++i) ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(At(b, 1216), 5);
    EXPECT_EQ(At(b, 1220), -1);
    EXPECT_EQ(At(b, 1224), 2);
    EXPECT_EQ(At(b, 1228), 1);
    EXPECT_EQ(At(b, 1232), 3);
    EXPECT_EQ(At(b, 1236), 1);
    EXPECT_EQ(UnitAt(b, 1240), u'd');
    // AskedCount lies away from the other two arrays, after the 100 units of the description: 1240
    // + 200 = 1440.
    EXPECT_EQ(At(b, 1440), 300);
    EXPECT_EQ(At(b, 1440 + 4 * 19), 319);
    EXPECT_EQ(At(b, 1520), 20);
    EXPECT_EQ(UnitAt(b, 1524), u'D');
    EXPECT_EQ(At(b, 1924), 1);
    EXPECT_EQ(At(b, 1928), 19);
    EXPECT_EQ(UnitAt(b, 1932), u'T');
    // The last unit of the last text, 1932 + 2 * 199; the record ends at 2332.
    EXPECT_EQ(UnitAt(b, 2330), 0);

    // Decoding gives back every field, reserved bytes included.
    auto raw = b;
    // Byte 14 lies between EditorCode and the word's length. A decoder that dropped it would fail
    // the comparison of the re-encoded bytes.
    raw[14] = 0x7f;
    const WordRecord back = DecodeWordRecord(raw);
    EXPECT_EQ(EncodeWordRecord(back), raw);
    EXPECT_EQ(back.WordText(), u"Straße");
    EXPECT_EQ(back.ExampleMeaningText(), u"The street is long.");
}

TEST(RecordLayout, ListHeaderFieldsSitAtTheirOffsets)
{
    ListHeader h;
    h.IsCustom = 1;
    // SetFieldText fills the array and returns the length, which the caller has to store; SetWord
    // of WordRecord does both.
    h.ListNameLength = SetFieldText(h.ListName, u"Tiere");
    h.CompletedCount = 7;
    h.Created = 1234567;
    h.ExerciseAlone = 1;
    h.WindowEnabled = 1;
    h.WindowSize = 10;
    h.WindowCount = 9;
    h.ConnectTarget = 6;
    h.ReviewInterval = 3;
    h.ReviewInDays = 0;
    h.MemberCount = 42;
    const auto b = EncodeListHeader(h);
    ASSERT_EQ(b.size(), 416u);
    EXPECT_EQ(At(b, 0), 0);
    EXPECT_EQ(At(b, 4), 1);
    EXPECT_EQ(At(b, 8), 5);
    EXPECT_EQ(UnitAt(b, 12), u'T');
    EXPECT_EQ(UnitAt(b, 12 + 2 * 5), 0);
    EXPECT_EQ(At(b, 332), 7);
    EXPECT_EQ(At(b, 380), 1234567);
    EXPECT_EQ(At(b, 384), 1);
    EXPECT_EQ(At(b, 388), 1);
    EXPECT_EQ(At(b, 392), 10);
    EXPECT_EQ(At(b, 396), 9);
    EXPECT_EQ(At(b, 400), 6);
    EXPECT_EQ(At(b, 404), 3);
    EXPECT_EQ(At(b, 408), 0);
    EXPECT_EQ(At(b, 412), 42);
    EXPECT_EQ(EncodeListHeader(DecodeListHeader(b)), b);
}

TEST(RecordLayout, ShortInputReadsAsZerosBeyondItsEnd)
{
    WordRecord r;
    r.WordId = 9;
    r.LearningState = 0;
    r.ListCount = 3;
    const auto full = EncodeWordRecord(r);
    // The cut at 1222 goes through the four bytes of LearningState at 1220. ListCount at 1224 is
    // wholly beyond it, so its 3 reads as 0.
    const WordRecord cut = DecodeWordRecord(std::span(full).first(1222));
    EXPECT_EQ(cut.WordId, 9);
    EXPECT_EQ(cut.ListCount, 0);
    EXPECT_EQ(cut.WordType, 0);
}

TEST(RecordLayout, TextFieldsStopAtTheirEndAndAtZero)
{
    WordRecord r;
    r.SetWord(std::u16string(300, u'x'));
    // One of the 200 units is kept for the closing zero, so 300 are cut to 199.
    EXPECT_EQ(r.WordLength, 199);
    r.WordLength = 5000;  // a damaged length never reads past the array
    EXPECT_EQ(r.WordText().size(), 199u);
    // A negative length counts as no text.
    r.WordLength = -4;
    EXPECT_TRUE(r.WordText().empty());
}

TEST(RecordLayout, CompletionTextRoundsToNearestPercent)
{
    ListHeader h;
    // With no members the text is empty, which also avoids a division by zero.
    EXPECT_EQ(CompletionText(h), "");
    h.MemberCount = 3;
    h.CompletedCount = 2;
    EXPECT_EQ(CompletionText(h), "67% (2 completed)");
    h.MemberCount = 8;
    h.CompletedCount = 1;
    // 1 of 8 is 12.5%, and the half goes up.
    EXPECT_EQ(CompletionText(h), "13% (1 completed)");
}

}  // namespace
