#include "fatal_error.h"

#include <cstdio>
#include <cstdlib>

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
