// The main window as a newcomer first sees it (the demonstration files just installed), the same
// window busy, the About window, the preview of a text list before its import and the splash, over
// a data root of their own.
#include <QFile>
#include <QTemporaryDir>

#include "about_window.h"
#include "data_root.h"
#include "exchange_dialogues.h"
#include "exercise_sequence.h"
#include "gallery.h"
#include "main_window.h"
#include "option_slots.h"
#include "options.h"
#include "splash.h"
#include "store.h"
#include "store_start.h"
#include "text_preview_window.h"
#include "window_entries.h"
#include "word_files.h"
#include "words.h"

namespace gallery {

namespace {

// Every window the main window opens counts as built, so its buttons show as a learner sees them.
void PretendEveryWindowIsBuilt(MainWindow &window)
{
    for (int kind = 0; kind < ExerciseKindCount; ++kind)
        Exercises().Register(static_cast<Exercise>(kind), [](std::int32_t, bool, bool) {});
    Entries().wordFileManager = [](int) {};
    Entries().installDemoWordFile = [&window](const QString &path) {
        return InstallShippedWordFile(CurrentStore(), &window, path);
    };
}

}  // namespace

bool ShellWindows(const QString &folder, const QString &startFolder)
{
    QTemporaryDir root;
    if (!root.isValid()) return false;
    if (!PrepareDataFolders(CurrentStore(), root.path().toStdString() + "/")) return false;
    if (!LoadOptions(CurrentStore())) return false;
    // The demonstration offer is answered as "do not ask again", which installs the files.
    if (!SetOption(CurrentStore(), OptionSlot::NeverSet, 1)) return false;

    bool ok = true;
    {
        if (!LoadStore(CurrentStore())) return false;
        MainWindow window(CurrentStore(), startFolder);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        PretendEveryWindowIsBuilt(window);
        window.show();
        window.OfferDemoWordFiles();
        ok = Save(&window, folder, QStringLiteral("main_window")) && ok;
        window.SetMainEnabled(false);
        ok = Save(&window, folder, QStringLiteral("main_window_busy")) && ok;
        window.SetMainEnabled(true);

        AboutWindow about(&window, {});
        about.setAttribute(Qt::WA_DontShowOnScreen);
        about.show();
        ok = Save(&about, folder, QStringLiteral("about")) && ok;

        // A spreadsheet's CSV with a header row, quoted cells and a line without a German word.
        const QString csv = root.path() + QStringLiteral("/Wortschatz Kapitel 3.csv");
        QFile file(csv);
        ok = file.open(QIODevice::WriteOnly) &&
             file.write("Deutsch;Englisch;Beispiel\r\nder Hund;dog;\"Der Hund bellt.\"\r\ndie Katze;cat;Die Katze "
                        "schl\xC3\xA4ft.\r\n"
                        ";lonely;\r\n\"das \"\"M\xC3\xA4dchen\"\"\";girl;\"Das M\xC3\xA4dchen liest;\r\nein Buch.\"\r\n"
                        "die Stra\xC3\x9F"
                        "e;street;\r\nlaufen;to run;Ich laufe jeden Morgen durch den langen Park am Fluss.\r\n") > 0 &&
             ok;
        file.close();
        exchange::TextPreviewWindow preview(&window, csv);
        preview.setAttribute(Qt::WA_DontShowOnScreen);
        preview.show();
        ok = Save(&preview, folder, QStringLiteral("text_preview")) && ok;
    }
    Entries() = {};
    Exercises() = {};

    Splash splash(nullptr, startFolder + QStringLiteral("res/splash.bmp"));
    splash.setAttribute(Qt::WA_DontShowOnScreen);
    splash.show();
    return Save(&splash, folder, QStringLiteral("splash")) && ok;
}

}  // namespace gallery
