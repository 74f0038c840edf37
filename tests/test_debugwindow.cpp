// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the debug log window: how it is opened from the main window, its layout, the lines its
// buttons write, DebugWriteln, saving the log (and failing to), and closing with the main window.
#include "unitmain/window/buttonglyphs.h"
#include "unitmain/engine/state.h"
#include "unitdebug/window/unitdebug.h"
#include "windowsupport.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QFile>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// Drives the debug log window with real clicks and key presses and compares the memo's lines, the
// recorded dialogs, the saved bytes and the stored settings. The fixture supplies the main window
// and a recorder: a test queues a file dialog answer there, clicks, and reads back what was asked.
// What outlives a window goes through the global DebugWindow and the settings file at
// Files.IniFileSpec. The debug window is created after the fixture's main window and released
// before the fixture stops or restarts, an order the restart tests repeat by hand.
class TestDebugWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around every test function, and around each data row, so no
    // row sees the log or dialogs of the one before.
    void init();
    void cleanup();

    // Qt Test finds the rows of a test by its name plus _data, so the two functions have to be
    // renamed together.
    void shortcut_data();
    void shortcut();
    void createdHiddenWithItsLayout();
    void testButtonsWriteTheirLines();
    void debugWritelnWithAndWithoutWindow();
    void pasteOfNothingPastesNothing();
    void save_data();
    void save();
    void saveRemembersFolderAndName();
    void cancelledSaveChangesNothing();
    void unwritableFileGivesMessageAndKeepsLog_data();
    void unwritableFileGivesMessageAndKeepsLog();
    void closingMainWindowClosesDebugWindowFirst();
    void geometryAndFolderSurviveARestart();
    void handEditedSizeHeldToTheScreenSizes_data();
    void handEditedSizeHeldToTheScreenSizes();

private:
    // Declared before formDebug, so that member destruction, which runs in reverse order, also
    // takes the debug window first.
    WindowSupport::TWindowFixture window;
    // Empty outside init and cleanup, and after a reset within a test. debug() dereferences it
    // unchecked, so call that only while the window exists.
    std::unique_ptr<TFormDebug> formDebug;
    TFormDebug &debug() { return *formDebug; }

    // Several tests click without ever showing the window; QTest delivers the event straight to
    // the button.
    void Click(QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
};

void TestDebugWindow::init() {
    window.Start();
    // Set after Start and before the debug window is created. The save tests expect this folder as
    // the dialog's first folder and as DebugLogFile.Path. The tests that touch the settings file
    // itself go through Files.IniFileSpec instead.
    Files.IniFilePath = QStringLiteral("/home/ann/.config/Brindlewick/sinuflex/");
    // Created right after the main window, as at program start.
    formDebug = std::make_unique<TFormDebug>(window.FormMain->windowTitle());
}

void TestDebugWindow::cleanup() {
    // Does nothing if the test has already released the window.
    formDebug.reset();
    window.Stop();
}

void TestDebugWindow::shortcut_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("shown");
    QTest::newRow("Ctrl+Alt+D") << int(Qt::ControlModifier | Qt::AltModifier) << true;
    // One modifier too many must fail just as one too few does: only the exact combination opens
    // the window.
    QTest::newRow("Ctrl+Alt+Shift+D") << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Alt+D") << int(Qt::AltModifier) << false;
    QTest::newRow("Ctrl+D") << int(Qt::ControlModifier) << false;
    QTest::newRow("D") << int(Qt::NoModifier) << false;
}

