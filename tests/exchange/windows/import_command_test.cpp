// The Import command and its options window on the offscreen platform.
#include "import_windows_fixture.h"
#include "option_slots.h"
#include "store.h"

#include "options.h"
#include "xfl_export.h"

#include <QDir>

namespace {

using exchange::ImportOptions;

TEST_F(ImportWindowsTest, OptionsWindowFollowsTheChoicesAndSavesThemWhateverTheAnswer)
{
    struct Case {
        const char *file;
        int answer;  // 1 OK, 2 Cancel, 0 close box
        int mode;
        bool zeroScoresOffered;
    };
    const Case cases[] = {
        {"a.xfl", 1, 0, true},      {"B.XFZ", 2, 1, true}, {"c.Xfl", 0, 2, true},
        {"words.txt", 1, 2, false}, {"list", 2, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        ResetOptions(CurrentStore());
        SetOption(CurrentStore(), OptionSlot::ImportInitialWindowSize, 1);
        bool orphansWhileImportAll = true, orphansWithMode = false, zeroOffered = false;
        AnswerNextOptions(c.answer, [&](exchange::ImportOptionsWindow *w) {
            testfix::Click(w->ModeButton(0), QPoint(5, 5));
            orphansWhileImportAll = w->OrphansBox()->IsEnabled();
            testfix::Click(w->ModeButton(c.mode), QPoint(5, 5));
            orphansWithMode = w->OrphansBox()->IsEnabled();
            if (c.mode != 0) testfix::Click(w->OrphansBox(), QPoint(5, 5));
            zeroOffered = w->ZeroScoresBox()->IsEnabled();
            if (zeroOffered) testfix::Click(w->ZeroScoresBox(), QPoint(5, 5));
            if (c.mode != 0) testfix::Click(w->RecordingsBox(), QPoint(5, 5));
            // Down twice from 1 stops at 0; up three times gives 3.
            for (int i = 0; i < 2; ++i) testfix::Click(w->SizeBox(), w->SizeBox()->DownRect().center());
            for (int i = 0; i < 3; ++i) testfix::Click(w->SizeBox(), w->SizeBox()->UpRect().center());
        });
        const int answer = exchange::ShowImportOptions(CurrentStore(), main.get(), QString::fromLatin1(c.file));
        EXPECT_EQ(answer, c.answer == 1 ? 1 : 2);
        EXPECT_FALSE(orphansWhileImportAll);
        EXPECT_EQ(orphansWithMode, c.mode != 0);
        EXPECT_EQ(zeroOffered, c.zeroScoresOffered);
        const ImportOptions saved = exchange::LoadImportOptions(CurrentStore());
        EXPECT_EQ(saved.duplicateMode, c.mode);
        EXPECT_EQ(saved.adoptOrphans, c.mode != 0);
        EXPECT_EQ(saved.zeroScores, c.zeroScoresOffered);
        EXPECT_EQ(saved.initialWindowSize, 3);
        EXPECT_EQ(saved.makeRecordings, c.mode != 0);
    }
}

TEST_F(ImportWindowsTest, TickedRecordingsGiveTheImportedWordsSpokenRecordings)
{
    chosenFile = QString::fromStdString(Root()) + QStringLiteral("Tiere.txt");
    WriteTextList(QFile::encodeName(chosenFile).toStdString(), u"der Hund\tdog\r\ndie Katze\tcat\r\n");
    ResetOptions(CurrentStore());
    bool ticked = false;
    AnswerNextOptions(1, [&](exchange::ImportOptionsWindow *w) {
        // The box sits between the size row and the buttons, inside the window.
        EXPECT_GT(w->RecordingsBox()->y(), w->SizeBox()->geometry().bottom());
        EXPECT_LT(w->RecordingsBox()->geometry().bottom(), w->OkButton()->y());
        EXPECT_LE(w->OkButton()->geometry().bottom(), w->height());
        testfix::Click(w->RecordingsBox(), QPoint(5, 5));
        ticked = w->RecordingsBox()->IsChecked();
    });
    AnswerNextPreview(true);
    exchange::ImportWordFile(CurrentStore());
    EXPECT_TRUE(ticked);
    EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::ImportMakeRecordings), 1);
    const auto members = ReadListMembers(CurrentStore(), ListIds(CurrentStore()).back());
    ASSERT_EQ(members.size(), 2u);
    for (const std::int32_t id : members) {
        EXPECT_EQ(ReadWord(CurrentStore(), id).HasSound, 1);
        EXPECT_TRUE(binio::FileExists(RecordingPath(CurrentStore(), id, false)));
    }
    EXPECT_TRUE(messages.empty());
}

