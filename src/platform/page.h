// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's main window lives: a window of its own on a desktop, the whole page in a browser.
// A page has an address, which can name what the program is to show, and it can be closed or reloaded
// at any moment without the program being told, so the program keeps what it must keep whenever the
// page is hidden.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Platform {

// Shows the main window: as it is on a desktop; in a browser as the whole page, without a title bar
// or a close button (the tab is the window), following the page's size.
void ShowMainWindow(QWidget *window);

// The page's address ("https://example.org/sinuflex/?set=square&n=9"); empty on a desktop, which has
// none.
QString PageAddress();

// Runs whenever the page is hidden (another tab, a closed or reloaded tab, the browser minimised); never
// on a desktop, where the main window's close keeps everything.
void WhenPageHidden(std::function<void()> keep);

} // namespace Platform