void TestDebugWindow::shortcut() {
    QFETCH(int, modifiers);
    QFETCH(bool, shown);
    QSpinBox *spinEdit = window.FormMain->SpinEditMaxHarmonic;
    const int value = spinEdit->value();
    // The key goes to the spin edit, so the shortcut has to work while an input field receives the
    // typing, and in no row may the key alter the number there.
    QTest::keyClick(spinEdit, Qt::Key_D, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(debug().isVisible(), shown);
    QCOMPARE(spinEdit->value(), value);
    if (shown) {
        // Again while it is open: it stays open, once.
        window.FormMain->activateWindow();
        // The newly opened window may have taken the focus, so the main window and its spin edit
        // get it back before the second press.
        spinEdit->setFocus();
        QTest::keyClick(spinEdit, Qt::Key_D, Qt::KeyboardModifiers(modifiers));
        QVERIFY(debug().isVisible());
        QCOMPARE(int(QApplication::topLevelWidgets().count(formDebug.get())), 1);
    }
}

void TestDebugWindow::createdHiddenWithItsLayout() {
    QVERIFY(!debug().isVisible());
    QCOMPARE(debug().windowTitle(), QStringLiteral(" Sinuflex - Debug-Fenster"));
    QCOMPARE(debug().minimumSize(), QSize(360, 100));
    QCOMPARE(debug().SpeedButtonDebugFunction1->text(), QStringLiteral("Debug-Funktion 1"));
    QCOMPARE(debug().SpeedButtonDebugFunction2->text(), QStringLiteral("Debug-Funktion 2"));
    QCOMPARE(debug().SpeedButtonInsertSeparator->text(), QStringLiteral("------"));
    QCOMPARE(debug().SpeedButtonInsertSeparator->toolTip(), QStringLiteral("Trennlinie einfügen"));
    QCOMPARE(debug().SpeedButtonClearDebugMemo->toolTip(), QStringLiteral("Debug-Log löschen"));
    QCOMPARE(debug().SpeedButtonSaveDebugLogFile->toolTip(), QStringLiteral("Debug-Log speichern"));
    // QIcon has no equality operator, so both icons are rendered at 16 × 16 and ratio 1 and
    // compared as images.
    QCOMPARE(debug().SpeedButtonClearDebugMemo->icon().pixmap(QSize(16, 16), 1.0).toImage(),
             ResetGlyph().pixmap(QSize(16, 16), 1.0).toImage());
    QCOMPARE(debug().SpeedButtonSaveDebugLogFile->icon().pixmap(QSize(16, 16), 1.0).toImage(),
             SaveFileGlyph().pixmap(QSize(16, 16), 1.0).toImage());
    QVERIFY(debug().MemoDebug->toPlainText().isEmpty());
    QCOMPARE(debug().MemoDebug->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Tab typed in the memo inserts a tab character, while the focus policy in the next check
    // keeps the memo out of the Tab order.
    QVERIFY(!debug().MemoDebug->tabChangesFocus());
    QVERIFY(!(debug().MemoDebug->focusPolicy() & Qt::TabFocus));
    QVERIFY(!debug().MemoDebug->accessibleName().isEmpty());

    // The designed client area: the memo and the three small buttons keep their distances to the
    // edges when the window grows.
    debug().show();
    // Shown first, because Qt holds back the resize event of a hidden widget and the children
    // would keep their old places.
    debug().resize(360, 111);
    QCOMPARE(debug().MemoDebug->geometry(), QRect(4, 32, 352, 76));
    QCOMPARE(debug().SpeedButtonDebugFunction1->geometry(), QRect(4, 4, 132, 25));
    QCOMPARE(debug().SpeedButtonDebugFunction2->geometry(), QRect(140, 4, 132, 25));
    QCOMPARE(debug().SpeedButtonInsertSeparator->geometry(), QRect(276, 4, 24, 24));
    QCOMPARE(debug().SpeedButtonClearDebugMemo->geometry(), QRect(304, 4, 24, 24));
    QCOMPARE(debug().SpeedButtonSaveDebugLogFile->geometry(), QRect(332, 4, 24, 24));
    debug().resize(500, 200);
    // The memo keeps 4 pixels left and right and 3 below: 500 - 8 = 492 wide, 200 - 32 - 3 = 165
    // high. The window grew by 140, so the separator button moves from 276 to 416, while the two
    // function buttons stay at the left.
    QCOMPARE(debug().MemoDebug->geometry(), QRect(4, 32, 492, 165));
    QCOMPARE(debug().SpeedButtonDebugFunction2->geometry(), QRect(140, 4, 132, 25));
    QCOMPARE(debug().SpeedButtonInsertSeparator->geometry(), QRect(416, 4, 24, 24));
    QCOMPARE(debug().SpeedButtonSaveDebugLogFile->geometry(), QRect(472, 4, 24, 24));

    // The caption is taken once.
    window.FormMain->ChangeLanguage(German);
    QCOMPARE(debug().windowTitle(), QStringLiteral(" Sinuflex - Debug-Fenster"));
}

void TestDebugWindow::testButtonsWriteTheirLines() {
    Click(debug().SpeedButtonDebugFunction1);
    QCOMPARE(debug().Lines(), (QStringList{"Debug-Funktion 1", "00 01 02", "10 11 12", "Dynamische StringMatrix_nx3",
                                           "00 01 02", "10 11 12", "----------------------"}));
    Click(debug().SpeedButtonClearDebugMemo);
    // An emptied memo has to give a list without entries, not a list holding one empty string.
    QCOMPARE(debug().Lines(), QStringList());

    Click(debug().SpeedButtonDebugFunction2);
    Click(debug().SpeedButtonInsertSeparator);
    Click(debug().SpeedButtonDebugFunction2);
    QCOMPARE(debug().Lines(), (QStringList{"Debug-Funktion 2", QString(109, u'-'), "Debug-Funktion 2"}));
    QCOMPARE(debug().Lines()[1].size(), 109);
}

void TestDebugWindow::debugWritelnWithAndWithoutWindow() {
    DebugWriteln(QStringLiteral("first"));
    // A null string still writes a line, which is the empty second entry expected below.
    DebugWriteln(QString());
    DebugWriteln(QStringLiteral("tab\there, Größe"));
    QVERIFY(!debug().isVisible()); // writing never shows it
    QCOMPARE(debug().Lines(), (QStringList{"first", "", "tab\there, Größe"}));

    formDebug.reset();
    // The global pointer has to be null once the window is destroyed; a stale one would send the
    // next DebugWriteln into freed memory.
    QCOMPARE(FormDebug, nullptr);
    DebugWriteln(QStringLiteral("lost")); // no window: nothing happens
}

void TestDebugWindow::pasteOfNothingPastesNothing() {
    // An empty X clipboard (no owner) hands out data of no format at all: Shift+Insert must paste
    // nothing and break nothing; text still pastes.
    DebugWriteln(QStringLiteral("kept"));
    debug().show();
    QPlainTextEdit *memo = debug().findChild<QPlainTextEdit *>();
    QVERIFY(memo);
    memo->setFocus();
    // The cursor goes behind the existing text so that the later paste gives "kept and pasted" and
    // not the reverse.
    memo->moveCursor(QTextCursor::End);
    // The clipboard takes ownership of the QMimeData object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(debug().Lines(), QStringList{"kept"});
    QGuiApplication::clipboard()->setText(QStringLiteral(" and pasted"));
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(debug().Lines(), QStringList{"kept and pasted"});
}

void TestDebugWindow::save_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("filterIndex");
    QTest::newRow("plain") << "log.txt" << 1;
#if defined(Q_OS_WIN)
    // Windows allows no double quotes in file names.
    QTest::newRow("blanks, quotes, umlauts") << "My 'Größe' log.txt" << 1;
#else
    QTest::newRow("blanks, quotes, umlauts") << "My \"Größe\" log.txt" << 1;
#endif
    // Filter index 2 is the second pair of the filter string, counted from 1. The name has no
    // extension and must be stored and written as it is, with no .txt added.
    QTest::newRow("all files") << "log" << 2;
}

void TestDebugWindow::save() {
    QFETCH(QString, fileName);
    QFETCH(int, filterIndex);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString spec = dir.filePath(fileName);
    QFile old(spec);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older and much longer log that the save replaces completely\n");
    old.close();

    Click(debug().SpeedButtonDebugFunction2);
    DebugWriteln(QStringLiteral("Größe"));
    Click(debug().SpeedButtonInsertSeparator);
    // Answers are queued before the click that opens the dialog. With none queued the dialog
    // counts as cancelled, which other tests use.
    window.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, filterIndex};
    Click(debug().SpeedButtonSaveDebugLogFile);

    QCOMPARE(window.Recorder.FileDialogs.size(), 1);
    // A reference into the recorder's list: read it before another dialog is recorded, since a
    // growing list may move its entries.
    const Platform::TFileDialogRecord &dialog = window.Recorder.FileDialogs[0];
    QVERIFY(dialog.Save);
    QCOMPARE(dialog.Request.Title, QStringLiteral("Debug Log-Datei speichern"));
    QCOMPARE(dialog.Request.Filter, QStringLiteral("Log-Dateien (*.txt)|*.txt|alle Dateien (*.*)|*.*"));
    QCOMPARE(dialog.Request.DefaultExt, QStringLiteral(".txt"));
    // The request shows the state before the answer, so it is 1 even in the row that answers 2;
    // the answered index is stored afterwards.
    QCOMPARE(dialog.Request.FilterIndex, 1);
    // A fresh start: the settings file's folder, no name.
    QCOMPARE(dialog.Request.InitialDir, Files.IniFilePath);
    QCOMPARE(dialog.Request.FileName, QString());

    QFile saved(spec);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // UTF-8 without a byte order mark, and CR LF after each line, the last included: 18 + 9 + 111
    // = 138 bytes. The literal is split before the e, which would otherwise be read as a further
    // hex digit of \x9F.
    QCOMPARE(saved.readAll(), "Debug-Funktion 2\r\nGr\xC3\xB6\xC3\x9F" "e\r\n" + QByteArray(109, '-') + "\r\n");
    QCOMPARE(DebugWindow.DebugLogFile.FilterIndex, filterIndex);
    QCOMPARE(DebugWindow.DebugLogFile.Spec, spec);
    QCOMPARE(DebugWindow.DebugLogFile.Path, dir.path() + u'/');
    // Drive and Dir are compared joined, as are Name and Ext, so the checks hold with or without a
    // drive and wherever the name is split. Path differs from the first pair only by its closing
    // slash.
    QCOMPARE(DebugWindow.DebugLogFile.Drive + DebugWindow.DebugLogFile.Dir, dir.path());
    QCOMPARE(DebugWindow.DebugLogFile.Name + DebugWindow.DebugLogFile.Ext, fileName);
    QVERIFY(window.Recorder.MessageBoxes.isEmpty());
    // The log stays as it was.
    QCOMPARE(debug().Lines().size(), 3);
}

