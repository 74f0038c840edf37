// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's clipboard, which takes whatever the program puts there.
#include "platform/ui.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Platform {

void SetClipboardImage(const QImage &image, const TClipboardRefused &) {
    if (TUiRecorder *recorder = UiRecorderForTesting()) {
        recorder->ClipboardImages << image;
        return;
    }
    QGuiApplication::clipboard()->setImage(image);
}

void SetClipboardText(const QString &text, const TClipboardRefused &) {
    if (TUiRecorder *recorder = UiRecorderForTesting()) {
        recorder->ClipboardTexts << text;
        return;
    }
    QGuiApplication::clipboard()->setText(text);
}

} // namespace Platform
