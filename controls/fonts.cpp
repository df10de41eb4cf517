/*
 * Builds the kit's fonts by face name and pixel height and maps those names to fonts found on the
 * system. The numbered styles go through KitFont, so its rule for bold Tahoma applies to them too.
 * RegisterKitFonts should run before text is measured or drawn, since the substitutions decide
 * which faces are used.
 */
#include "fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>

namespace kit {

QFont KitFont(const QString &face, int pixelSize, bool bold, bool underline)
{
    QFont font;
    if (bold && (face == kTahoma || face == kShellDlg))
        font = QFont(kTahomaBoldFace);
    else if (!face.isEmpty())
        font = QFont(face);
    // QFont rejects a pixel size of 0 or less, so such sizes become 1.
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Styles 2 and 4 give the same font; DrawStyledText tells them apart by adding a shadow to 2.
// Unlisted numbers get the default face.
QFont StyledTextFont(int style, int size)
{
    switch (style) {
    case 0: return KitFont(kVerdana, size);
    case 1: return KitFont(kTimes, size);
    case 2: return KitFont(kTahoma, size, true);
    case 3: return KitFont(kTahoma, size);
    case 4: return KitFont(kTahoma, size, true);
    case 5: return KitFont(kArial, size);
    case 10: return KitFont(kArial, size, true);
    case 11: return KitFont(kTimes, size, true);
    default: return KitFont(QString(), size);
    }
}

// The numbering differs from StyledTextFont: 10 is bold Verdana here, not bold Arial, and 3, 4 and
// 5 fall through to the default face.
QFont GhostTextFont(int style, int size)
{
    switch (style) {
    case 0: return KitFont(kVerdana, size);
    case 1: return KitFont(kTimes, size);
    case 2: return KitFont(kTahoma, size, true);
    case 10: return KitFont(kVerdana, size, true);
    case 11: return KitFont(kTimes, size, true);
    case 20: return KitFont(kTahoma, size);
    default: return KitFont(QString(), size);
    }
}

TextMeasure MeasureWith(const QFont &font)
{
    // The metrics are captured by value, so the returned function stays valid after the font is
    // gone.
    return [metrics = QFontMetrics(font)](const QString &text) { return metrics.horizontalAdvance(text); };
}

void RegisterKitFonts()
{
    static bool done = false;
    if (done) return;
    done = true;
    // Only the regular face: bold Tahoma is drawn in kTahomaBoldFace.
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    // A missing file is no error: the substitutions below then supply the face for Tahoma.
    if (QFile::exists(tahoma)) QFontDatabase::addApplicationFont(tahoma);
    QFont::insertSubstitution(kArial, QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(kTimes, QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(kVerdana, QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(kShellDlg, kTahoma);
    QFont::insertSubstitution(kTahoma, QStringLiteral("DejaVu Sans"));  // only used when Tahoma is absent
    QFont::insertSubstitution(kTahomaBoldFace, QStringLiteral("DejaVu Sans"));
}

}  // namespace kit