void TestDebugWindow::saveRemembersFolderAndName() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString spec = dir.filePath(QStringLiteral("first.log"));
    window.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 2};
    Click(debug().SpeedButtonSaveDebugLogFile);
    QVERIFY(QFile::exists(spec)); // an empty log is an empty file
    // No lines means no bytes, not a lone line end.
    QCOMPARE(QFile(spec).size(), 0);
    // No answer is left, but the request is recorded all the same and shows what the window
    // remembered from the first save.
    Click(debug().SpeedButtonSaveDebugLogFile); // cancelled
    QCOMPARE(window.Recorder.FileDialogs.size(), 2);
    QCOMPARE(window.Recorder.FileDialogs[1].Request.InitialDir, dir.path() + u'/');
    // The dialog is offered the full path as its file name, not just the last part.
    QCOMPARE(window.Recorder.FileDialogs[1].Request.FileName, spec);
    QCOMPARE(window.Recorder.FileDialogs[1].Request.FilterIndex, 2);
}

void TestDebugWindow::cancelledSaveChangesNothing() {
    DebugWriteln(QStringLiteral("kept"));
    Click(debug().SpeedButtonSaveDebugLogFile);
    QCOMPARE(window.Recorder.FileDialogs.size(), 1);
    QCOMPARE(DebugWindow.DebugLogFile.Spec, QString());
    // Path already holds the settings folder before any save, so a cancelled dialog must leave
    // that default in place, along with the empty Spec and filter index 1.
    QCOMPARE(DebugWindow.DebugLogFile.Path, Files.IniFilePath);
    QCOMPARE(DebugWindow.DebugLogFile.FilterIndex, 1);
    QCOMPARE(debug().Lines(), QStringList{"kept"});
}

