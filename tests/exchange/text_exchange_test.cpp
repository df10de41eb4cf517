// Tab-delimited UTF-16LE text: the import's line rules and messages, the export's layout, and
// an export that imports back unchanged.
#include "store.h"
#include "store_calls.h"
#include "exchange_fixture.h"
#include "exchange_messages.h"
#include "text_export.h"
#include "text_import.h"
#include "store_check.h"

#include <array>

#include <sys/stat.h>

namespace {

using exchange::ImportOptions;

// Gives each test below an empty import root and the helpers to write a text file there, import it
// and read the resulting words back from the store.
class TextExchangeTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first. The switch then provides a root without word files,
        // which the tests that expect ListIds to be empty rely on.
        ExchangeTest::SetUp();
        SwitchToFreshRoot();
    }

    // Writes each 16-bit unit low byte first, so ß (0x00DF) becomes DF 00 and a character beyond
    // the first plane goes out as its two surrogates. With mark off the result is bare units, the
    // form the import refuses.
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

    // The title serves both as the scratch file's name and as the name handed to the import, which
    // the word file's name comes from. Calls that share the default title write the same path
    // again, so each import reads the content just given.
    exchange::ImportResult ImportText(const binio::Bytes &content, ImportOptions options = {},
                                      const std::string &title = "Liste.txt")
    {
        binio::WriteNewFile(Scratch(title), content);
        return exchange::ImportTextFile(Scratch(title), title, options, Callbacks());
    }

    // Pairs come in the order of the list's members, so comparing the result also checks the order
    // of the lines. The example text is left out and has to be checked separately.
    std::vector<std::pair<std::u16string, std::u16string>> WordsOf(std::int32_t list)
    {
        std::vector<std::pair<std::u16string, std::u16string>> out;
        for (const std::int32_t id : ReadListMembers(CurrentStore(), list))
            out.emplace_back(ReadWord(CurrentStore(), id).WordText(), ReadWord(CurrentStore(), id).MeaningText());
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
    // In the Latin-1 case 0xDF would open a two-byte UTF-8 sequence, but the "e" after it cannot
    // continue one. C0 AF spends two bytes on a slash that needs one, and ED A0 80 would be
    // U+D800. The UTF-16 text without a mark is ASCII with zero bytes between, which is
    // well-formed UTF-8, so a check of the sequences alone would not refuse it. In the last two
    // cases a later line has a TAB, and the file is refused all the same.
    const std::vector<Case> cases = {
        {"Latin-1, not UTF-8", {'S', 't', 'r', 'a', 0xDF, 'e', '\t', 's', '\r', '\n'}, exchange::TextNotUnicodeMessage},
        {"UTF-8 mark, then a cut sequence", {0xEF, 0xBB, 0xBF, 'a', '\t', 0xC3}, exchange::TextNotUnicodeMessage},
        {"UTF-8 overlong slash", {'a', '\t', 0xC0, 0xAF, '\n'}, exchange::TextNotUnicodeMessage},
        {"UTF-8 encoded surrogate", {'a', '\t', 0xED, 0xA0, 0x80, '\n'}, exchange::TextNotUnicodeMessage},
        {"UTF-16 without the mark", Utf16(u"Haus\thouse\r\n", false), exchange::TextNotUnicodeMessage},
        {"first line without TAB", Utf16(u"Haus house\r\nBaum\ttree\r\n"), exchange::TextNoColumnsMessage},
        {"first line without TAB, LF",
         {'H', 'a', 'u', 's', '\n', 'B', '\t', 't', '\n'},
         exchange::TextNoColumnsMessage},
    };
    const std::string file = Scratch("Liste.txt");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Messages pile up over the cases; without this the comparison with exactly one message
        // would fail from the second case on.
        report.messages.clear();
        EXPECT_FALSE(ImportText(c.content).imported);
        EXPECT_EQ(report.messages, std::vector<std::string> {exchange::AboutFile(file, c.message)});
        // All cases share one root, so a word file left by any of them would also show up in the
        // later checks.
        EXPECT_TRUE(ListIds(CurrentStore()).empty());
    }
    // A file with nothing to import says why and makes no word file.
    const std::vector<std::pair<std::u16string, std::string>> nothing = {
        {u"", "it has no lines with words"},
        {u"#separator:tab\n#html:false\n\n", "it has no lines with words"},
        {u"\t\r\n\t\r\n", "it has no lines with words"},
        {u"\tdog\n\tcat\n", "all 2 lines with text were skipped, the first (line 1) for no German word"},
    };
    // The empty text still writes the two bytes of the mark. Lines starting with # and lines whose
    // cells are all empty do not count as lines with text, while "\tdog" does: it has a meaning
    // but no German word, so it is counted and given as the reason.
    for (const auto &[text, why] : nothing) {
        report.messages.clear();
        EXPECT_FALSE(ImportText(Utf16(text)).imported);
        EXPECT_EQ(report.messages, std::vector<std::string> {exchange::NothingToImportMessage(file, why)});
        EXPECT_TRUE(ListIds(CurrentStore()).empty());
        // Progress is not cleared between cases, so this also shows that none of the files refused
        // above got as far as starting a progress stage.
        EXPECT_TRUE(report.progress.empty());
    }
    // A FIFO would wait for a writer for ever; it is refused at once like a folder.
    ASSERT_EQ(mkfifo(Scratch("fifo.txt").c_str(), 0600), 0);
    // The title is "absent.txt" for all three, yet the message must quote the path that was really
    // tried.
    for (const std::string &unreadable : {Scratch("absent.txt"), scratch.withSlash(), Scratch("fifo.txt")}) {
        report.messages.clear();
        EXPECT_FALSE(exchange::ImportTextFile(unreadable, "absent.txt", {}, Callbacks()).imported);
        ASSERT_EQ(report.messages.size(), 1u);
        // The comparison stops after the opening bracket because the reason that follows differs
        // between a missing file, a folder and a FIFO.
        EXPECT_TRUE(report.messages[0].starts_with("Unable to open the selected file \"" + unreadable + "\" ("))
            << report.messages[0];
    }
}

