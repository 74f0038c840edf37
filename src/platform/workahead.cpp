// SPDX-License-Identifier: GPL-3.0-or-later
// Work ahead on a thread of its own, on the desktops.
#include "platform/workahead.h"

#include <thread>

namespace Platform {

struct TWorkAhead::TThread {
    std::thread Running;
    ~TThread() { Running.join(); }
};

TWorkAhead::TWorkAhead(std::function<void()> work) : Thread(std::make_unique<TThread>()) {
    Thread->Running = std::thread(std::move(work));
}

TWorkAhead::~TWorkAhead() = default;

} // namespace Platform