void TestDebugWindow::unwritableFileGivesMessageAndKeepsLog_data() {
    QTest::addColumn<QString>("relativeSpec");
    // None of the three rows relies on file permissions, which an administrator account could
    // bypass: a missing parent, a directory as the target, and a regular file as the parent.
    QTest::newRow("folder does not exist") << "missing folder/log.txt";
    QTest::newRow("name of a folder") << "a folder";
    QTest::newRow("below a file") << "a file/log.txt";
}

void TestDebugWindow::unwritableFileGivesMessageAndKeepsLog() {
    QFETCH(QString, relativeSpec);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a folder")));
    QFile file(dir.filePath(QStringLiteral("a file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("untouched");
    file.close();

    const QString spec = dir.filePath(relativeSpec);
    Click(debug().SpeedButtonDebugFunction1);
    // Taken before the failing save, so that the log can be compared line by line afterwards.
    const QStringList lines = debug().Lines();
    window.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 1};
    Click(debug().SpeedButtonSaveDebugLogFile);

    QCOMPARE(window.Recorder.MessageBoxes.size(), 1);
    const Platform::TMessageBoxRecord &message = window.Recorder.MessageBoxes[0];
    QCOMPARE(message.Caption, QStringLiteral("Fehler"));
    QCOMPARE(message.Icon, QMessageBox::Critical);
    QVERIFY2(message.Text.contains(spec) && message.Text.contains(QStringLiteral("nicht gespeichert")),
             qPrintable(message.Text));
    QCOMPARE(window.Recorder.BeepCount(Platform::TBeepKind::Error), 1);
    QCOMPARE(debug().Lines(), lines);
    // Unlike a cancelled dialog, a failed save does keep the chosen path.
    QCOMPARE(DebugWindow.DebugLogFile.Spec, spec);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // In the row below a file, the failed save must not have replaced or emptied the file that
    // stands where a folder would be needed.
    QCOMPARE(file.readAll(), QByteArray("untouched"));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("a folder"))).isDir());
}

