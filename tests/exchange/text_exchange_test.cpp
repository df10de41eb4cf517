// Tab-delimited UTF-16LE text: the import's line rules and messages, the export's layout, and
// an export that imports back unchanged.
#include "exchange_fixture.h"
#include "exchange_messages.h"
#include "text_export.h"
#include "text_import.h"

namespace {

using exchange::ImportOptions;

class TextExchangeTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        SwitchToFreshRoot();
    }

    static binio::Bytes Utf16(const std::u16string &text, bool mark = true)
    {
        binio::Bytes b;
        if (mark) b = {0xFF, 0xFE};
        for (const char16_t u : text) {
            b.push_back(static_cast<std::uint8_t>(u));
            b.push_back(static_cast<std::uint8_t>(u >> 8));
        }
        return b;
    }

    exchange::ImportResult ImportText(const binio::Bytes &content, ImportOptions options = {}, const std::string &title = "Liste.txt")
    {
        binio::WriteNewFile(Scratch(title), content);
        return exchange::ImportTextFile(Scratch(title), title, options, Callbacks());
    }

    std::vector<std::pair<std::u16string, std::u16string>> WordsOf(std::int32_t list)
    {
        std::vector<std::pair<std::u16string, std::u16string>> out;
        for (const std::int32_t id : ReadListMembers(list)) out.emplace_back(ReadWord(id).WordText(), ReadWord(id).MeaningText());
        return out;
    }
};

