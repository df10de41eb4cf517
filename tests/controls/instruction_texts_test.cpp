/*
 * Checks the byte layout of the instruction texts by writing entries, reading them back and
 * damaging the data in between.
 */
#include <gtest/gtest.h>

#include "instruction_texts.h"

namespace {

TEST(InstructionTexts, RoundTripsEntriesInTheFileLayout)
{
    const std::map<qint32, QString> entries = {{100, QStringLiteral("Welcome")},
                                               {101, QStringLiteral("Pick a word file. Grüße!")}};
    const QByteArray bytes = kit::InstructionTexts::ToBytes(entries);
    // A four-byte count is followed by records of 2052 bytes: a four-byte key and 2048 bytes of
    // text, room for 1023 two-byte characters and one more.
    ASSERT_EQ(bytes.size(), 4 + 2 * 2052);
    EXPECT_EQ(bytes.at(0), 2);
    EXPECT_EQ(static_cast<uchar>(bytes.at(4)), 100);  // first key, little-endian
    const auto texts = kit::InstructionTexts::FromBytes(bytes);
    EXPECT_EQ(texts.Count(), 2u);
    EXPECT_EQ(texts.Text(101).value(), QStringLiteral("Pick a word file. Grüße!"));
    EXPECT_FALSE(texts.Text(200).has_value());
}

TEST(InstructionTexts, CutsOverlongTextsAndStopsAtTheEndOfTheData)
{
    const QString longText(3000, u'a');
    QByteArray bytes = kit::InstructionTexts::ToBytes({{100, longText}, {101, QStringLiteral("b")}});
    EXPECT_EQ(kit::InstructionTexts::FromBytes(bytes).Text(100)->size(), 1023);
    bytes.chop(10);  // the second entry is incomplete
    // The count still says two, but reading stops at the last whole record.
    const auto texts = kit::InstructionTexts::FromBytes(bytes);
    EXPECT_EQ(texts.Count(), 1u);
    // Two bytes are too few even for the count.
    EXPECT_TRUE(kit::InstructionTexts::FromBytes(QByteArray("\x05\x00", 2)).Count() == 0);
    QByteArray negative = bytes;
    // Byte 3 is the highest of the little-endian count, so 0x80 makes it negative and no entry is
    // read.
    negative[3] = static_cast<char>(0x80);
    EXPECT_EQ(kit::InstructionTexts::FromBytes(negative).Count(), 0u);
}

}  // namespace