void TestDebugWindow::closingMainWindowClosesDebugWindowFirst() {
    debug().show();
    QVERIFY(QTest::qWaitForWindowExposed(formDebug.get()));
    debug().move(120, 80);
    debug().resize(420, 160);
    QVERIFY(window.FormMain->close());
    QVERIFY(!debug().isVisible());
    // Compared with the position the window really has, since a window manager may not grant 120,
    // 80. The window is only hidden by closing, so its position can still be read.
    QCOMPARE(DebugWindow.FormDebugLeft, debug().x());
    QCOMPARE(DebugWindow.FormDebugTop, debug().y());
    QCOMPARE(DebugWindow.FormDebugWidth, 420);
    QCOMPARE(DebugWindow.FormDebugHeight, 160);
    // Hidden, not gone: it opens again with its lines.
    DebugWriteln(QStringLiteral("still here"));
    debug().show();
    QCOMPARE(debug().Lines(), QStringList{"still here"});
}

// Closing writes the window's two sections into the settings file, in their order, and the next start
// reads them back.
void TestDebugWindow::geometryAndFolderSurviveARestart() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    window.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{dir.filePath(QStringLiteral("run 1.log")), 2};
    Click(debug().SpeedButtonSaveDebugLogFile);
    debug().show();
    QVERIFY(QTest::qWaitForWindowExposed(formDebug.get()));
    debug().move(140, 90);
    debug().resize(400, 150);
    // Taken before closing, as the reference for both the file's text and the values after the
    // restart.
    const QPoint place = debug().pos();
    QVERIFY(debug().close());

    QFile file(Files.IniFileSpec);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList lines{
        "[FormDebug]",
        QStringLiteral("FormDebugLeft=%1").arg(place.x()),
        QStringLiteral("FormDebugTop=%1").arg(place.y()),
        "FormDebugWidth=400",
        "FormDebugHeight=150",
        "[DebugLogFile]",
        "DebugLogFilePath=" + dir.path() + u'/',
        "DebugLogFileFilterIndex=2",
    };
    qsizetype at = 0;
    for (const QString &line : lines) {
        // Each search starts where the previous line was found, so the lines must come in this
        // order, though others may stand between them. A missing line gives -1, and the check
        // below ends the test before that could serve as a start.
        at = text.indexOf(line + QStringLiteral("\r\n"), at);
        QVERIFY2(at >= 0, qPrintable(line));
    }

    formDebug.reset();
    window.Restart(false);
    // Created anew after the restart, in the same order as in init.
    formDebug = std::make_unique<TFormDebug>(window.FormMain->windowTitle());
    QCOMPARE(DebugWindow.FormDebugWidth, 400);
    QCOMPARE(DebugWindow.FormDebugHeight, 150);
    QCOMPARE(QPoint(DebugWindow.FormDebugLeft, DebugWindow.FormDebugTop), place);
    QCOMPARE(DebugWindow.DebugLogFile.Path, dir.path() + u'/');
    QCOMPARE(DebugWindow.DebugLogFile.FilterIndex, 2);
}

