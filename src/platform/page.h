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
// or a close button (the tab is the window, and its title the window's), following the page's size.
void ShowMainWindow(QWidget *window);

// F11 on the main window: on a desktop the window fills its screen, or comes back from it, as it was
// (maximised or not). In a browser the window already fills the page; the page is asked to fill the
// screen, or to leave it (as the browser's own F11 does, where the browser passes the key on at all).
void ToggleMainWindowFullScreen(QWidget *window);

// Shows a window of the program beside the main one (not a dialog): as it is on a desktop; in a browser
// as a window within the page, with its title bar, where the browser's platform would show it full screen.
void ShowWindow(QWidget *window);

// Runs what a modal dialog does as it closes with files (writing the settings): at once on a desktop; in
// a browser once the dialog's wait has returned, from the event loop, since the page's storage must not be
// written from inside that wait (the browser's event loop then runs inside the dialog's, and its return
// breaks).
void AfterModalWait(std::function<void()> work);

// The page's address ("https://example.org/sinuflex/?set=square&n=9"); empty on a desktop, which has
// none. Tests give the program an address as a page would have it (empty: back to the real one).
QString PageAddress();
void SetPageAddressForTesting(const QString &address);

// A page may be closed or reloaded at any moment, and what the browser is still writing then may be lost:
// keep runs every second while the page is open, and whenever it is hidden (another tab, a closed or
// reloaded tab, the browser minimised), but never while a modal dialog waits for the user. Never on a
// desktop, where the main window's close keeps everything.
void KeepWhilePageIsOpen(std::function<void()> keep);

} // namespace Platform
