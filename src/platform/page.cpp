// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's main window: a window of its own, which the user closes.
#include "platform/page.h"

#include <QWidget>

namespace Platform {

void ShowMainWindow(QWidget *window) { window->show(); }

void ToggleMainWindowFullScreen(QWidget *window) { window->setWindowState(window->windowState() ^ Qt::WindowFullScreen); }

void ShowWindow(QWidget *window) { window->show(); }

void AfterModalWait(std::function<void()> work) { work(); }

namespace {
QString &TestAddress() {
    static QString address;
    return address;
}
} // namespace

QString PageAddress() { return TestAddress(); }

void SetPageAddressForTesting(const QString &address) { TestAddress() = address; }

void KeepWhilePageIsOpen(std::function<void()>) {}

} // namespace Platform
