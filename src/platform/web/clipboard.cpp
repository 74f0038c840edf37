// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's clipboard: written through the page's asynchronous clipboard (navigator.clipboard), a
// picture as PNG, which is the one picture type browsers take. A browser may refuse: without a secure
// page (https or this computer), without the user's gesture, or without a clipboard for pictures; the
// program then hears why.
#include "platform/ui.h"

#include <QBuffer>
#include <QByteArray>

#include <emscripten.h>
#include <emscripten/val.h>

#include <map>

namespace {

// The refusals still waiting for the browser's answer, by number.
std::map<int, Platform::TClipboardRefused> &Waiting() {
    static std::map<int, Platform::TClipboardRefused> waiting;
    return waiting;
}

int Wait(const Platform::TClipboardRefused &refused) {
    static int next = 0;
    Waiting()[++next] = refused;
    return next;
}

EM_JS(void, WriteToClipboard, (int id, const char *type, const char *bytes, int size), {
    // The reason of a refusal waits in the module for the program to read it.
    const answer = function(why) {
        if (why !== null)
            (Module.sinuflexClipboardRefusals = Module.sinuflexClipboardRefusals || {})[id] = why;
        Module._SinuflexClipboardAnswered(id, why !== null);
    };
    try {
        const clipboard = navigator.clipboard;
        const mime = UTF8ToString(type);
        const data = HEAPU8.slice(bytes, bytes + size);
        let writing;
        if (!clipboard)
            throw new Error("this page has no clipboard (it is not served securely)");
        if (mime === "text/plain") {
            writing = clipboard.writeText(new TextDecoder().decode(data));
        } else {
            if (typeof ClipboardItem === "undefined" || !clipboard.write)
                throw new Error("this browser has no clipboard for pictures");
            const item = {};
            item[mime] = new Blob([data], {type: mime});
            writing = clipboard.write([new ClipboardItem(item)]);
        }
        writing.then(function() { answer(null); }, function(error) { answer(String(error && error.message || error)); });
    } catch (error) {
        answer(String(error && error.message || error));
    }
});

void Write(const char *type, const QByteArray &bytes, const Platform::TClipboardRefused &refused) {
    WriteToClipboard(Wait(refused), type, bytes.constData(), int(bytes.size()));
}

} // namespace

// The browser's answer: whether it refused, and then why.
extern "C" EMSCRIPTEN_KEEPALIVE void SinuflexClipboardAnswered(int id, bool refusedByBrowser) {
    const auto waiting = Waiting().find(id);
    if (waiting == Waiting().end())
        return;
    const Platform::TClipboardRefused refused = waiting->second;
    Waiting().erase(waiting);
    if (!refusedByBrowser)
        return;
    emscripten::val refusals = emscripten::val::module_property("sinuflexClipboardRefusals");
    const QString why = QString::fromStdString(refusals[id].as<std::string>());
    refusals.delete_(id);
    if (refused)
        refused(why);
}

namespace Platform {

void SetClipboardImage(const QImage &image, const TClipboardRefused &refused) {
    if (TUiRecorder *recorder = UiRecorderForTesting()) {
        recorder->ClipboardImages << image;
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    Write("image/png", png, refused);
}

void SetClipboardText(const QString &text, const TClipboardRefused &refused) {
    if (TUiRecorder *recorder = UiRecorderForTesting()) {
        recorder->ClipboardTexts << text;
        return;
    }
    Write("text/plain", text.toUtf8(), refused);
}

} // namespace Platform
