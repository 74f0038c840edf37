// SPDX-License-Identifier: GPL-3.0-or-later
// Work that only makes later steps faster (reading the font configuration, planning transforms), done on
// a thread of its own while the program starts. Where the program runs without threads (a web page), it
// is left out: the later steps do it themselves when they come to it, as they would anyway.
#pragma once

#include <functional>
#include <memory>

namespace Platform {

// The work starts when the object is made; it is over, or waited for, when the object goes.
class TWorkAhead {
public:
    explicit TWorkAhead(std::function<void()> work);
    ~TWorkAhead();
    TWorkAhead(const TWorkAhead &) = delete;
    TWorkAhead &operator=(const TWorkAhead &) = delete;

private:
    struct TThread;
    std::unique_ptr<TThread> Thread;
};

} // namespace Platform
