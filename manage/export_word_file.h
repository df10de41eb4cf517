#pragma once
// Exporting one word file: the type, the target file, then the exchange engine with its progress.
#include <QString>

#include <cstdint>
#include <functional>

struct Store;

class QWidget;

namespace manage {

// Asks for the file to write: (owner, proposed path, filter, default suffix) -> path, empty when
// cancelled. Replaceable so tests never block on a dialogue; empty restores the real one.
using SaveFileChooser = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
void SetSaveFileChooser(SaveFileChooser chooser);

// The whole export of the word file, over owner; the main window stays greyed meanwhile and is
// given back at the end. Returns whether a file was written.
bool ExportWordFile(Store &store, QWidget *owner, std::int32_t listId);

// The message shown when the engine could not write the file and said nothing itself.
QString ExportFailedMessage(const QString &path);

}  // namespace manage
