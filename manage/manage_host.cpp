/*
 * Keeps one host record, created empty on first use, and skips services left unset.
 */
#include "manage_host.h"

namespace manage {

ManageHost &Host()
{
    static ManageHost host;
    return host;
}

void SetMainEnabled(bool on)
{
    if (Host().setMainEnabled) Host().setMainEnabled(on);
}

void RefreshMain()
{
    if (Host().refreshMain) Host().refreshMain();
}

}  // namespace manage
