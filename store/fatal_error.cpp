/*
 * Ends the program through a replaceable handler and keeps the repair hint for its messages. The
 * exported hint is a reference to one static string, so naming a data root later changes what its
 * readers see.
 */
#include "fatal_error.h"

#include <cstdio>
#include <cstdlib>

namespace {

FatalErrorHandler handler;

// Quoted for a POSIX shell, so a path with spaces or quotes can be pasted as it stands.
std::string ShellQuoted(const std::string &text)
{
    std::string quoted = "'";
    // A quote cannot stand inside single quotes, so each one closes the string, adds an escaped
    // quote and reopens it: it's becomes 'it'\''s'.
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string HintFor(const std::string &root)
{
    const std::string option = root.empty() ? std::string() : "--data-root " + ShellQuoted(root) + " ";
    return "\n\nYour Vokabo data folder is damaged. Close Vokabo and run\n  vokabo-cli " + option +
           "check --repair\n"
           "to repair it: it keeps every word it can read.";
}

std::string &HintText()
{
    static std::string text = HintFor({});
    return text;
}

}  // namespace

const std::string &RepairHint = HintText();

void NameDataRootInRepairHint(const std::string &root)
{
    HintText() = HintFor(root);
}

void FatalError(const FatalErrorInfo &info)
{
    if (handler)
        handler(info);
    else
        std::fprintf(stderr, "%s\n", info.message.c_str());
    std::exit(info.exitCode);
}

void SetFatalErrorHandler(FatalErrorHandler h)
{
    handler = std::move(h);
}
