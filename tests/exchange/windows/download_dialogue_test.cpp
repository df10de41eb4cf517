// The download and import dialogue on the offscreen platform.
#include "import_windows_fixture.h"
#include "option_slots.h"
#include "store.h"

#include "download_dialogue.h"
#include "hyperlink.h"
#include "options.h"

#include <QFile>

namespace {

using exchange::DownloadDialogue;

// "Do not show again" is kept only when the dialogue is left with "Close".
TEST_F(ImportWindowsTest, DoNotShowAgainIsSavedOnlyThroughClose)
{
    // The three ways out of the dialogue: only the first may store the tick.
    enum Leave { CloseButton, CloseBox, ImportButton };
    const struct {
        bool tick;
        Leave leave;
        int saved;
    } cases[] = {{true, CloseButton, 1}, {false, CloseButton, 0}, {true, CloseBox, 0}, {true, ImportButton, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tick << " " << c.leave);
        // The option outlives the dialogue, so the 1 saved by the first case would otherwise still
        // be there for the cases that expect 0.
        SetOption(CurrentStore(), OptionSlot::DownloadDialogueUsed, 0);
        chosenFile.clear();  // the Import command's file dialogue is cancelled
        DownloadDialogue *dialogue = exchange::ShowImportDialogue(CurrentStore());
        ASSERT_TRUE(dialogue);
        EXPECT_EQ(dialogue->objectName(), QStringLiteral("ImportDialogueWindow"));
        EXPECT_EQ(dialogue->size(), QSize(450, 383));
        // The main window stays disabled while the dialogue is open, and must be enabled again
        // after each way out.
        EXPECT_FALSE(mainEnabled);
        if (c.tick) testfix::Click(dialogue->DoNotShowBox(), QPoint(5, 5));
        if (c.leave == CloseButton)
            Press(dialogue->CloseButton());
        else if (c.leave == CloseBox)
            dialogue->close();
        else
            Press(dialogue->ImportButton());
        // Lets the pending events of closing run before the state is checked. The dialogue pointer
        // is not used after this point, since no current dialogue is expected any more.
        testfix::RunEvents(20);
        EXPECT_EQ(GetOption(CurrentStore(), OptionSlot::DownloadDialogueUsed), c.saved);
        EXPECT_EQ(exchange::CurrentImportDialogue(), nullptr);
        EXPECT_TRUE(mainEnabled);
        // With no file chosen the Import button must not leave an import marked as running.
        EXPECT_FALSE(exchange::ImportRunning());
    }
}

TEST_F(ImportWindowsTest, LinkOpensTheHelpSectionOnWordFileSources)
{
    DownloadDialogue *dialogue = exchange::ShowImportDialogue(CurrentStore());
    testfix::Click(dialogue->Link(), QPoint(10, 5));
    // Comparing the whole list also shows that one click asks for the help only once.
    ASSERT_EQ(helpSections, std::vector<QString> {QStringLiteral("wordfilesources")});
    EXPECT_TRUE(dialogue->isVisible());

    // The section exists in the help page the program ships.
    QFile page(QString::fromStdString((testsupport::OutDir() / "help" / "index.html").string()));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The id must be the same text as the section name requested above, or the link would open the
    // page without finding its place.
    EXPECT_TRUE(page.readAll().contains("id=\"wordfilesources\""));
    Press(dialogue->CloseButton());
}

}  // namespace
