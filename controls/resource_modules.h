#pragma once
#include <QPixmap>
#include <QString>

// The two resource modules: vexil (the kit's skins) and artpak (the program's
// bitmaps and About text), both Qt binary resource files in the start folder.
namespace kit {

// Registers dlls/vexil.rcc and dlls/artpak.rcc below startFolder. Returns
// false when either is missing; painting then leaves the skin cells empty.
bool LoadResourceModules(const QString &startFolder);

// Bitmaps by identifier; a missing one gives a null pixmap.
const QPixmap &VexilBitmap(int id);
const QPixmap &ArtpakBitmap(int id);

// The About text (UTF-16LE with byte-order mark in the module), decoded.
QString AboutText();

// The resource path of the resize cursor image in vexil.
inline const QString kResizeCursorPath = QStringLiteral(":/vexil/cursor/resize.png");

}  // namespace kit
