#pragma once
// Errors that end the program go through one function: it shows the message and exits with
// the given code. The program installs a handler that shows a system message box; tests install
// one that records the call and throws instead of exiting.
#include <functional>
#include <string>

enum class FatalIcon { Error, Warning };

struct FatalErrorInfo {
    std::string message;
    std::string caption;  // empty: no caption
    FatalIcon icon = FatalIcon::Error;
    int exitCode = 0;
};

// Added to the fatal messages about a damaged file of the data folder: the repair command, with
// --data-root when the data folder is not the default one.
extern const std::string &RepairHint;
// root: the data folder to name in the repair command; empty for the default one.
void NameDataRootInRepairHint(const std::string &root);

using FatalErrorHandler = std::function<void(const FatalErrorInfo &)>;

// Never returns: if the installed handler returns, the process exits with the code.
[[noreturn]] void FatalError(const FatalErrorInfo &info);
// Installs the handler (an empty one restores the default: the message on stderr, then exit).
void SetFatalErrorHandler(FatalErrorHandler handler);
