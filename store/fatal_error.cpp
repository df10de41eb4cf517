#include "fatal_error.h"

#include <cstdio>
#include <cstdlib>

const char *const RepairHint =
    "\n\nYour Vokabo data folder is damaged. Close Vokabo and run\n  vokabo-cli check --repair\n"
    "to repair it: it keeps every word it can read.";

namespace {
FatalErrorHandler handler;
}

void FatalError(const FatalErrorInfo &info)
{
    if (handler) handler(info);
    else std::fprintf(stderr, "%s\n", info.message.c_str());
    std::exit(info.exitCode);
}

void SetFatalErrorHandler(FatalErrorHandler h)
{
    handler = std::move(h);
}
