/*
 * Runs the import command without a user: the host's callbacks answer from the fixture's fields
 * and record into them, so a test sets chosenFile first and checks the counters and texts
 * afterwards. The options and preview windows are answered by timers, so AnswerNextOptions and
 * AnswerNextPreview have to be called before the import that opens those windows. TearDown lets a
 * running import finish before it clears the host, because the callbacks hold a pointer to the
 * fixture.
 */
#pragma once
// The import windows over a fresh data root: the management windows' stand-in main window, and an
// import host whose file dialogue, messages and progress are answered and recorded by the test.
#include "manage_fixture.h"
#include "store.h"

#include "check_box.h"
#include "import_command.h"
#include "import_host.h"
#include "import_options_window.h"
#include "scroll_box.h"
#include "text_preview_window.h"
#include "drop_down_box.h"
#include "word_files.h"

#include <QThread>

#include <fstream>

class ImportWindowsTest : public ManageTest {
protected:
    void SetUp() override
    {
        ManageTest::SetUp();
        exchange::ImportHost &host = exchange::ImportWindowsHost();
        // Starts from an empty host, so a callback that a test adds itself, such as imported, does
        // not carry over.
        host = {};
        host.mainWindow = main.get();
        // What the import sets here it reads back through mainAvailable, so a greyed main window
        // also counts as unavailable.
        host.setMainEnabled = [this](bool on) { mainEnabled = on; };
        host.mainAvailable = [this] { return mainEnabled; };
        // Read at the time of the call, so a test may change chosenFile between two imports; an
        // empty string stands for a cancelled dialogue.
        host.chooseFile = [this](QWidget *) { return chosenFile; };
        host.openHelp = [this](const QString &section) { helpSections.push_back(section); };
        host.dialogueCallbacks = [this](QWidget *) {
            exchange::ExchangeCallbacks c;
            c.beginProgress = [this](const std::string &title, int) {
                OnGui();
                progressTitles.push_back(title);
            };
            c.advanceProgress = [this](int step) {
                OnGui();
                lastStep = step;
            };
            c.endProgress = [this] {
                OnGui();
                ++progressEnded;
            };
            c.showMessage = [this](const std::string &text) {
                OnGui();
                messages.push_back(text);
            };
            return c;
        };
    }

    void TearDown() override
    {
        // An import still at work could call the lambdas below a destroyed fixture, so it has to
        // end first.
        testfix::WaitUntil([] { return !exchange::ImportRunning(); });
        exchange::ImportWindowsHost() = {};
        ManageTest::TearDown();
    }

    // Every report of an import must reach the windows on the GUI thread.
    void OnGui()
    {
        // Counted instead of asserted on the spot; a test expects 0 at the end.
        if (QThread::currentThread() != qApp->thread()) ++offGuiReports;
    }

    // Answers the next options window: 1 OK, 2 Cancel, 0 its close box, after adjusting it.
    void AnswerNextOptions(int answer, std::function<void(exchange::ImportOptionsWindow *)> adjust = {})
    {
        // Looks every 20 ms and arms itself again until the window is visible, so it can be called
        // well before the window exists.
        QTimer::singleShot(20, [this, answer, adjust] {
            exchange::ImportOptionsWindow *window = OptionsWindow();
            if (!window) return AnswerNextOptions(answer, adjust);
            ++optionsShown;
            if (adjust) adjust(window);
            if (answer == 1)
                Press(window->OkButton());
            else if (answer == 2)
                Press(window->CancelButton());
            else
                window->close();
        });
    }

    // Answers the next text preview: OK or Cancel, after adjusting it.
    void AnswerNextPreview(bool ok, std::function<void(exchange::TextPreviewWindow *)> adjust = {})
    {
        // Polls in the same way as AnswerNextOptions, so both can be pending during one import.
        QTimer::singleShot(20, [this, ok, adjust] {
            exchange::TextPreviewWindow *window = Visible<exchange::TextPreviewWindow>();
            if (!window) return AnswerNextPreview(ok, adjust);
            ++previewsShown;
            if (adjust) adjust(window);
            Press(ok ? window->OkButton() : window->CancelButton());
        });
    }

    // Hidden windows are passed over, since a closed one may still be among the top-level widgets.
    template <class W> static W *Visible()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *o = dynamic_cast<W *>(w); o && o->isVisible()) return o;
        return nullptr;
    }

    static exchange::ImportOptionsWindow *OptionsWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *o = dynamic_cast<exchange::ImportOptionsWindow *>(w); o && o->isVisible()) return o;
        return nullptr;
    }

    static void WriteBytes(const std::string &path, const std::vector<std::uint8_t> &bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A UTF-16LE text list with its byte-order mark.
    static void WriteTextList(const std::string &path, const std::u16string &text)
    {
        // The mark FF FE comes first, then each unit with its low byte first: 'H' (0x48) becomes
        // 48 00.
        std::vector<std::uint8_t> bytes {0xFF, 0xFE};
        for (char16_t c : text) {
            bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        WriteBytes(path, bytes);
    }

    // The word file most recently registered.
    static ListHeader NewestList()
    {
        // Needs at least one registered list, since back() is taken without a check; an unreadable
        // header fails the test but is still returned.
        ListHeader h;
        EXPECT_TRUE(ReadListHeader(CurrentStore(), ListIds(CurrentStore()).back(), h));
        return h;
    }

    QString chosenFile;
    std::vector<std::string> messages;
    std::vector<std::string> progressTitles;
    std::vector<QString> helpSections;
    int lastStep = 0;
    int progressEnded = 0;
    int offGuiReports = 0;
    int optionsShown = 0;
    int previewsShown = 0;
};