TEST_F(TextExchangeTest, RefusedFilesShowTheirMessageAndCreateNoWordFile)
{
    struct Case {
        const char *what;
        binio::Bytes content;
        const char *message;
    };
    const std::vector<Case> cases = {
        {"UTF-8", {'H', 'a', 'u', 's', '\t', 'h', '\r', '\n'}, exchange::TextNotUnicodeMessage},
        {"no mark", Utf16(u"Haus\thouse\r\n", false), exchange::TextNotUnicodeMessage},
        {"first line without TAB", Utf16(u"Haus house\r\nBaum\ttree\r\n"), exchange::TextNoColumnsMessage},
        {"empty after the mark", Utf16(u""), exchange::TextNoColumnsMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        report.messages.clear();
        EXPECT_FALSE(ImportText(c.content).imported);
        EXPECT_EQ(report.messages, std::vector<std::string> {c.message});
        EXPECT_TRUE(ListIds().empty());
    }
    for (const std::string &unreadable : {Scratch("absent.txt"), scratch.withSlash()}) {
        report.messages.clear();
        EXPECT_FALSE(exchange::ImportTextFile(unreadable, "absent.txt", {}, Callbacks()).imported);
        EXPECT_EQ(report.messages, std::vector<std::string> {exchange::TextUnableToOpenMessage});
    }
}

TEST_F(TextExchangeTest, LinesWithOneOrTwoTabsBecomeWords)
{
    const std::u16string text = u"Haus\thouse\r\n"
                                u"no tab here\r\n"
                                u"Baum\tDer Baum\ttree\r\n"
                                u"a\tb\tc\td\r\n"
                                u"Zeile\tline\nstill line\r\n"
                                u"Ende\tend";  // the last line has no CR LF
    const auto result = ImportText(Utf16(text), {}, "Meine Liste.txt");
    ASSERT_TRUE(result.imported);
    EXPECT_EQ(Header(result.listId).Name(), u"Meine Liste");
    EXPECT_EQ(WordsOf(result.listId), (std::vector<std::pair<std::u16string, std::u16string>> {
                                          {u"Haus", u"house"}, {u"Baum", u"tree"}, {u"Zeile", u"line\nstill line"}, {u"Ende", u"end"}}));
    const auto members = ReadListMembers(result.listId);
    const WordRecord first = ReadWord(members[0]);
    EXPECT_EQ(first.WordType, -1);
    EXPECT_EQ(first.ListCount, 1);
    EXPECT_EQ(first.HasSound, 0);
    EXPECT_EQ(ReadWord(members[1]).ExampleText(), u"Der Baum");
    EXPECT_EQ(report.progress.back(), (std::pair<std::string, int> {exchange::ImportingTextTitle, static_cast<int>(text.size() + 1)}));
}

TEST_F(TextExchangeTest, CellsKeepTheirFirst199Characters)
{
    const std::u16string longWord(250, u'x');
    const auto result = ImportText(Utf16(longWord + u"\tmeaning\r\n"));
    const WordRecord r = ReadWord(ReadListMembers(result.listId).front());
    EXPECT_EQ(r.WordLength, 199);
    EXPECT_EQ(r.WordText(), std::u16string(199, u'x'));
}

TEST_F(TextExchangeTest, DuplicateLinesCountTowardsTheLearningListSize)
{
    ImportText(Utf16(u"Haus\thouse\r\n"));
    ImportOptions options;
    options.duplicateMode = exchange::ExcludeWordDuplicates;
    options.initialWindowSize = 2;
    // Three processed lines, one a duplicate: the size is min(3, 2) = 2 with two new words.
    auto result = ImportText(Utf16(u"Haus\tanything\r\nBaum\ttree\r\nAuto\tcar\r\n"), options);
    EXPECT_EQ(result.created, 2u);
    EXPECT_EQ(Header(result.listId).WindowSize, 2);
    // With a larger size the count of lines would pass the members: the list takes all its members.
    options.initialWindowSize = 10;
    result = ImportText(Utf16(u"Haus\thouse\r\nBaum\tBaum2\r\nNeu\tnew\r\n"), options, "Zwei.txt");
    EXPECT_EQ(result.created, 1u);
    EXPECT_EQ(Header(result.listId).WindowSize, 1);
    EXPECT_TRUE(report.messages.empty());
    // Mode 2 compares Word and Meaning: "Haus" with another meaning is new.
    options.duplicateMode = exchange::ExcludeAllFieldDuplicates;
    EXPECT_EQ(ImportText(Utf16(u"Haus\thome\r\nHaus\thouse\r\n"), options).created, 1u);
}

TEST_F(TextExchangeTest, NoNewWordsLeavesAnEmptyWordFileAndSaysSo)
{
    ImportText(Utf16(u"Haus\thouse\r\n"));
    ImportOptions options;
    options.duplicateMode = exchange::ExcludeWordDuplicates;
    const auto result = ImportText(Utf16(u"Haus\thouse\r\n"), options);
    EXPECT_TRUE(result.imported);
    EXPECT_EQ(Header(result.listId).MemberCount, 0);
    EXPECT_EQ(report.messages, std::vector<std::string> {exchange::TextNoWordsAddedMessage});
}

TEST_F(TextExchangeTest, ExportWritesMarkAndThreeCellsAndImportsBackUnchanged)
{
    const auto [list, n] = CreateList(u"Export", 0, 0, 0);
    MakeWord(list, u"Haus", u"house", u"");
    MakeWord(list, u"Baum", u"tree", u"Der Baum");
    ASSERT_TRUE(exchange::WriteTextExport(Scratch("out.txt"), list, Callbacks()));
    EXPECT_EQ(*binio::ReadFile(Scratch("out.txt")), Utf16(u"Haus\t\thouse\r\nBaum\tDer Baum\ttree\r\n"));

    const auto result = exchange::ImportTextFile(Scratch("out.txt"), "out.txt", {}, Callbacks());
    const auto members = ReadListMembers(result.listId);
    ASSERT_EQ(members.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const WordRecord original = ReadWord(ReadListMembers(list)[i]), back = ReadWord(members[i]);
        EXPECT_EQ(back.WordText(), original.WordText());
        EXPECT_EQ(back.ExampleText(), original.ExampleText());
        EXPECT_EQ(back.MeaningText(), original.MeaningText());
    }
}

}  // namespace
