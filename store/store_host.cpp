#include "store_host.h"

namespace {
StoreHost host;
}

void SetStoreHost(StoreHost h)
{
    host = std::move(h);
}

const StoreHost &CurrentStoreHost() { return host; }

void StoreShowMessage(const std::string &text)
{
    if (host.showMessage) host.showMessage(text);
}

void StoreWordFilesChanged()
{
    if (host.wordFilesChanged) host.wordFilesChanged();
}
