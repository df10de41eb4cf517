/*
 * Sets up the state that the window tests share and drives the windows through synthetic mouse and
 * timer events. SetUp loads fresh options, shows a plain widget as the main window and points the
 * global hooks of the kit, sound and manage code at lambdas that write into this fixture's
 * members. A test acts through the helpers and then reads those members or the store to see what
 * happened. TearDown closes the windows while the hooks and store still work, then clears the
 * hooks, because they hold a pointer to the fixture.
 */
#pragma once
// The management windows on the offscreen platform over a fresh data root: a stand-in main window
// whose greying is recorded, the fake audio system, and message boxes answered by the test.
#include "store.h"
#include "store_fixture.h"

#include "button.h"
#include "fonts.h"
#include "kit_env.h"
#include "kit_setup.h"
#include "manage_host.h"
#include "message_box.h"
#include "message_box_window.h"
#include "my_edit.h"
#include "options.h"
#include "panel_test_support.h"
#include "fake_audio_system.h"
#include "recorder_control.h"
#include "recorder_options.h"
#include "sound_dialogs.h"
#include "vfs_file.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstring>
#include <fstream>
#include <memory>

class ManageTest : public StoreTest {
protected:
    static void SetUpTestSuite()
    {
        // Each suite derived from this fixture runs this function, but Qt allows one application
        // object per process, so later suites reuse the first.
        if (qApp) return;
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // are static and outlast this function.
        static int argc = 1;
        static char name[] = "manage_window_tests";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        kit::RegisterKitFonts();
        kit::InitialiseKit(QString::fromStdString(testsupport::OutDir().string()));
    }

    void SetUp() override
    {
        StoreTest::SetUp();
        // A failed load ends SetUp here with main still null. TearDown runs even so and copes with
        // that.
        ASSERT_TRUE(LoadOptions(CurrentStore()));
        ResetOptions(CurrentStore());
        main = std::make_unique<QWidget>();
        main->setGeometry(100, 100, 580, 501);
        main->show();
        kit::SetMainWindow(main.get());
        // The store is looked up on each call, so what a message box saves can be read back with
        // GetOption.
        kit::SetMessageBoxOptions([](int slot) { return GetOption(CurrentStore(), slot); },
                                  [](int slot, int value) { SetOption(CurrentStore(), slot, value); });
        kit::SetBeepHandler([] {});
        kit::SetSoundHandler([](kit::InterfaceSound) {});
        sound::SetSoundMessageHandler([this](const QString &text) { soundMessages.push_back(text); });
        manage::ManageHost &host = manage::Host();
        // The host is one shared object. Emptying it first drops whatever an earlier test left in
        // it.
        host = {};
        host.mainWindow = main.get();
        // Greying is recorded as a flag; the main widget itself stays enabled.
        host.setMainEnabled = [this](bool on) { mainEnabled = on; };
        host.refreshMain = [this] { ++mainRefreshes; };
    }

    void TearDown() override
    {
        // Runs before any hook is cleared, since a closing window may still write its place to the
        // store or enable the main window.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main.get()) w->close();
        // Lets work queued by the closing windows run while their owner still exists.
        testfix::RunEvents(20);
        main.reset();
        manage::Host() = {};
        kit::SetMainWindow(nullptr);
        kit::SetBeepHandler({});
        kit::SetSoundHandler({});
        sound::SetSoundMessageHandler({});
        StoreTest::TearDown();
    }

    // Inserts at the cursor, so it adds to text already there; SetText on the edit replaces it.
    static void Type(kit::MyEdit *edit, const QString &text)
    {
        edit->SetFocus();
        edit->Field()->insert(text);
    }

    static void Press(kit::SkinnedButton *button) { testfix::Click(button, QPoint(10, 10)); }

