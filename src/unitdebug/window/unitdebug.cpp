// SPDX-License-Identifier: GPL-3.0-or-later
// The debug log window: layout, the log, the test and edit buttons, and saving the log.
#include "unitdebug/window/unitdebug.h"

#include "unitmain/window/accessibility.h"
#include "platform/page.h"
#include "unitmain/window/buttonglyphs.h"
#include "unitmain/window/inifilemessage.h"
#include "unitmain/engine/mainnotices.h"
#include "unitmain/window/attachments.h"
#include "unitmain/window/mainwindow.h"
#include "unitmain/window/savefile.h"
#include "unitmain/engine/state.h"

#include <QCloseEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QToolButton>

// Collects diagnostic lines in a memo whose window can be hidden and shown again without losing
// them. The constructor builds the controls, publishes the window in the global FormDebug and then
// applies the stored geometry; DebugWriteln and the show and close functions reach the window
// through that pointer and do nothing while it is null. Closing copies the geometry into
// DebugWindow and writes the settings file, from which the next start reads it back.
TFormDebug *FormDebug = nullptr;

namespace {
// The designed client area; the right-hand buttons and the memo keep their distances to its edges.
constexpr int DesignedClientWidth = 360;
constexpr int DesignedClientHeight = 111;
constexpr int SeparatorLength = 109;

QToolButton *MakeButton(QWidget *parent, const QString &text, const QString &hint, const QRect &bounds) {
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true); // flat, as the log's tool bar
    button->setText(text);
    button->setToolTip(hint);
    button->setAccessibleName(hint.isEmpty() ? text : hint);
    button->setFocusPolicy(Qt::TabFocus);
    button->setGeometry(bounds);
    return button;
}
// The log's text field. Qt 6.4's text edits read the first format of what they paste without asking
// whether there is one: Shift+Insert with an empty X clipboard (no owner) hands them data of no format
// at all, and they crash. Data of no format pastes nothing here.
class TDebugMemo final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    static bool HoldsSomething(const QMimeData *source) { return source && !source->formats().isEmpty(); }
    bool canInsertFromMimeData(const QMimeData *source) const override {
        return HoldsSomething(source) && QPlainTextEdit::canInsertFromMimeData(source);
    }
    void insertFromMimeData(const QMimeData *source) override {
        if (HoldsSomething(source))
            QPlainTextEdit::insertFromMimeData(source);
    }
};
} // namespace

TFormDebug::TFormDebug(const QString &formMainCaption, QWidget *parent) : QWidget(parent, Qt::Window) {
    SetAccessibleRole(this, QAccessible::Window); // read as the window it is, named by its title
    MemoDebug = new TDebugMemo(this);
    MemoDebug->setAccessibleName(QStringLiteral("Debug-Log"));
    QFont font(QStringLiteral("Lucida Console"));
    font.setPixelSize(13);
    font.setStyleHint(QFont::TypeWriter);
    MemoDebug->setFont(font);
    MemoDebug->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoDebug->setTabChangesFocus(false); // a typed tab goes into the log
    MemoDebug->setFocusPolicy(Qt::ClickFocus); // the Tab key passes it by

    SpeedButtonDebugFunction1 = MakeButton(this, QString(), QString(), QRect(4, 4, 132, 25));
    SpeedButtonDebugFunction2 = MakeButton(this, QString(), QString(), QRect(140, 4, 132, 25));
    SpeedButtonInsertSeparator = MakeButton(this, QStringLiteral("------"), QStringLiteral("Trennlinie einfügen"),
                                            QRect(276, 4, 24, 24));
    SpeedButtonClearDebugMemo =
        MakeButton(this, QString(), QStringLiteral("Debug-Log löschen"), QRect(304, 4, 24, 24));
    SpeedButtonClearDebugMemo->setIcon(ResetGlyph());
    SpeedButtonSaveDebugLogFile =
        MakeButton(this, QString(), QStringLiteral("Debug-Log speichern"), QRect(332, 4, 24, 24));
    SpeedButtonSaveDebugLogFile->setIcon(SaveFileGlyph());

    connect(SpeedButtonDebugFunction1, &QToolButton::clicked, this, &TFormDebug::SpeedButtonDebugFunction1OnClick);
    connect(SpeedButtonDebugFunction2, &QToolButton::clicked, this, &TFormDebug::SpeedButtonDebugFunction2OnClick);
    connect(SpeedButtonInsertSeparator, &QToolButton::clicked, this, &TFormDebug::SpeedButtonInsertSeparatorOnClick);
    connect(SpeedButtonClearDebugMemo, &QToolButton::clicked, this, &TFormDebug::SpeedButtonClearDebugMemoOnClick);
    connect(SpeedButtonSaveDebugLogFile, &QToolButton::clicked, this,
            &TFormDebug::SpeedButtonSaveDebugLogFileOnClick);

    setMinimumSize(FormDebugMinWidth, FormDebugMinHeight);
    resize(DesignedClientWidth, DesignedClientHeight);
    FormDebug = this;
    FormDebugOnCreate(formMainCaption);
}

