// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's page: the main window covers it (full screen within the page, which Qt's platform of the
// browser draws without decorations) and gives the tab its title, its address comes from the browser,
// and the page's hiding is passed on to the program.
#include "platform/page.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/val.h>

#include <string>

#include <utility>

namespace {

QString &TestAddress() {
    static QString address;
    return address;
}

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

// The browser's full screen for the whole page, asked for while the key that asks is being handled (a
// browser grants it only then), or left. A refusal changes nothing.
EM_JS(void, TogglePageFullScreen, (), {
    if (typeof document === "undefined")
        return;
    if (document.fullscreenElement) {
        if (document.exitFullscreen)
            document.exitFullscreen().catch(function() {});
    } else if (document.documentElement && document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(function() {});
    }
});

} // namespace

// Called by the page's script when the page is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void SinuflexPageHidden() {
    // As the timer below: never from inside a modal dialog's wait.
    if (KeepWhenHidden() && !QApplication::activeModalWidget())
        KeepWhenHidden()();
}

namespace Platform {

void ShowMainWindow(QWidget *window) {
    // The tab shows the main window's title, which names the set shown (" Sinuflex - f(x) = x^2").
    const auto showTitle = [](const QString &title) {
        emscripten::val document = emscripten::val::global("document");
        if (!document.isUndefined())
            document.set("title", title.trimmed().toStdString());
    };
    showTitle(window->windowTitle());
    QObject::connect(window, &QWidget::windowTitleChanged, window, showTitle);
    window->showFullScreen();
}

void ToggleMainWindowFullScreen(QWidget *) { TogglePageFullScreen(); }

void SetPageAddressForTesting(const QString &address) { TestAddress() = address; }

// Qt's platform of the browser shows every top-level window that is not a dialog full screen.
void ShowWindow(QWidget *window) {
    if (window->isVisible() && !window->isMinimized())
        return;
    window->showNormal();
}

void AfterModalWait(std::function<void()> work) {
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(work));
}

QString PageAddress() {
    if (!TestAddress().isEmpty())
        return TestAddress();
    const emscripten::val location = emscripten::val::global("location");
    if (location.isUndefined() || location.isNull())
        return QString(); // not in a page: the program's tests in node
    return QString::fromStdString(location["href"].as<std::string>());
}

void KeepWhilePageIsOpen(std::function<void()> keep) {
    const bool first = !KeepWhenHidden();
    KeepWhenHidden() = std::move(keep);
    if (!first)
        return;
    ListenForHiddenPage();
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        // Not while a modal dialog waits for the user: the browser's event loop then runs inside the
        // dialog's (asyncify), and writing the settings from there breaks the dialog's return. What the
        // dialog changes is kept by the next tick after it.
        if (KeepWhenHidden() && !QApplication::activeModalWidget())
            KeepWhenHidden()();
    });
    timer->start(1000);
}

} // namespace Platform
