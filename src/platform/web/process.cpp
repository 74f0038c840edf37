// SPDX-License-Identifier: GPL-3.0-or-later
// "Starting a program" in a browser: a page starts no processes. What the program starts is its help
// page, and a page of the program's own site opens in a new tab of the browser, as a link would open it.
#include "platform/process.h"

#include <QFileInfo>
#include <QUrl>

#include <emscripten.h>

namespace Platform {
namespace {
TProcessRecorder *Recorder = nullptr;

// A new tab, or false when the browser refused it (a blocked popup).
EM_JS(bool, OpenInNewTab, (const char *address), {
    const opened = window.open(new URL(UTF8ToString(address), document.baseURI).href, "_blank");
    return opened !== null;
});
} // namespace

void SetProcessRecorderForTesting(TProcessRecorder *recorder) { Recorder = recorder; }

bool StartDetachedProcess(const QString &program, const QStringList &arguments) {
    if (program.isEmpty())
        return false;
    if (Recorder) {
        Recorder->Starts << TProcessStart{program, arguments};
        return true;
    }
    // The program's folder in the page's file system stands for the folder of the page on its site:
    // only the file's name is kept, relative to the page's address.
    const QString page = QFileInfo(program).fileName();
    return arguments.isEmpty() && OpenInNewTab(QUrl::toPercentEncoding(page).constData());
}

// The page itself is the command: it opens as a document opens.
QString HelpViewerCommandTemplate() { return QStringLiteral("%1"); }

} // namespace Platform
