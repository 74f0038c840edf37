// SPDX-License-Identifier: GPL-3.0-or-later
// The debug log window: a small non-modal window that collects diagnostic lines in a memo and saves
// them to a text file. Created hidden right after the main window; Ctrl+Alt+D in the main window
// shows it, and any part of the program writes to it with DebugWriteln. Its texts are German only.
#pragma once

#include "unitdebug/engine/debugstate.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class QPlainTextEdit;
class QToolButton;

// The strings of the first test button: one row of three, two rows of three, and a growable list.
using tStringArray0_2 = std::array<QString, 3>;
using tStringMatrix2x3 = std::array<tStringArray0_2, 2>;
using tStringMatrix_nx3 = QList<tStringArray0_2>;

class TFormDebug : public QWidget {
    Q_OBJECT
public:
    // Runs FormDebugOnCreate; the caption starts with the main window's caption as it is now.
    explicit TFormDebug(const QString &formMainCaption, QWidget *parent = nullptr);
    ~TFormDebug() override;

    QPlainTextEdit *MemoDebug = nullptr;
    QToolButton *SpeedButtonDebugFunction1 = nullptr;
    QToolButton *SpeedButtonDebugFunction2 = nullptr;
    QToolButton *SpeedButtonInsertSeparator = nullptr;
    QToolButton *SpeedButtonClearDebugMemo = nullptr;
    QToolButton *SpeedButtonSaveDebugLogFile = nullptr;

    void FormDebugOnCreate(const QString &formMainCaption);
    void FormDebugOnClose();
    void SpeedButtonDebugFunction1OnClick();
    void SpeedButtonDebugFunction2OnClick();
    void SpeedButtonInsertSeparatorOnClick();
    void SpeedButtonClearDebugMemoOnClick();
    void SpeedButtonSaveDebugLogFileOnClick();

    // The memo's lines, as they are saved.
    QStringList Lines() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void LayOutControls();
};

// The one debug window; null before it is created and after it is gone.
extern TFormDebug *FormDebug;

// Appends Line as the new last line of the log if the window exists, shown or not; never shows it.
void DebugWriteln(const QString &Line);

// Shows the window, or brings it forward when it is already shown.
void ShowFormDebug();
// Closes the window if it is shown, which stores its geometry and writes its settings.
void CloseFormDebugIfVisible();

// The module's start step: Ctrl+Alt+D in the main window shows the window, and closing the main window
// closes it first, so that it writes its settings before the main window writes its own.
void InitializeDebugModule();