void TestDebugWindow::handEditedSizeHeldToTheScreenSizes_data() {
    // Width and height are raw text, because they are pasted into the settings file as they stand.
    QTest::addColumn<QByteArray>("width");
    QTest::addColumn<QByteArray>("height");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("as saved") << QByteArray("500") << QByteArray("300") << QSize(500, 300);
    // One below each minimum: 359 becomes 360 and 99 becomes 100.
    QTest::newRow("below the minimum") << QByteArray("359") << QByteArray("99") << QSize(360, 100);
    QTest::newRow("negative") << QByteArray("-2147483648") << QByteArray("-1") << QSize(360, 100);
    // The fixture's work area is 1920 × 1080, without a frame.
    QTest::newRow("the work area") << QByteArray("1920") << QByteArray("1080") << QSize(1920, 1080);
    // Width and height are limited separately: 8192 is cut to 1920, and 1081, just one too many,
    // to 1080.
    QTest::newRow("larger than the work area") << QByteArray("8192") << QByteArray("1081") << QSize(1920, 1080);
    QTest::newRow("the largest number") << QByteArray("8193") << QByteArray("2147483647") << QSize(1920, 1080);
}

// A size edited into the settings file is held to what a window can have: at least the window's
// minimum, at most the work area of its screen.
void TestDebugWindow::handEditedSizeHeldToTheScreenSizes() {
    QFETCH(QByteArray, width);
    QFETCH(QByteArray, height);
    QFETCH(QSize, expected);
    QFile file(Files.IniFileSpec);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Replaces the whole file with one section that has no position and plain LF line ends, though
    // the program itself writes CR LF; the reader has to cope with both.
    file.write("[FormDebug]\nFormDebugWidth=" + width + "\nFormDebugHeight=" + height + "\n");
    file.close();
    formDebug.reset();
    // The edit was made while the old windows still existed, so neither releasing them nor this
    // restart may write the settings over it.
    window.Restart(false);
    formDebug = std::make_unique<TFormDebug>(window.FormMain->windowTitle());
    QCOMPARE(QSize(DebugWindow.FormDebugWidth, DebugWindow.FormDebugHeight), expected);
    // The stored numbers and the window itself must agree: limiting only the widget would leave
    // the bad value in DebugWindow.
    QCOMPARE(debug().size(), expected);
}

// Supplies a main function with a QApplication, which widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDebugWindow)
#include "test_debugwindow.moc"