TEST_F(TextExchangeTest, LinesWithOneOrTwoTabsBecomeWords)
{
    // One TAB gives word and meaning; two give word, example and meaning. No TAB or three TABs
    // drop the line. The LF inside the "Zeile" line cuts off "still line", which then has no TAB
    // and is dropped too, so four words remain of the seven lines.
    const std::u16string text = u"Haus\thouse\r\n"
                                u"no tab here\r\n"
                                u"Baum\tDer Baum\ttree\r\n"
                                u"a\tb\tc\td\r\n"
                                u"Zeile\tline\nstill line\r\n"  // LF ends a line too
                                u"Ende\tend";                   // the last line has no CR LF
    const auto result = ImportText(Utf16(text), {}, "Meine Liste.txt");
    ASSERT_TRUE(result.imported);
    // The word file takes the title without its extension.
    EXPECT_EQ(Header(result.listId).Name(), u"Meine Liste");
    EXPECT_EQ(WordsOf(result.listId),
              (std::vector<std::pair<std::u16string, std::u16string>> {
                  {u"Haus", u"house"}, {u"Baum", u"tree"}, {u"Zeile", u"line"}, {u"Ende", u"end"}}));
    const auto members = ReadListMembers(CurrentStore(), result.listId);
    const WordRecord first = ReadWord(CurrentStore(), members[0]);
    // The text has no column for a word type, and -1 is what the record then holds.
    EXPECT_EQ(first.WordType, -1);
    EXPECT_EQ(first.ListCount, 1);
    EXPECT_EQ(first.HasSound, 0);
    EXPECT_EQ(ReadWord(CurrentStore(), members[1]).ExampleText(), u"Der Baum");
    // The bar's total counts 16-bit units of the file: the characters of the text plus one for the
    // mark.
    EXPECT_EQ(report.progress.back(),
              (std::pair<std::string, int> {exchange::ImportingTextTitle, static_cast<int>(text.size() + 1)}));
}

