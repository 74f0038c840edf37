// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's main window: a window of its own, which the user closes.
#include "platform/page.h"

#include <QWidget>

namespace Platform {

void ShowMainWindow(QWidget *window) { window->show(); }

QString PageAddress() { return QString(); }

void WhenPageHidden(std::function<void()>) {}

} // namespace Platform
