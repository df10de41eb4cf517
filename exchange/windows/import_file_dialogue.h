#pragma once
// The file dialogue of the Import command: every importable type first, then each type alone,
// opening in the folder of the last import (else the Documents folder).
#include <QString>

class QFileDialog;
class QWidget;

namespace exchange {

// A dialogue set up for choosing one file to import; the caller runs it.
void SetUpImportFileDialogue(QFileDialog &dialog);
// The folder the next dialogue opens in; a chosen file makes its folder the next start.
QString ImportStartFolder();
void RememberImportFolder(const QString &chosenFile);

}  // namespace exchange
