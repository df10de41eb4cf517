#include "store_host.h"

#include "store.h"

void SetStoreHost(StoreHost h)
{
    CurrentStore().host = std::move(h);
}

const StoreHost &CurrentStoreHost()
{
    return CurrentStore().host;
}

void StoreShowMessage(const std::string &text)
{
    if (const StoreHost &host = CurrentStore().host; host.showMessage) host.showMessage(text);
}

bool StoreReport(const WriteResult &result)
{
    if (result) {
        CurrentStore().failureShown = false;
        return true;
    }
    bool &shown = CurrentStore().failureShown;
    if (!shown) StoreShowMessage(result.Message());
    shown = true;
    return false;
}

void StoreWordFilesChanged()
{
    if (const StoreHost &host = CurrentStore().host; host.wordFilesChanged) host.wordFilesChanged();
}
