// Renders every control of the kit in its states into PNG files for review:
//   vokabo_gallery OUTDIR [STARTFOLDER]
// STARTFOLDER holds dlls/, res/ and word_files/ (default: the build's output folder).
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "gallery.h"
#include "kit_setup.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: vokabo_gallery OUTDIR [STARTFOLDER]\n");
        return 2;
    }
    const QString start = args.size() > 2 ? args[2] : QStringLiteral(VOKABO_OUT_DIR);
    if (!kit::InitialiseKit(start))
        std::fprintf(stderr, "warning: resource modules missing in %s\n", qPrintable(start));
    if (!QDir().mkpath(args[1])) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(args[1]));
        return 1;
    }
    const int failed = gallery::RenderAll(args[1], QDir(start).absolutePath() + QStringLiteral("/"));
    if (failed > 0) {
        std::fprintf(stderr, "%d scenes could not be saved into %s\n", failed, qPrintable(args[1]));
        return 1;
    }
    std::printf("every scene rendered into %s\n", qPrintable(args[1]));
    return 0;
}
