/*
 * Forwards messages and refreshes to the callbacks held in the store, skipping one that is not
 * set, and keeps the flag there that limits a run of failed writes to a single message for the
 * learner.
 */
#include "store_host.h"

#include "store.h"

void SetStoreHost(Store &store, StoreHost h)
{
    store.host = std::move(h);
}

const StoreHost &CurrentStoreHost(Store &store)
{
    return store.host;
}

void StoreShowMessage(Store &store, const std::string &text)
{
    if (const StoreHost &host = store.host; host.showMessage) host.showMessage(text);
}

bool StoreReport(Store &store, const WriteResult &result)
{
    if (result) {
        store.failureShown = false;
        return true;
    }
    bool &shown = store.failureShown;
    if (!shown) StoreShowMessage(store, result.Message());
    shown = true;
    return false;
}

void StoreWordFilesChanged(Store &store)
{
    if (const StoreHost &host = store.host; host.wordFilesChanged) host.wordFilesChanged();
}
