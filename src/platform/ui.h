// The platform layer's user-interface services: beeps, the clipboard, message boxes and the system
// metrics. Every window calls these instead of Qt or the system directly, and the tests replace them
// with a recorder so that nothing rings, pops up or waits for a person.
#pragma once

#include <QImage>
#include <QList>
#include <QMessageBox>
#include <QRect>
#include <QString>

namespace Platform {

// The two beeps of the program: the error beep for refused or failed file operations, the default
// beep for refused keys and values.
enum class TBeepKind { Error, Default };

void MessageBeep(TBeepKind kind);
void SetClipboardImage(const QImage &image);
// A modal message box with one OK button.
void ShowMessageBox(const QString &text, const QString &caption, QMessageBox::Icon icon);

// Width of a vertical scroll bar in the current style.
int ScrollBarWidth();
// The primary screen's available area (the desktop without panels).
QRect WorkArea();

// What the tests see instead of the real services.
struct TMessageBoxRecord {
    QString Text;
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

struct TUiRecorder {
    QList<TBeepKind> Beeps;
    QList<QImage> ClipboardImages;
    QList<TMessageBoxRecord> MessageBoxes;
    // When set, WorkArea answers this instead of asking the screen.
    QRect WorkArea;

    int BeepCount(TBeepKind kind) const { return int(Beeps.count(kind)); }
};

// Installs a recorder (null: back to the real services).
void SetUiRecorderForTesting(TUiRecorder *recorder);

} // namespace Platform
