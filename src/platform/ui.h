// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer's user-interface services: beeps, the clipboard, message boxes and the system
// metrics. Every window calls these instead of Qt or the system directly, and the tests replace them
// with a recorder so that nothing rings, pops up or waits for a person.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QMargins>
#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Platform {

// The two beeps of the program: the error beep for refused or failed file operations, the default
// beep for refused keys and values.
enum class TBeepKind { Error, Default };

void MessageBeep(TBeepKind kind);
// The system's own sound for the kind, never the recorder (MessageBeep calls it when no test listens).
// False when the system could not ring it.
bool SystemBeep(TBeepKind kind);
// The clipboard: a picture, a text. Where the platform may refuse (a browser that does not allow a page
// to write its clipboard, or has no clipboard for pictures), refused is called with the browser's reason,
// possibly later; a desktop never refuses.
using TClipboardRefused = std::function<void(const QString &why)>;
void SetClipboardImage(const QImage &image, const TClipboardRefused &refused = {});
void SetClipboardText(const QString &text, const TClipboardRefused &refused = {});
// A modal message box with one OK button. On a platform without a screen (offscreen, minimal) the
// box is written to the error output and closed at once instead of waiting for ever.
void ShowMessageBox(const QString &text, const QString &caption, QMessageBox::Icon icon);

// The words of a file dialog the platform draws itself (a browser's download dialog), given by the
// program in its language; a desktop's dialogs bring their own.
struct TFileDialogWords {
    QString FileName = QStringLiteral("File &name:");
    QString FileType = QStringLiteral("File &type:");
    QString Save = QStringLiteral("&Save");
    QString Cancel = QStringLiteral("Cancel");
};

// A file dialog as the program prepares it. The filter is the program's own text,
// "description|pattern|description|pattern..."; each description becomes one entry of the dialog's
// filter list. The filter index counts from 1.
struct TFileDialogRequest {
    QString Title;
    QString InitialDir;
    QString FileName;
    QString Filter;
    int FilterIndex = 1;
    QString DefaultExt; // with its dot, ".csv"; added to a typed name without extension
    TFileDialogWords Words;
};

// What the user confirmed: the chosen file spec and the filter index (from 1) in use then.
struct TFileDialogAnswer {
    QString FileSpec;
    int FilterIndex = 1;
};

// Modal open and save dialogs. The open dialog accepts only existing files; the save dialog asks
// before it overwrites one. An empty optional means the user cancelled. In a browser the save dialog
// asks for the name of the download, and the file goes into the page's storage under that name.
std::optional<TFileDialogAnswer> ExecuteOpenDialog(const TFileDialogRequest &request);
std::optional<TFileDialogAnswer> ExecuteSaveDialog(const TFileDialogRequest &request);

// The open dialog of a file the program reads at once, answered when the user has chosen: on a desktop
// the modal dialog, answered before this returns; in a browser the browser's file picker, answered once
// the picked file's content is in the page's storage, where the answer names it (and never when the
// user closes the picker without a file, which browsers do not tell).
void AskForOpenFile(const TFileDialogRequest &request,
                    const std::function<void(const std::optional<TFileDialogAnswer> &)> &answered);

// The colour dialog as the program prepares it: its title, the colour it starts from, and the custom
// colours it offers besides the basic ones.
struct TColorDialogRequest {
    QString Title;
    QColor Color;
    QList<QColor> CustomColors;
};

// A modal colour dialog; the chosen colour, or an empty optional when the user cancelled. Qt's dialog
// has room for 16 custom colours; further ones are not shown.
std::optional<QColor> ExecuteColorDialog(const TColorDialogRequest &request);

// The program's filter text as Qt's list of name filters: a description that ends in its pattern in
// parentheses stays as it is, other descriptions get the pattern appended; "*.*" becomes "*".
QStringList QtNameFilters(const QString &filter);

// Width of a vertical scroll bar in the current style.
int ScrollBarWidth();
// The work area (the screen without its panels, at its place on the desktop) of the screen that holds
// point, or the primary screen's when no screen does.
QRect WorkAreaAt(QPoint point);
// The frame the window manager puts around a window, title bar included: taken from a window of the
// program that is shown (they all get the same kind of frame), before that a title bar of the style's
// height.
QMargins WindowFrameMargins();

// What the tests see instead of the real services.
struct TMessageBoxRecord {
    QString Text;
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

struct TFileDialogRecord {
    TFileDialogRequest Request;
    bool Save = false;
};

struct TUiRecorder {
    QList<TBeepKind> Beeps;
    // Every file dialog that was opened, and the answers the tests script for them in order; a dialog
    // without a scripted answer is cancelled.
    QList<TFileDialogRecord> FileDialogs;
    QList<std::optional<TFileDialogAnswer>> FileDialogAnswers;
    // Every colour dialog that was opened, and the scripted answers in order; a dialog without one is
    // cancelled.
    QList<TColorDialogRequest> ColorDialogs;
    QList<std::optional<QColor>> ColorDialogAnswers;
    QList<QImage> ClipboardImages;
    QStringList ClipboardTexts;
    QList<TMessageBoxRecord> MessageBoxes;
    // When not empty, the screens' work areas instead of the real ones, the primary screen's first;
    // each stands for its whole screen.
    QList<QRect> WorkAreas;
    // The window frame counted instead of the real one (none unless a test sets one).
    QMargins FrameMargins;

    int BeepCount(TBeepKind kind) const { return int(Beeps.count(kind)); }
};

// Installs a recorder (null: back to the real services); the one installed, or null.
void SetUiRecorderForTesting(TUiRecorder *recorder);
TUiRecorder *UiRecorderForTesting();

} // namespace Platform
