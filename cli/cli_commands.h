#pragma once
// The commands of vokabo-cli, run on a store that is already loaded. Each returns the exit code.
#include <optional>
#include <string>
#include <vector>

struct Store;

extern const char *const CliUsage;

// Answers an empty command line, --help and --version (also after a command) and refuses an
// unknown command, all before a data folder is touched. rest: the arguments without the data
// root option. Nothing when a command is to run on the store.
std::optional<int> RunWithoutStore(const std::vector<std::string> &rest);

// args: the command's own arguments (after the command name).
int RunImport(const std::vector<std::string> &args);
int RunExport(Store &store, const std::vector<std::string> &args);
int RunSpeak(Store &store, const std::vector<std::string> &args);
int RunLists(Store &store, const std::vector<std::string> &args);
int RunStats(Store &store, const std::vector<std::string> &args);
int RunCheck(const std::vector<std::string> &args, const std::string &dataRoot);
