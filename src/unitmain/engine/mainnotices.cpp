// SPDX-License-Identifier: GPL-3.0-or-later
// The listeners of the main module's notices.
#include "unitmain/engine/mainnotices.h"

#include <algorithm>
#include <vector>

namespace {
// A function's own static, so that it exists whenever the first listener starts.
std::vector<TMainListener *> &Listeners() {
    static std::vector<TMainListener *> listeners;
    return listeners;
}
} // namespace

void AddMainListener(TMainListener *listener) {
    std::vector<TMainListener *> &listeners = Listeners();
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void RemoveMainListener(TMainListener *listener) {
    std::vector<TMainListener *> &listeners = Listeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

namespace MainNotices {
TMainListener *Listener(std::size_t index) {
    const std::vector<TMainListener *> &listeners = Listeners();
    return index < listeners.size() ? listeners[index] : nullptr;
}

std::size_t ListenerCount() { return Listeners().size(); }
} // namespace MainNotices
