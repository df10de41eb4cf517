/*
 * Tracks the current store through one pointer; nested UseStore objects must end in reverse order.
 */
#include "store.h"

namespace {

Store *current = nullptr;

Store &OwnStore()
{
    static Store own;
    return own;
}

}  // namespace

Store &CurrentStore()
{
    return current ? *current : OwnStore();
}

UseStore::UseStore(Store &store) : previous_(current)
{
    current = &store;
}

UseStore::~UseStore()
{
    current = previous_;
}