TEST_F(TextExchangeTest, EveryLineEndAndEncodingGivesTheSameWords)
{
    // As Linux, Windows and old Mac editors save it, and as UTF-16 or UTF-8 with or without mark.
    const std::u16string crlf =
        u"Hund\tdog\r\nKätzchen\tkitten\r\nno tab\r\nStraße\tstreet 𝄞\r\nBaum\tDer Baum\ttree\r\n";
    // Rebuilds the text with another line end. At a CR LF the extra step of i passes over the LF,
    // so the pair is replaced as a whole: "dog\r\n" with "\n\n" gives "dog\n\n". At the last
    // character compare simply sees a shorter piece, so it needs no bounds check.
    const auto withEnds = [&](const std::u16string &end) {
        std::u16string t;
        for (std::size_t i = 0; i < crlf.size(); ++i) {
            if (crlf.compare(i, 2, u"\r\n") == 0)
                t += end, ++i;
            else
                t += crlf[i];
        }
        return t;
    };
    const std::string utf8 = ToUtf8(withEnds(u"\n"));
    const binio::Bytes utf8Bytes(utf8.begin(), utf8.end());
    binio::Bytes utf8Marked {0xEF, 0xBB, 0xBF};
    utf8Marked.insert(utf8Marked.end(), utf8Bytes.begin(), utf8Bytes.end());
    struct Case {
        const char *what;
        binio::Bytes content;
    };
    const std::vector<Case> cases = {
        {"UTF-16, CR LF", Utf16(crlf)},
        {"UTF-16, LF", Utf16(withEnds(u"\n"))},
        {"UTF-16, CR", Utf16(withEnds(u"\r"))},
        {"UTF-16, LF, blank lines between", Utf16(withEnds(u"\n\n"))},
        {"UTF-8 without mark, LF", utf8Bytes},
        {"UTF-8 with mark, LF", utf8Marked},
        {"UTF-8, CR LF",
         [&] {
             const std::string t = ToUtf8(crlf);
             return binio::Bytes(t.begin(), t.end());
         }()},
    };
    const std::vector<std::pair<std::u16string, std::u16string>> expected = {
        {u"Hund", u"dog"}, {u"Kätzchen", u"kitten"}, {u"Straße", u"street 𝄞"}, {u"Baum", u"tree"}};
    // The root keeps the words of the earlier cases. With the default options equal words are
    // imported again, so each case must still give all four.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        report.messages.clear();
        // The case's name becomes a file name in the scratch folder, so it must not contain a
        // slash.
        const auto result = ImportText(c.content, {}, std::string(c.what) + ".txt");
        ASSERT_TRUE(result.imported);
        EXPECT_EQ(WordsOf(result.listId), expected);
        // "Baum" is the fourth member although it stands on the fifth line, because the line
        // without a TAB makes no word.
        EXPECT_EQ(ReadWord(CurrentStore(), ReadListMembers(CurrentStore(), result.listId)[3]).ExampleText(),
                  u"Der Baum");
        // Skipping the line without a TAB is no reason for a message as long as other lines give
        // words.
        EXPECT_TRUE(report.messages.empty());
        // The bar ends where the file does, whatever the encoding.
        EXPECT_EQ(report.lastStep, static_cast<int>(c.content.size() / 2));
    }
}

TEST_F(TextExchangeTest, CellsKeepTheirFirst199Characters)
{
    const std::u16string longWord(250, u'x');
    const auto result = ImportText(Utf16(longWord + u"\tmeaning\r\n"));
    const WordRecord r = ReadWord(CurrentStore(), ReadListMembers(CurrentStore(), result.listId).front());
    // The stored length is that of the cut text, 199, and not the 250 characters the file held.
    EXPECT_EQ(r.WordLength, 199);
    EXPECT_EQ(r.WordText(), std::u16string(199, u'x'));
}

