/*
 * Registers the two resource files and serves images and text from the paths they add under ":/".
 */
#include "resource_modules.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QResource>

namespace kit {
namespace {

const QPixmap &CachedBitmap(const QString &module, int id)
{
    // A failed load is cached as a null pixmap too, so an image requested before its module is
    // registered stays empty.
    static QHash<QString, QPixmap> cache;
    const QString path = QStringLiteral(":/%1/%2.png").arg(module).arg(id);
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.insert(path, QPixmap(path));
    return it.value();
}

}  // namespace

bool LoadResourceModules(const QString &startFolder)
{
    const QDir dir(startFolder);
    bool ok = true;
    for (const char *name : {"dlls/vexil.rcc", "dlls/artpak.rcc"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // The call stands before "&& ok" so that the second module is registered even when the
        // first fails.
        ok = QResource::registerResource(path) && ok;
    }
    return ok;
}

const QPixmap &VexilBitmap(int id)
{
    return CachedBitmap(QStringLiteral("vexil"), id);
}
const QPixmap &ArtpakBitmap(int id)
{
    return CachedBitmap(QStringLiteral("artpak"), id);
}

QString AboutText()
{
    QFile file(QStringLiteral(":/artpak/UTEXT/100"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    // Drops the two mark bytes, then counts 16-bit units: 12 bytes with the mark leave 10, so 5
    // units.
    if (bytes.size() >= 2 && static_cast<uchar>(bytes[0]) == 0xFF && static_cast<uchar>(bytes[1]) == 0xFE)
        bytes.remove(0, 2);
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

}  // namespace kit
