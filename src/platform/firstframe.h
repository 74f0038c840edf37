// SPDX-License-Identifier: GPL-3.0-or-later
// Work that the first frame of the program need not wait for, done right after it.
#pragma once

#include <functional>

namespace Platform {

// Runs work once the first window has painted and shown its first frame: on a desktop right after that
// frame, from the event loop. In a web page at once, before any window: Qt's platform of the browser
// stopped a page whose windows were given their icon later (a page opened by a link, at its first
// dialog), and the page's first frame comes long after the program's start anyway.
void RunAfterFirstFrame(std::function<void()> work);

} // namespace Platform