    // Answers the next message box with the button given (Closed: its close box); keeps the text it showed.
    void AnswerNextMessageBox(MessageButton answer, bool tick = false)
    {
        // Call this before the click that opens the box. That click does not return until the box
        // is answered, so the timer has to fire inside the box's own event loop.
        QTimer::singleShot(20, [this, answer, tick] {
            auto *box = dynamic_cast<kit::MessageBoxWindow *>(kit::CurrentMessageBox());
            if (!box) {
                // No box yet: the same answer is armed again and tries every 20 ms until a box
                // turns up.
                AnswerNextMessageBox(answer, tick);
                return;
            }
            // The text is read before the click, which may destroy the box.
            shownTexts.push_back(box->Text());
            ++boxesAnswered;
            if (tick && box->Check()) testfix::Click(box->Check(), QPoint(5, 5));
            if (answer == MessageButton::Yes)
                Press(box->OkOrYes());
            else if (answer == MessageButton::No)
                Press(box->No());
            else
                box->close();
        });
    }

    // A word of the word file with a recording of n bytes.
    std::int32_t WordWithRecording(std::int32_t list, const std::u16string &word, int n)
    {
        // The word comes first because the recording's path is built from its id.
        const std::int32_t id = AddWord(list, word, true);
        sound::SaveSoundFile(RecordingPath(CurrentStore(), id, false),
                             sound::SampleBytes(static_cast<std::size_t>(n), 7));
        return id;
    }

    // Holds the recorder's Record button down while the device delivers n bytes.
    void Record(sound::RecorderControl *recorder, int n)
    {
        const QPoint record(12, 16);
        testfix::Move(recorder, record);
        testfix::Press(recorder, record);
        // The bytes must arrive between press and release, while the recorder is taking sound. A
        // failed assertion ends this helper, not the calling test.
        ASSERT_TRUE(audio.feed(sound::SampleBytes(static_cast<std::size_t>(n), 9)));
        testfix::Release(recorder, record);
    }

    // Drags a window's resize grip by dx from the window's right edge and releases it.
    static void DragGrip(QWidget *window, QWidget *grip, int dx)
    {
        const QPoint inside(5, 5);
        testfix::Press(grip, inside);
        // The pointer goes to dx beyond the right edge as it is now, so drags add up: a 320 wide
        // window dragged by 80 becomes 400.
        const QPoint edge = window->mapToGlobal(QPoint(window->width(), 0));
        QMouseEvent move(QEvent::MouseMove, QPointF(inside), QPointF(edge.x() + dx, edge.y()), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &move);
        testfix::Release(grip, inside);
    }

    // A 22050 Hz mono 16-bit WAVE file of n samples.
    static void WriteWave(const std::string &path, int n)
    {
        // 44 header bytes, then two bytes per sample; the zero fill covers header bytes that are
        // not set below.
        std::vector<std::uint8_t> b(44 + 2 * static_cast<std::size_t>(n), 0);
        // Writes v lowest byte first, as WAVE requires: 22050 is 0x5622 and is stored as 22 56.
        const auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        };
        std::memcpy(b.data(), "RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes. For 100 samples the file has 244 bytes,
        // this field says 236 and the data size says 200.
        put(4, static_cast<std::uint32_t>(b.size() - 8), 4);
        std::memcpy(b.data() + 8, "WAVEfmt ", 8);
        put(16, 16, 4);
        put(20, 1, 2);
        put(22, 1, 2);
        put(24, 22050, 4);
        // Bytes per second: 22050 samples of 2 bytes each.
        put(28, 44100, 4);
        put(32, 2, 2);
        put(34, 16, 2);
        std::memcpy(b.data() + 36, "data", 4);
        put(40, 2 * static_cast<std::uint32_t>(n), 4);
        for (std::size_t i = 44; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(b.data()), static_cast<std::streamsize>(b.size()));
    }

    std::unique_ptr<QWidget> main;
    sound::FakeAudioSystem audio;
    bool mainEnabled = true;
    int mainRefreshes = 0;
    int boxesAnswered = 0;
    std::vector<QString> shownTexts;
    std::vector<QString> soundMessages;
};