// An exchange file in a mixed-case folder, with a mixed-case extension, imported through the
// command on the worker thread while the main window stays greyed; a second import is refused.
TEST_F(ImportWindowsTest, CommandImportsAnExchangeFileOnAWorkerThread)
{
    const auto [list, words] = MakeList(120, 5, u"Tiere");
    ListHeader header;
    ASSERT_TRUE(ReadListHeader(CurrentStore(), list, header));
    const QString folder = QString::fromStdString(Root()) + QStringLiteral("Downloads/German");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Wortschatz.XFL");
    ASSERT_TRUE(exchange::WriteXfl(CurrentStore(), false, QFile::encodeName(path).toStdString(), header, list, {}));
    const std::size_t before = ListIds(CurrentStore()).size();

    chosenFile = path;
    AnswerNextOptions(1, [](exchange::ImportOptionsWindow *w) {
        testfix::Click(w->ModeButton(0), QPoint(5, 5));
        for (int i = 0; i < 7; ++i) testfix::Click(w->SizeBox(), w->SizeBox()->UpRect().center());
    });
    SetOption(CurrentStore(), OptionSlot::ImportInitialWindowSize, 0);
    exchange::ImportWordFile(CurrentStore());
    EXPECT_FALSE(mainEnabled);
    // The worker's end reaches the GUI thread only through the event loop, so it is still running.
    ASSERT_TRUE(exchange::ImportRunning());
    exchange::ImportFiles(CurrentStore(), {path});
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(optionsShown, 1);
    ASSERT_TRUE(testfix::WaitUntil([] { return !exchange::ImportRunning(); }, 20000));
    EXPECT_TRUE(mainEnabled);
    ASSERT_EQ(ListIds(CurrentStore()).size(), before + 1);
    const ListHeader imported = NewestList();
    EXPECT_EQ(imported.Name().substr(0, 5), u"Tiere");  // the installed "Tiere" keeps its name
    EXPECT_EQ(imported.MemberCount, 120);
    EXPECT_EQ(imported.WindowSize, 7);
    EXPECT_EQ(progressTitles, std::vector<std::string> {"Importing XFL File:"});
    EXPECT_EQ(progressEnded, 1);
    EXPECT_EQ(offGuiReports, 0);
}

TEST_F(ImportWindowsTest, CancelledDialogueOrOptionsCreateNothingAndGiveTheMainWindowBack)
{
    const std::size_t before = ListIds(CurrentStore()).size();
    chosenFile.clear();
    exchange::ImportWordFile(CurrentStore());
    EXPECT_TRUE(mainEnabled);
    EXPECT_FALSE(exchange::ImportRunning());

    chosenFile = QString::fromStdString(Root()) + QStringLiteral("words.txt");
    WriteTextList(chosenFile.toStdString(), u"Haus\tHouse\r\n");
    AnswerNextOptions(2);
    exchange::ImportWordFile(CurrentStore());
    EXPECT_TRUE(mainEnabled);
    EXPECT_EQ(ListIds(CurrentStore()).size(), before);
}

}  // namespace

