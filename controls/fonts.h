#pragma once
#include <QFont>
#include <QString>

#include "text_fit.h"

namespace kit {

// Face names as the kit uses them; substitutions map them to installed fonts.
inline const QString kTahoma = QStringLiteral("Tahoma");
inline const QString kArial = QStringLiteral("Arial");
inline const QString kVerdana = QStringLiteral("Verdana");
inline const QString kTimes = QStringLiteral("Times New Roman");
inline const QString kShellDlg = QStringLiteral("MS Shell Dlg 2");
// The face bold Tahoma (and bold "MS Shell Dlg 2", which is Tahoma) is drawn in. The bold Tahoma
// file we can install carries no more ink than its regular face, only wider spacing; DejaVu Sans
// Condensed Bold is the same kind of narrow humanist face, as wide within 2 %, and reads as bold.
inline const QString kTahomaBoldFace = QStringLiteral("DejaVu Sans Condensed");

// A font of the given character height in pixels, antialiased. An empty face
// means the system's default face.
QFont KitFont(const QString &face, int pixelSize, bool bold = false, bool underline = false);

// The fonts of the numbered text styles.
QFont StyledTextFont(int style, int size);
QFont GhostTextFont(int style, int size);

// A width measure for the text helpers.
TextMeasure MeasureWith(const QFont &font);

// Registers the bundled Tahoma faces and the face substitutions. Safe to call
// more than once; needs a QGuiApplication.
void RegisterKitFonts();

}  // namespace kit
