#pragma once
// Progress and messages of an import or export on standard error; the bar only on a terminal.
#include "exchange_callbacks.h"

exchange::ExchangeCallbacks TerminalCallbacks();
