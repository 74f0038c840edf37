// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer's user-interface services on Qt.
#include "platform/ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include <algorithm>

namespace Platform {
namespace {
// Borrowed, not owned: whoever installs a recorder must set null again before it is destroyed.
// While it is set, beeps, clipboard images, message boxes and dialogs are only noted in it, and
// the functions return before they reach the desktop.
TUiRecorder *Recorder = nullptr;

// The platforms that draw nowhere: a program run on them (in scripts or tests) has no person to
// close its boxes.
bool NobodyCanAnswer() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}
} // namespace

void SetUiRecorderForTesting(TUiRecorder *recorder) { Recorder = recorder; }
TUiRecorder *UiRecorderForTesting() { return Recorder; }

void MessageBeep(TBeepKind kind) {
    if (Recorder) {
        Recorder->Beeps << kind;
        return;
    }
    SystemBeep(kind);
}

void ShowMessageBox(const QString &text, const QString &caption, QMessageBox::Icon icon) {
    if (Recorder) {
        Recorder->MessageBoxes << TMessageBoxRecord{text, caption, icon};
        return;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    if (NobodyCanAnswer()) {
        // Without a screen the box would wait for ever: it goes to the error output and is closed
        // as soon as it is up.
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        // The timer must be queued before exec(), which blocks until the box closes; it fires once
        // exec() runs its event loop. With the box as context, the call is dropped if the box is
        // already gone.
        QTimer::singleShot(0, &box, &QMessageBox::accept);
    }
    box.exec();
}

// The filter alternates descriptions and patterns: "Pictures|*.png;*.bmp" gives the single entry
// "Pictures (*.png *.bmp)".
QStringList QtNameFilters(const QString &filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // A description without a pattern after it is dropped: "A|*.a|B" has three parts, and only i =
    // 0 passes. An empty filter splits into one empty part and gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = QString(parts[i + 1]).replace(u';', u' ').trimmed();
        // "all file types (*.*)" shows every file: Qt's "*.*" would hide names without a dot.
        if (patterns == QLatin1String("*.*")) {
            patterns = QStringLiteral("*");
            description.replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
        }
        // Qt takes the patterns from the closing parentheses of each entry, so they are added
        // where missing; "Text (*.txt)" with "*.txt" stays as it is.
        if (!description.endsWith(u'(' + patterns + u')'))
            description += QStringLiteral(" (") + patterns + u')';
        filters << description;
    }
    return filters;
}

std::optional<QColor> ExecuteColorDialog(const TColorDialogRequest &request) {
    if (Recorder) {
        Recorder->ColorDialogs << request;
        if (Recorder->ColorDialogAnswers.isEmpty())
            return std::nullopt;
        return Recorder->ColorDialogAnswers.takeFirst();
    }
    // The custom colours are shared by every colour dialog of the program.
    const int count = std::min(int(request.CustomColors.size()), QColorDialog::customCount());
    // The count is the smaller of the two sizes, so neither the request's list nor Qt's slots are
    // overrun; slots beyond it keep their earlier colours.
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, request.CustomColors[i]);
    QColorDialog dialog(request.Color, QApplication::activeWindow());
    dialog.setWindowTitle(request.Title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

int ScrollBarWidth() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

namespace {
// What a desktop without any screen (none attached yet) is taken to be.
const QRect NoScreenWorkArea(0, 0, 1024, 768);
} // namespace

QRect WorkAreaAt(QPoint point) {
    // A recorder without work areas falls through to the real screens. With some, a point outside
    // them all gets the first.
    if (Recorder && !Recorder->WorkAreas.isEmpty()) {
        for (const QRect &area : Recorder->WorkAreas)
            if (area.contains(point))
                return area;
        return Recorder->WorkAreas.first();
    }
    // A place under a panel still lies on that panel's screen.
    if (const QScreen *screen = QGuiApplication::screenAt(point))
        return screen->availableGeometry();
    // The point lies on no screen, so the primary one stands in.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return NoScreenWorkArea;
}

QMargins WindowFrameMargins() {
    if (Recorder)
        return Recorder->FrameMargins;
    // The first visible window with a known frame speaks for the others. Margins are null while no
    // frame is known; then only the top is estimated, from the style's title bar height: 24 pixels
    // would give (0, 24, 0, 0).
    for (const QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !window->frameMargins().isNull())
            return window->frameMargins();
    return QMargins(0, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}

} // namespace Platform
