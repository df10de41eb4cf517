// Sets up the learner's data folder. The main window is not part of this build yet.
#include "app_paths.h"
#include "data_root.h"
#include "fatal_error.h"
#include "options.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString root = DataRootFromArguments(app.arguments());
    PrepareDataFolders(root.toStdString());
    if (!LoadOptions())
        FatalError({"A critical configuation file can not be found.\nPlease reinstall Brixel's Vokabo.", "Vokabo", FatalIcon::Error, 0});
    std::printf("Vokabo: data folder ready at %s; the main window is not built yet.\n", root.toLocal8Bit().constData());
    return 0;
}
