// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's page: the main window covers it (full screen within the page, which Qt's platform of the
// browser draws without decorations), its address comes from the browser, and the page's hiding is
// passed on to the program.
#include "platform/page.h"

#include <QString>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/val.h>

#include <string>

#include <utility>

namespace {

std::function<void()> &KeepWhenHidden() {
    static std::function<void()> keep;
    return keep;
}

EM_JS(void, ListenForHiddenPage, (), {
    if (typeof document === "undefined")
        return;
    const hidden = function() { Module._SinuflexPageHidden(); };
    document.addEventListener("visibilitychange", function() {
        if (document.visibilityState === "hidden")
            hidden();
    });
    window.addEventListener("pagehide", hidden);
});

} // namespace

// Called by the page's script when the page is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void SinuflexPageHidden() {
    if (KeepWhenHidden())
        KeepWhenHidden()();
}

namespace Platform {

void ShowMainWindow(QWidget *window) { window->showFullScreen(); }

QString PageAddress() {
    const emscripten::val location = emscripten::val::global("location");
    if (location.isUndefined() || location.isNull())
        return QString(); // not in a page: the program's tests in node
    return QString::fromStdString(location["href"].as<std::string>());
}

void WhenPageHidden(std::function<void()> keep) {
    const bool first = !KeepWhenHidden();
    KeepWhenHidden() = std::move(keep);
    if (first)
        ListenForHiddenPage();
}

} // namespace Platform
