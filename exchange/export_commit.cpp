/*
 * Turns a sink's failure to open or to commit into one message that carries the sink's own reason.
 */
#include "export_commit.h"

#include "exchange_messages.h"

namespace exchange {

bool ExportOpened(const FileSink &out, const std::string &path, const ExchangeCallbacks &callbacks)
{
    if (!out.IsOpen()) callbacks.Message(ExportFailedMessage(path, out.Error()));
    return out.IsOpen();
}

bool CommitExport(FileSink &out, const std::string &path, const ExchangeCallbacks &callbacks)
{
    const bool written = out.Commit();
    // Progress ends on failure too, and before the message appears.
    callbacks.End();
    if (!written) callbacks.Message(ExportFailedMessage(path, out.Error()));
    return written;
}

}  // namespace exchange