TFormDebug::~TFormDebug() {
    // If a later window has taken over the pointer, it stays reachable.
    if (FormDebug == this)
        FormDebug = nullptr;
}

void TFormDebug::FormDebugOnCreate(const QString &formMainCaption) {
    UnitDebug::ReadIniFile(Files.IniFileSpec);
    auto &d = DebugWindow;
    MakeSureFormFits(d.FormDebugWidth, d.FormDebugHeight, d.FormDebugLeft, d.FormDebugTop);
    move(d.FormDebugLeft, d.FormDebugTop);
    resize(d.FormDebugWidth, d.FormDebugHeight);
    // Taken once: later changes of the main window's title or language do not reach it.
    setWindowTitle(formMainCaption + QStringLiteral(" - Debug-Fenster"));
    SpeedButtonDebugFunction1->setText(QStringLiteral("Debug-Funktion 1"));
    SpeedButtonDebugFunction2->setText(QStringLiteral("Debug-Funktion 2"));
    MemoDebug->clear();
}

void TFormDebug::closeEvent(QCloseEvent *event) {
    FormDebugOnClose();
    QWidget::closeEvent(event); // hidden, not destroyed: the log keeps its lines
}

// x() and y() include the window frame while width() and height() leave it out, just as move() and
// resize() expect in FormDebugOnCreate. Mixing in geometry() would shift the window by its frame
// at each start.
void TFormDebug::FormDebugOnClose() {
    DebugWindow.FormDebugLeft = x();
    DebugWindow.FormDebugTop = y();
    DebugWindow.FormDebugWidth = width();
    DebugWindow.FormDebugHeight = height();
    ReportIniFileWriteResult(Files.IniFileSpec, UnitDebug::WriteIniFile(Files.IniFileSpec));
}

void TFormDebug::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    LayOutControls();
}

// Each subtraction keeps a designed distance. At 500 by 200 the memo becomes 492 by 165, leaving 4
// pixels on the right and 3 below, and the separator button moves to 416, still 84 from the right
// edge.
void TFormDebug::LayOutControls() {
    // The memo follows all four edges, the three small buttons the right edge.
    MemoDebug->setGeometry(4, 32, width() - (DesignedClientWidth - 352), height() - (DesignedClientHeight - 76));
    SpeedButtonInsertSeparator->move(width() - (DesignedClientWidth - 276), 4);
    SpeedButtonClearDebugMemo->move(width() - (DesignedClientWidth - 304), 4);
    SpeedButtonSaveDebugLogFile->move(width() - (DesignedClientWidth - 332), 4);
}

QStringList TFormDebug::Lines() const {
    // Splitting an empty text would give one empty string, which would be saved as a blank line;
    // an empty list gives an empty file.
    if (MemoDebug->document()->isEmpty())
        return {};
    return MemoDebug->toPlainText().split(u'\n');
}

