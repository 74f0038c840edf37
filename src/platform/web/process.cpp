// SPDX-License-Identifier: GPL-3.0-or-later
// "Starting a program" in a browser: a page starts no processes. What the program starts is its help
// page, and a page of the program's own site opens in a new tab of the browser, as a link would open it.
#include "platform/processstart.h"

#include <QFileInfo>
#include <QUrl>

#include <emscripten.h>

namespace Platform {
namespace {
// A new tab, or false when the browser refused it (a blocked popup).
EM_JS(bool, OpenInNewTab, (const char *address), {
    const opened = window.open(new URL(UTF8ToString(address), document.baseURI).href, "_blank");
    return opened !== null;
});
} // namespace

void StartWatchedProcess(const QString &program, const QStringList &arguments,
                         std::function<void(const TProcessFailure &)> onFailure) {
    if (ProcessStart::Recorded(program, arguments, onFailure))
        return;
    // The program's folder in the page's file system stands for the folder of the page on its site:
    // only the file's name is kept, relative to the page's address. A tab is all there is to watch:
    // one the browser refused (a blocked popup) is the one failure it can report.
    const QString page = QFileInfo(program).fileName();
    const bool opened = !program.isEmpty() && arguments.isEmpty() && OpenInNewTab(QUrl::toPercentEncoding(page).constData());
    if (!opened)
        ProcessStart::Report(std::move(onFailure),
                             TProcessFailure{TProcessFailure::NotStarted, 0, QStringLiteral("the browser refused a new tab")});
}

// The page itself is the command: it opens as a document opens.
QString HelpViewerCommandTemplate() { return QStringLiteral("%1"); }

} // namespace Platform