namespace {

// Text lists come through the same command; the word file is named after the file without its
// extension, whatever the extension's length, and a name without one stays whole.
TEST_F(ImportWindowsTest, CommandImportsTextListsNamedAfterTheFile)
{
    const struct {
        const char *file;
        const char16_t *name;
    } cases[] = {{"Grundwortschatz.TXT", u"Grundwortschatz"}, {"wortliste.utf16", u"wortliste"}, {"Verben", u"Verben"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        chosenFile = QString::fromStdString(Root()) + QString::fromLatin1(c.file);
        WriteTextList(QFile::encodeName(chosenFile).toStdString(), u"laufen\trun\r\nsehen\tsee\r\n");
        const std::size_t before = ListIds(CurrentStore()).size();
        AnswerNextOptions(1, [](exchange::ImportOptionsWindow *w) {
            testfix::Click(w->ModeButton(0), QPoint(5, 5));
            testfix::Click(w->SizeBox(), w->SizeBox()->UpRect().center());
        });
        SetOption(CurrentStore(), OptionSlot::ImportInitialWindowSize, 0);
        AnswerNextPreview(true);
        exchange::ImportWordFile(CurrentStore());
        EXPECT_FALSE(exchange::ImportRunning());
        EXPECT_TRUE(mainEnabled);
        ASSERT_EQ(ListIds(CurrentStore()).size(), before + 1);
        const ListHeader imported = NewestList();
        EXPECT_EQ(imported.Name(), c.name);
        EXPECT_EQ(imported.MemberCount, 2);
        EXPECT_EQ(imported.WindowSize, 1);
    }
    EXPECT_TRUE(messages.empty());
}

}  // namespace

namespace {

// Opens the drop-down's list and clicks its item.
void Pick(kit::DropDownBox *box, int item)
{
    box->OpenList();
    ASSERT_TRUE(box->List());
    testfix::Click(box->List(), QPoint(10, 2 + 15 * item + 7));
}

std::vector<std::u16string> ShownWords(const exchange::TextPreviewWindow *w)
{
    std::vector<std::u16string> words;
    for (const auto &row : w->Shown().rows) words.push_back(row.word + u"|" + row.example + u"|" + row.meaning);
    return words;
}

// The preview shows the rows as they will be imported and follows every choice; OK imports what
// it shows, Cancel makes nothing; the summary names the file and the word file is handed on.
TEST_F(ImportWindowsTest, TextPreviewFollowsTheChoicesAndOnlyOkImports)
{
    chosenFile = QString::fromStdString(Root()) + QStringLiteral("Liste.csv");
    const std::string csv = "German;English\nHund;dog;Der Hund bellt.\n;lonely\nKatze;cat;\n";
    WriteBytes(QFile::encodeName(chosenFile).toStdString(), std::vector<std::uint8_t>(csv.begin(), csv.end()));
    std::vector<std::pair<std::string, std::int32_t>> imported;
    exchange::ImportWindowsHost().imported = [&](const std::string &summary, std::int32_t id) {
        imported.emplace_back(summary, id);
    };
    const std::size_t before = ListIds(CurrentStore()).size();

    AnswerNextOptions(1);
    AnswerNextPreview(false, [](exchange::TextPreviewWindow *w) {
        // Found: semicolons, a header row; its names say German then English.
        EXPECT_EQ(w->DelimiterBox()->Selection(), 2);
        EXPECT_TRUE(w->HeaderBox()->IsChecked());
        EXPECT_EQ(ShownWords(w), (std::vector<std::u16string> {u"Hund||dog", u"Katze||cat"}));
        EXPECT_EQ(w->CountsText(), QStringLiteral("2 words, 1 line skipped"));
        // Three columns, the third the example.
        Pick(w->ColumnsBox(), 3);
        EXPECT_EQ(ShownWords(w), (std::vector<std::u16string> {u"Hund|Der Hund bellt.|dog", u"Katze||cat"}));
        // The header as a row of its own.
        testfix::Click(w->HeaderBox(), QPoint(5, 5));
        EXPECT_EQ(ShownWords(w).front(), u"German||English");
        EXPECT_EQ(w->CountsText(), QStringLiteral("3 words, 1 line skipped"));
        // Commas: every line is one cell, so there is nothing to import and OK is off.
        Pick(w->DelimiterBox(), 1);
        EXPECT_TRUE(w->Shown().rows.empty());
        EXPECT_FALSE(w->OkButton()->IsEnabled());
        EXPECT_TRUE(w->CountsText().contains(QStringLiteral("required 3 columns")));
    });
    exchange::ImportWordFile(CurrentStore());
    EXPECT_EQ(previewsShown, 1);
    EXPECT_EQ(ListIds(CurrentStore()).size(), before);
    EXPECT_TRUE(imported.empty());
    EXPECT_TRUE(mainEnabled);

    AnswerNextOptions(1);
    AnswerNextPreview(true, [](exchange::TextPreviewWindow *w) { Pick(w->ColumnsBox(), 3); });
    exchange::ImportWordFile(CurrentStore());
    ASSERT_EQ(ListIds(CurrentStore()).size(), before + 1);
    const auto members = ReadListMembers(CurrentStore(), ListIds(CurrentStore()).back());
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(ReadWord(CurrentStore(), members[0]).ExampleText(), u"Der Hund bellt.");
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0].second, ListIds(CurrentStore()).back());
    EXPECT_TRUE(imported[0].first.starts_with("\"Liste.csv\" was imported as the word file \"Liste\":\n2 new words.\n"
                                              "1 line skipped: line 3 (no German word)."))
        << imported[0].first;
    EXPECT_TRUE(messages.empty());
}

}  // namespace