// Fills a fixed and a growable matrix with their own indices, so both print "00 01 02" and "10 11
// 12"; a swapped row and column would show at once.
void TFormDebug::SpeedButtonDebugFunction1OnClick() {
    DebugWriteln(QStringLiteral("Debug-Funktion 1"));
    tStringMatrix2x3 stringMatrix2x3;
    for (int i = 0; i <= 1; ++i) {
        for (int j = 0; j <= 2; ++j)
            stringMatrix2x3[i][j] = QString::number(i) + QString::number(j);
        DebugWriteln(stringMatrix2x3[i].at(0) + u' ' + stringMatrix2x3[i].at(1) + u' ' + stringMatrix2x3[i].at(2));
    }
    DebugWriteln(QStringLiteral("Dynamische StringMatrix_nx3"));
    tStringMatrix_nx3 stringMatrixNx3(3); // row 2 stays empty and is not written
    for (int i = 0; i <= 1; ++i) {
        for (int j = 0; j <= 2; ++j)
            stringMatrixNx3[i][j] = QString::number(i) + QString::number(j);
        DebugWriteln(stringMatrixNx3[i].at(0) + u' ' + stringMatrixNx3[i].at(1) + u' ' + stringMatrixNx3[i].at(2));
    }
    DebugWriteln(QString(22, u'-'));
}

void TFormDebug::SpeedButtonDebugFunction2OnClick() { DebugWriteln(QStringLiteral("Debug-Funktion 2")); }

void TFormDebug::SpeedButtonInsertSeparatorOnClick() { MemoDebug->appendPlainText(QString(SeparatorLength, u'-')); }

// Qt drops the undo history here too, so the lines cannot be brought back.
void TFormDebug::SpeedButtonClearDebugMemoOnClick() { MemoDebug->clear(); }

void TFormDebug::SpeedButtonSaveDebugLogFileOnClick() {
    // Every extension is taken. A failed save leaves the file that was there, and the log keeps its
    // lines for another try.
    TFileLocation &file = DebugWindow.DebugLogFile;
    // The location is passed by reference from DebugWindow, whose folder and filter index
    // FormDebugOnClose stores. Lines() runs inside the callback, so the memo is read when the file
    // is written.
    SaveFileFromDialog(file,
                       TFileRequest{QStringLiteral("Debug Log-Datei speichern"), file.Spec,
                                    QStringLiteral("Log-Dateien (*.txt)|*.txt|alle Dateien (*.*)|*.*"),
                                    QStringLiteral(".txt"), {}, {}},
                       [this](const QString &spec) { return WriteDebugLogFile(spec, Lines()); });
}

// Call it from the GUI thread, as it changes a widget. A Line holding a line feed becomes several
// log lines: "a\nb" is saved as two.
void DebugWriteln(const QString &Line) {
    if (FormDebug)
        FormDebug->MemoDebug->appendPlainText(Line);
}

void ShowFormDebug() {
    if (!FormDebug)
        return;
    Platform::ShowWindow(FormDebug);
    FormDebug->raise();
    FormDebug->activateWindow();
}

void CloseFormDebugIfVisible() {
    // Qt sends a close event even to a hidden window, so without the visibility test the settings
    // would be written again.
    if (FormDebug && FormDebug->isVisible())
        FormDebug->close();
}

namespace {
struct TFormDebugListener final : TMainListener {
    void MainWindowClosing() override { CloseFormDebugIfVisible(); }
    // One line each time a tone that was switched on does not sound.
    void SoundPlaybackFailed(const QString &why) override { DebugWriteln(QStringLiteral("Kein Ton: ") + why); }
    void DiagnosticLine(const QString &line) override { DebugWriteln(line); }
};
} // namespace

void InitializeDebugModule() {
    static const bool attached = [] {
        AttachWindowKey({Qt::Key_D, Qt::ControlModifier | Qt::AltModifier, [](TFormMain &) { ShowFormDebug(); }});
        static TFormDebugListener listener;
        AddMainListener(&listener);
        return true;
    }();
    (void)attached;
}
