#include "store_host.h"

namespace {
StoreHost host;
bool failureShown = false;
}  // namespace

void SetStoreHost(StoreHost h)
{
    host = std::move(h);
}

const StoreHost &CurrentStoreHost()
{
    return host;
}

void StoreShowMessage(const std::string &text)
{
    if (host.showMessage) host.showMessage(text);
}

bool StoreReport(const WriteResult &result)
{
    if (result) {
        failureShown = false;
        return true;
    }
    if (!failureShown) StoreShowMessage(result.Message());
    failureShown = true;
    return false;
}

void StoreWordFilesChanged()
{
    if (host.wordFilesChanged) host.wordFilesChanged();
}