TEST_F(TextExchangeTest, DuplicateLinesCountTowardsTheLearningListSize)
{
    // Puts "Haus" into the store, so that the imports below meet it as a duplicate.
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
    // "Haus" comes from the first import and "Baum" from the second, so only "Neu" is created.
    // Three lines against a size of 10 would give 3, but the list has one member and the size
    // becomes 1.
    result = ImportText(Utf16(u"Haus\thouse\r\nBaum\tBaum2\r\nNeu\tnew\r\n"), options, "Zwei.txt");
    EXPECT_EQ(result.created, 1u);
    EXPECT_EQ(Header(result.listId).WindowSize, 1);
    EXPECT_TRUE(report.messages.empty());
    // Mode 2 compares Word and Meaning: "Haus" with another meaning is new.
    options.duplicateMode = exchange::ExcludeAllFieldDuplicates;
    // "Haus" with "home" is created; "Haus" with "house" matches the first import in both fields
    // and is left out.
    EXPECT_EQ(ImportText(Utf16(u"Haus\thome\r\nHaus\thouse\r\n"), options).created, 1u);
}

TEST_F(TextExchangeTest, NoNewWordsLeavesAnEmptyWordFileAndSaysSo)
{
    ImportText(Utf16(u"Haus\thouse\r\n"));
    ImportOptions options;
    options.duplicateMode = exchange::ExcludeWordDuplicates;
    const auto result = ImportText(Utf16(u"Haus\thouse\r\n"), options);
    // Unlike a file without usable lines, this one has a valid line that merely repeats a known
    // word, so the import counts as done and its word file stays, with no members.
    EXPECT_TRUE(result.imported);
    EXPECT_EQ(Header(result.listId).MemberCount, 0);
    EXPECT_EQ(report.messages,
              std::vector<std::string> {exchange::AboutFile(Scratch("Liste.txt"), exchange::TextNoWordsAddedMessage)});
    EXPECT_EQ(result.duplicates, 1u);
}

TEST_F(TextExchangeTest, ExportWritesMarkAndThreeCellsAndImportsBackUnchanged)
{
    const auto [list, n] = CreateList(CurrentStore(), u"Export", 0, 0, 0);
    // The empty example must still get its cell, which shows as two TABs in a row. Without it the
    // line would still import, but the columns would not be the same in each line.
    MakeWord(list, u"Haus", u"house", u"");
    MakeWord(list, u"Baum", u"tree", u"Der Baum");
    ASSERT_TRUE(exchange::WriteTextExport(Scratch("out.txt"), list, Callbacks()));
    // Compares whole files, so the mark, the order word, example, meaning and the CR LF after the
    // last line are all fixed here.
    EXPECT_EQ(*binio::ReadFile(Scratch("out.txt")), Utf16(u"Haus\t\thouse\r\nBaum\tDer Baum\ttree\r\n"));

    // The words go back into the store they came from. Duplicates are not excluded by default, so
    // a second list arises beside the original and the two can be compared member by member.
    const auto result = exchange::ImportTextFile(Scratch("out.txt"), "out.txt", {}, Callbacks());
    const auto members = ReadListMembers(CurrentStore(), result.listId);
    ASSERT_EQ(members.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const WordRecord original = ReadWord(CurrentStore(), ReadListMembers(CurrentStore(), list)[i]),
                         back = ReadWord(CurrentStore(), members[i]);
        EXPECT_EQ(back.WordText(), original.WordText());
        EXPECT_EQ(back.ExampleText(), original.ExampleText());
        EXPECT_EQ(back.MeaningText(), original.MeaningText());
    }
}

