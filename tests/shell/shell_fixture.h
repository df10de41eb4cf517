#pragma once
// The main window on the offscreen platform over a fresh data root, with the generated resource
// modules, a fake cursor and silent interface sounds.
#include "store.h"
#include "store_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>

#include "button.h"
#include "fonts.h"
#include "kit_env.h"
#include "main_window.h"
#include "message_box.h"
#include "message_box_window.h"
#include "options.h"
#include "store_start.h"
#include "vokabo_application.h"

class ShellTest : public StoreTest {
protected:
    static void SetUpTestSuite()
    {
        if (qApp) return;
        static int argc = 1;
        static char name[] = "shell_window_tests";
        static char *argv[] = {name, nullptr};
        new VokaboApplication(argc, argv);
        kit::RegisterKitFonts();
    }

    void SetUp() override
    {
        StoreTest::SetUp();
        ASSERT_TRUE(LoadOptions(CurrentStore()));
        kit::SetCursorSource([this] { return cursor; });
        kit::SetBeepHandler([] {});
        kit::SetSoundHandler([](kit::InterfaceSound) {});
    }

    void TearDown() override
    {
        kit::SetCursorSource({});
        kit::SetBeepHandler({});
        kit::SetSoundHandler({});
        QCoreApplication::processEvents();
        StoreTest::TearDown();
    }

    static QString StartFolder() { return QString::fromStdString(testsupport::OutDir().string()) + "/"; }

    // The main window over the store as it is now, started as the program starts it.
    static std::unique_ptr<MainWindow> NewMainWindow()
    {
        const WriteResult loaded = LoadStore(CurrentStore());
        auto window = std::make_unique<MainWindow>(CurrentStore(), StartFolder());
        StoreReport(CurrentStore(), loaded);
        return window;
    }

    void Click(QWidget *w, QPoint local)
    {
        cursor = w->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, cursor, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, cursor, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    // Answers the next message box with the button given (Closed: its close box). Records the text it showed.
    void AnswerNextMessageBox(MessageButton answer)
    {
        QTimer::singleShot(50, [this, answer] {
            auto *box = dynamic_cast<kit::MessageBoxWindow *>(kit::CurrentMessageBox());
            if (!box) {
                AnswerNextMessageBox(answer);  // not open yet
                return;
            }
            ++boxesAnswered;
            answeredText = box->Text();
            if (answer == MessageButton::Yes)
                Click(box->OkOrYes(), QPoint(10, 10));
            else if (answer == MessageButton::No)
                Click(box->No(), QPoint(10, 10));
            else
                box->close();
        });
    }

    // A child of a kind (our widgets carry no meta-object of their own, so findChild cannot tell them apart).
    template <class T> static T *FindChild(QObject *parent)
    {
        for (QObject *child : parent->findChildren<QObject *>())
            if (auto *found = dynamic_cast<T *>(child)) return found;
        return nullptr;
    }

    QPoint cursor;
    int boxesAnswered = 0;
    QString answeredText;  // of the last box answered
};
