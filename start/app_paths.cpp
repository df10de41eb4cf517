#include "app_paths.h"

#include "data_root.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString WithSlash(const QString &path)
{
    return QString::fromStdString(WithTrailingSlash(path.toStdString()));
}
}  // namespace

QString DefaultDataRoot()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return WithSlash(documents + "/Brixel Software/Brixel's Vokabo");
}

QString DataRootFromArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == "--data-root" && i + 1 < arguments.size()) return WithSlash(QDir(arguments[i + 1]).absolutePath());
        if (a.startsWith("--data-root=")) return WithSlash(QDir(a.mid(12)).absolutePath());
    }
    return DefaultDataRoot();
}

QString StartFolder()
{
    // The build tree keeps the support files beside the program; an installation keeps them in
    // share/vokabo, found relative to bin/ so the whole prefix can move.
    const QString own = WithSlash(QCoreApplication::applicationDirPath());
    if (QDir(own + "dlls").exists()) return own;
    return WithSlash(QDir::cleanPath(own + QStringLiteral(VOKABO_DATA_FROM_BIN)));
}
