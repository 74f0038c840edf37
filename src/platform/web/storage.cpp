// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's files: the page's home folder lies in the browser's storage (IndexedDB, mounted by the
// page before the program starts), which every change is written back to at once; a saved file is also
// handed to the browser as a download under its name, which the browser puts where the user keeps
// downloads (or asks, as the user has set it).
#include "platform/storage.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <emscripten.h>

namespace {

// The write-back is asynchronous: the browser writes while the program goes on. A failure only reaches
// the console, since the file itself is written and the program goes on as before.
EM_JS(void, SyncStorageToBrowser, (), {
    if (typeof FS.syncfs !== "function")
        return;
    // From the browser's own event loop, once the program's call has returned.
    setTimeout(function() {
        FS.syncfs(false, function(error) {
            if (error)
                console.warn("Sinuflex: the browser's storage could not be written: " + error);
        });
    }, 0);
});

// A download of a copy of the bytes (the program may change or free them at once), through a link
// clicked by the program, as a web page saves a file. Outside a page (the program's tests in node) the
// file stays where it was written. False when the browser refused the download.
EM_JS(bool, OfferDownload, (const char *bytes, int size, const char *fileName), {
    if (typeof document === "undefined")
        return true;
    try {
        const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: "application/octet-stream"});
        const url = URL.createObjectURL(blob);
        const link = document.createElement("a");
        link.href = url;
        link.download = UTF8ToString(fileName);
        link.style.display = "none";
        document.body.appendChild(link);
        link.click();
        document.body.removeChild(link);
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        return true;
    } catch (error) {
        console.warn("Sinuflex: the download of " + UTF8ToString(fileName) + " failed: " + error);
        return false;
    }
});

} // namespace

namespace Platform {

void KeepWrittenFile(const QString &) { SyncStorageToBrowser(); }

bool DeliverSavedFile(const QString &fileSpec) {
    SyncStorageToBrowser();
    QFile file(fileSpec);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return OfferDownload(bytes.constData(), int(bytes.size()), QFileInfo(fileSpec).fileName().toUtf8().constData());
}

} // namespace Platform
