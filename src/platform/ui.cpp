// The platform layer's user-interface services on Qt.
#include "ui.h"

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QStyle>

namespace Platform {
namespace {
TUiRecorder *Recorder = nullptr;
}

void SetUiRecorderForTesting(TUiRecorder *recorder) { Recorder = recorder; }

void MessageBeep(TBeepKind kind) {
    if (Recorder) {
        Recorder->Beeps << kind;
        return;
    }
    QApplication::beep();
}

void SetClipboardImage(const QImage &image) {
    if (Recorder) {
        Recorder->ClipboardImages << image;
        return;
    }
    QGuiApplication::clipboard()->setImage(image);
}

void ShowMessageBox(const QString &text, const QString &caption, QMessageBox::Icon icon) {
    if (Recorder) {
        Recorder->MessageBoxes << TMessageBoxRecord{text, caption, icon};
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

int ScrollBarWidth() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

QRect WorkArea() {
    if (Recorder && Recorder->WorkArea.isValid())
        return Recorder->WorkArea;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect(0, 0, 1024, 768);
}

} // namespace Platform
