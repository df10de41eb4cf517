#pragma once
// The commands of vokabo-cli, run on a store that is already loaded. Each returns the exit code.
#include <string>
#include <vector>

extern const char *const CliUsage;

// args: the command's own arguments (after the command name).
int RunImport(const std::vector<std::string> &args);
int RunExport(const std::vector<std::string> &args);
int RunLists(const std::vector<std::string> &args);
int RunCheck(const std::vector<std::string> &args, const std::string &dataRoot);