TEST_F(TextExchangeTest, ListsAsSpreadsheetsAndFlashCardProgramsSaveThem)
{
    using Words = std::vector<std::array<std::u16string, 3>>;  // German word, example, meaning
    const auto utf8 = [](const std::u16string &text, bool mark = false) {
        const std::string t = ToUtf8(text);
        binio::Bytes b = mark ? binio::Bytes {0xEF, 0xBB, 0xBF} : binio::Bytes {};
        b.insert(b.end(), t.begin(), t.end());
        return b;
    };
    const auto bigEndian = [](const std::u16string &text) {
        binio::Bytes b = {0xFE, 0xFF};
        for (const char16_t u : text)
            b.insert(b.end(), {static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u)});
        return b;
    };
    // Turns column roles into the plain numbers in which the choices hold them, one for each
    // column from the left.
    const auto roles = [](std::initializer_list<exchange::Column> cs) {
        std::vector<int> r;
        for (const auto c : cs) r.push_back(static_cast<int>(c));
        return r;
    };
    using exchange::Column;
    // The lines in skippedLines count from 1. The choices are delimiter, header and column roles
    // in that order: with delimiter 0 the import still finds the semicolons itself, and header 0
    // makes the first row an ordinary word.
    struct Case {
        const char *what;
        binio::Bytes content;
        Words words;
        std::vector<std::size_t> skippedLines;
        exchange::TextListChoices choices = {};
    };
    // Without a header three columns mean word, example, meaning; the row "Word,Meaning,Notes"
    // overrides that, and the notes are dropped. A line break inside quotes does not end the row
    // and becomes one blank, as in "house building". Rows with only empty cells are passed over
    // without being counted, whereas "\tlonely" counts as skipped because it holds text.
    const std::vector<Case> cases = {
        {"spreadsheet CSV with umlauts, blank rows and a header",
         utf8(u"Deutsch;Englisch\r\nMädchen;girl\r\n;\r\nÜbung;exercise\r\n\r\nStraße;street\r\n", true),
         {{u"Mädchen", u"", u"girl"}, {u"Übung", u"", u"exercise"}, {u"Straße", u"", u"street"}},
         {}},
        {"comma CSV, quoted cells with quotes, commas and a line break",
         utf8(u"\"der \"\"Mond\"\"\",moon\n\"Haus, das\",\"house\r\nbuilding\"\nBaum,tree\n"),
         {{u"der \"Mond\"", u"", u"moon"}, {u"Haus, das", u"", u"house building"}, {u"Baum", u"", u"tree"}},
         {}},
        {"header row of a tab list", Utf16(u"German\tEnglish\r\nHund\tdog\r\n"), {{u"Hund", u"", u"dog"}}, {}},
        {"Word / Meaning / Notes",
         utf8(u"Word,Meaning,Notes\nHund,dog,animal\nKatze,cat,\n"),
         {{u"Hund", u"", u"dog"}, {u"Katze", u"", u"cat"}},
         {}},
        {"quoted header with an example column",
         utf8(u"\"German\",\"English\",\"Example\"\n\"gehen\",\"to go\",\"Ich gehe.\"\n"),
         {{u"gehen", u"Ich gehe.", u"to go"}},
         {}},
        {"blanks around cells",
         Utf16(u"  der Hund \t dog \r\n\u00A0Katze\tcat\u3000\r\n"),
         {{u"der Hund", u"", u"dog"}, {u"Katze", u"", u"cat"}},
         {}},
        {"flash-card export with # lines",
         utf8(u"#separator:tab\n#html:false\n#columns:Front\tBack\nHund\tdog\nKatze\tcat\n"),
         {{u"Hund", u"", u"dog"}, {u"Katze", u"", u"cat"}},
         {}},
        {"#separator:semicolon wins over commas",
         utf8(u"#separator:Semicolon\nHund;dog, hound\nKatze;cat, puss\n"),
         {{u"Hund", u"", u"dog, hound"}, {u"Katze", u"", u"cat, puss"}},
         {}},
        {"lines without a German word or separator are skipped",
         Utf16(u"Hund\tdog\r\n\tlonely\r\nKatze\tcat\r\nno separator\r\na\tb\tc\td\r\n"),
         {{u"Hund", u"", u"dog"}, {u"Katze", u"", u"cat"}},
         {2, 4, 5}},
        {"UTF-16 big-endian with mark",
         bigEndian(u"Hund\tdog\r\nKätzchen\tkitten\r\n"),
         {{u"Hund", u"", u"dog"}, {u"Kätzchen", u"", u"kitten"}},
         {}},
        {"a TAB list whose meanings hold commas stays a TAB list",
         Utf16(u"Haus\thouse, home\r\nBaum\ttree, shrub\r\n"),
         {{u"Haus", u"", u"house, home"}, {u"Baum", u"", u"tree, shrub"}},
         {}},
        {"a quote that never closes is a character",
         Utf16(u"\"Hund\tdog\r\nKatze\tcat\r\n"),
         {{u"\"Hund", u"", u"dog"}, {u"Katze", u"", u"cat"}},
         {}},
        {"chosen columns: meaning first",
         utf8(u"dog;Hund\ncat;Katze\n"),
         {{u"Hund", u"", u"dog"}, {u"Katze", u"", u"cat"}},
         {},
         {0, -1, roles({Column::Meaning, Column::Word})}},
        {"header chosen off keeps the first row",
         Utf16(u"German\tEnglish\r\nHund\tdog\r\n"),
         {{u"German", u"", u"English"}, {u"Hund", u"", u"dog"}},
         {},
         {0, 0, {}}},
        {"chosen delimiter", utf8(u"Hund\tdog;Katze\tcat\n"), {{u"Hund\tdog", u"", u"Katze\tcat"}}, {}, {u';', -1, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        report.messages.clear();
        binio::WriteNewFile(Scratch("real.txt"), c.content);
        const auto result = exchange::ImportTextFile(Scratch("real.txt"), "real.txt", {}, Callbacks(), c.choices);
        ASSERT_TRUE(result.imported);
        Words words;
        for (const std::int32_t id : ReadListMembers(CurrentStore(), result.listId)) {
            const WordRecord r = ReadWord(CurrentStore(), id);
            // The order must match that of Words: German word, example, meaning, which is also the
            // order of the cells in a line with two TABs.
            words.push_back({r.WordText(), r.ExampleText(), r.MeaningText()});
        }
        EXPECT_EQ(words, c.words);
        EXPECT_EQ(result.skippedLines, c.skippedLines.size());
        std::vector<std::size_t> lines;
        // The summary names only the first few skipped lines. No case here skips more than three,
        // so the numbers can be compared in full.
        for (const auto &s : result.firstSkipped) lines.push_back(s.line);
        EXPECT_EQ(lines, c.skippedLines);
        EXPECT_TRUE(report.messages.empty());
        // The store is checked after each case, so damage is reported under the case whose import
        // caused it.
        for (const auto &p : CheckStore(importRoot.withSlash())) ADD_FAILURE() << p.Line();
    }
}

TEST_F(TextExchangeTest, TheSummaryNamesTheFileTheCountsAndTheSkippedLines)
{
    ImportText(Utf16(u"Haus\thouse\r\n"));
    ImportOptions options;
    options.duplicateMode = exchange::ExcludeWordDuplicates;
    std::u16string text = u"Haus\thouse\r\nBaum\ttree\r\n";
    for (int i = 0; i < 7; ++i) text += u"\tno word\r\n";
    const auto result = ImportText(Utf16(text), options, "Sieben.txt");
    // Five of the seven skipped lines are named and the other two only counted. A count of one
    // takes the singular, as in "1 new word".
    EXPECT_EQ(exchange::ImportSummary("Sieben.txt", result),
              "\"Sieben.txt\" was imported as the word file \"Sieben\":\n1 new word, 1 duplicate skipped.\n"
              "7 lines skipped: line 3 (no German word), line 4 (no German word), line 5 (no German word), "
              "line 6 (no German word), line 7 (no German word) and 2 more.");
}

}  // namespace
