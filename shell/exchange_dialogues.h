#pragma once
// Imports and exports run in the program report through the control kit: a progress dialogue
// over the owner and message boxes owned by it.
#include "exchange_callbacks.h"

#include <QString>

struct Store;

class QWidget;

exchange::ExchangeCallbacks DialogueCallbacks(QWidget *owner);

// Installs a word file shipped with the program (a demonstration file); false when nothing came of it.
bool InstallShippedWordFile(Store &store, QWidget *owner, const QString &path);
