#pragma once
// The one window of an exercise kind: a second start while it is open does nothing, and a closed
// window waiting for its deletion no longer counts.
#include <QPointer>

#include <cstdint>

struct Store;

namespace exercises {

template <class W> W *CurrentWindow(const QPointer<W> &slot)
{
    return slot && !slot->IsClosed() ? slot.data() : nullptr;
}

// Creates the window and keeps it when its start succeeds (W::Open shows it); otherwise the
// start has handed back and the window goes.
template <class W>
void StartSingleWindow(Store &store, QPointer<W> &slot, std::int32_t wordFileId, bool excludeCompleted, bool standalone)
{
    if (CurrentWindow(slot)) return;
    auto *window = new W(store, wordFileId, standalone);
    if (!window->Open(excludeCompleted)) {
        delete window;
        return;
    }
    slot = window;
}

}  // namespace exercises
