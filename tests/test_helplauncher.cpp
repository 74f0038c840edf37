// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the help launcher: the viewer's command template, the help page of each language, the
// program and arguments the process start receives, and the help button and F1 of the real main window.
#include "unitmain/engine/help.h"
#include "platform/process.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"
#include "windowsupport.h"

#include <QFile>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

Q_DECLARE_METATYPE(TLanguage)

class TestHelpLauncher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void templateFollowsXdgOpenOnPath();
    void expandFirstEnvironmentVariable_data();
    void expandFirstEnvironmentVariable();
    void helpStep_data();
    void helpStep();
    void templateWithTwoPlaceholders();
    void templateSplitIntoWords_data();
    void templateSplitIntoWords();
    void startedProgramGetsTheFileAsOneArgument();

    void f1AndHelpButtonFollowTheLanguage();
    void withoutViewerTheMessageNamesThePage_data();
    void withoutViewerTheMessageNamesThePage();
    void failingViewerNamesThePage_data();
    void failingViewerNamesThePage();
    void realViewerFailureIsSeen_data();
    void realViewerFailureIsSeen();

private:
    // A folder whose only program is a stand-in for xdg-open that writes its arguments to a file.
    QTemporaryDir viewerDir;
    QTemporaryDir emptyDir;
    QString argumentsFile;
    QByteArray savedPath;
    Platform::TProcessRecorder processRecorder;
    WindowSupport::TWindowFixture window;

    void UseViewer(bool present) { qputenv("PATH", (present ? viewerDir.path() : emptyDir.path()).toLocal8Bit()); }
};

void TestHelpLauncher::initTestCase() {
    QVERIFY(viewerDir.isValid());
    QVERIFY(emptyDir.isValid());
    argumentsFile = viewerDir.filePath(QStringLiteral("arguments.txt"));
    QFile viewer(viewerDir.filePath(QStringLiteral("xdg-open")));
    QVERIFY(viewer.open(QIODevice::WriteOnly));
    // One argument per line after their count; written to a side file and then moved, so the test
    // never reads it half written.
    viewer.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + argumentsFile.toLocal8Bit() + ".part'\n/bin/mv '" +
                 argumentsFile.toLocal8Bit() + ".part' '" + argumentsFile.toLocal8Bit() + "'\n");
    viewer.close();
    QVERIFY(viewer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    savedPath = qgetenv("PATH");
}

void TestHelpLauncher::init() {
    ResetProgramState();
    processRecorder = {};
    Platform::SetProcessRecorderForTesting(&processRecorder);
    UseViewer(true);
}

void TestHelpLauncher::cleanup() {
    window.Stop();
    Platform::SetProcessRecorderForTesting(nullptr);
    qputenv("PATH", savedPath);
    qunsetenv("SINUFLEX_TEST_ROOT");
}

void TestHelpLauncher::templateFollowsXdgOpenOnPath() {
    QCOMPARE(GetHelpCommandTemplate(), QStringLiteral("xdg-open %1"));
    UseViewer(false);
    QCOMPARE(GetHelpCommandTemplate(), QString());
    // Asked again each time: a viewer that appears later is found.
    UseViewer(true);
    QCOMPARE(GetHelpCommandTemplate(), QStringLiteral("xdg-open %1"));
}

void TestHelpLauncher::expandFirstEnvironmentVariable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");
    QTest::newRow("variable set") << "%SINUFLEX_TEST_ROOT%/bin/viewer %1" << "/opt/viewer root/bin/viewer %1";
    QTest::newRow("variable not set") << "%SINUFLEX_TEST_UNSET%/bin/viewer %1" << "/bin/viewer %1";
    QTest::newRow("no second %") << "viewer %1" << "viewer %1";
    QTest::newRow("nothing between") << "viewer %%1" << "viewer %%1";
    QTest::newRow("only the first pair")
        << "%SINUFLEX_TEST_ROOT%/viewer %SINUFLEX_TEST_ROOT% %1" << "/opt/viewer root/viewer %SINUFLEX_TEST_ROOT% %1";
    QTest::newRow("empty") << "" << "";
}

void TestHelpLauncher::expandFirstEnvironmentVariable() {
    QFETCH(QString, text);
    QFETCH(QString, expanded);
    qputenv("SINUFLEX_TEST_ROOT", "/opt/viewer root");
    qunsetenv("SINUFLEX_TEST_UNSET");
    QCOMPARE(ExpandFirstEnvironmentVariable(text), expanded);
}

void TestHelpLauncher::helpStep_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("helpFileSpec");
    QTest::newRow("English") << int(English) << "/opt/sinuflex/" << "/opt/sinuflex/English.html";
    QTest::newRow("German") << int(German) << "/opt/sinuflex/" << "/opt/sinuflex/German.html";
    QTest::newRow("blanks") << int(German) << "/home/ann/My Programs/Sinuflex 2/"
                            << "/home/ann/My Programs/Sinuflex 2/German.html";
    QTest::newRow("quotes and %1") << int(English) << "/tmp/\"quoted\" %1 'folder'/"
                                   << "/tmp/\"quoted\" %1 'folder'/English.html";
}

void TestHelpLauncher::helpStep() {
    QFETCH(int, language);
    QFETCH(QString, folder);
    QFETCH(QString, helpFileSpec);
    Files.ExeFile.Path = folder;
    ChangeHelpLanguage(TLanguage(language));
    QCOMPARE(Files.HelpCommandTemplate, QStringLiteral("xdg-open %1"));
    QCOMPARE(Files.HelpFileSpec, helpFileSpec);
    // However the name looks, it is one argument of xdg-open, and nothing else runs.
    StartHelpCommand([](const QString &message) { QFAIL(qPrintable(message)); });
    QCOMPARE(processRecorder.Starts.size(), 1);
    QCOMPARE(processRecorder.Starts[0].Program, QStringLiteral("xdg-open"));
    QCOMPARE(processRecorder.Starts[0].Arguments, QStringList{helpFileSpec});
}

void TestHelpLauncher::templateWithTwoPlaceholders() {
    // Only the first "%1" becomes the file.
    const QString spec = QStringLiteral("/opt/sinuflex/English.html");
    QCOMPARE(HelpCommandProgramAndArguments(QStringLiteral("viewer --title %1 %1"), spec),
             (QStringList{"viewer", "--title", spec, "%1"}));
    // A quoted placeholder and one inside a longer argument keep the file within their argument.
    QCOMPARE(HelpCommandProgramAndArguments(QStringLiteral("\"/opt/my viewer/view\" \"%1\""), spec),
             (QStringList{"/opt/my viewer/view", spec}));
    QCOMPARE(HelpCommandProgramAndArguments(QStringLiteral("viewer --file=%1"), spec),
             (QStringList{"viewer", "--file=" + spec}));
    // The replacement needs the whole placeholder.
    QCOMPARE(HelpCommandProgramAndArguments(QStringLiteral("viewer %"), spec), QStringList({"viewer", "%"}));
    QCOMPARE(HelpCommandProgramAndArguments(QString(), spec), QStringList());
}

void TestHelpLauncher::templateSplitIntoWords_data() {
    QTest::addColumn<QString>("helpTemplate");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("blanks and tabs") << "  viewer\t --new-window   -x " << QStringList{"viewer", "--new-window", "-x"};
    QTest::newRow("quoted blanks") << "\"/opt/my viewer/view\" -t \"Sinuflex help\"" << QStringList{"/opt/my viewer/view", "-t", "Sinuflex help"};
    QTest::newRow("quote inside a word") << "view --title=\"a b\"c" << QStringList{"view", "--title=a bc"};
    QTest::newRow("empty quotes") << "view \"\" -x" << QStringList{"view", "-x"};
    QTest::newRow("three quotes are one") << "view \"\"\"quoted\"\"\"" << QStringList{"view", "\"quoted\""};
    QTest::newRow("open quote to the end") << "view \"a b" << QStringList{"view", "a b"};
    QTest::newRow("only blanks") << "   " << QStringList{};
}

void TestHelpLauncher::templateSplitIntoWords() {
    // Without a "%1" the template's words come back as they are: the splitting alone, by the rules of Qt's
    // process start, which users of other programs know (QProcess::splitCommand).
    QFETCH(QString, helpTemplate);
    QFETCH(QStringList, words);
    QCOMPARE(HelpCommandProgramAndArguments(helpTemplate, QStringLiteral("/unused")), words);
    QCOMPARE(QProcess::splitCommand(helpTemplate), words);
}

void TestHelpLauncher::startedProgramGetsTheFileAsOneArgument() {
    // A real start, without the recorder: a shell would run the commands hidden in this folder name.
    Platform::SetProcessRecorderForTesting(nullptr);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString trap = work.filePath(QStringLiteral("trap"));
    const QString folder = work.path() + QStringLiteral("/a \"b\" $(touch ") + trap + QStringLiteral(")`touch ") +
                           trap + QStringLiteral("`; touch ") + trap + QStringLiteral(" ' | Größe/");
    Files.ExeFile.Path = folder;
    ChangeHelpLanguage(German);
    QFile::remove(argumentsFile);
    StartHelpCommand([](const QString &message) { QFAIL(qPrintable(message)); });
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(argumentsFile), 10000);
    QFile arguments(argumentsFile);
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(arguments.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, (QStringList{"1", folder + "German.html"}));
    QVERIFY(!QFile::exists(trap));
}

void TestHelpLauncher::f1AndHelpButtonFollowTheLanguage() {
    window.Start();
    const QString folder = QCoreApplication::applicationDirPath() + u'/';

    QTest::keyClick(window.FormMain->SpinEditMaxHarmonic, Qt::Key_F1);
    QTest::mouseClick(window.FormMain->SpeedButtonHelp, Qt::LeftButton);
    // F1 from the grid as well: the window sees every key first.
    window.FormMain->StringGridCoefficients->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(processRecorder.Starts.size(), 3);
    for (const Platform::TProcessStart &start : processRecorder.Starts) {
        QCOMPARE(start.Program, QStringLiteral("xdg-open"));
        QCOMPARE(start.Arguments, QStringList{folder + "English.html"});
    }

    // A language change reaches the help page without a restart.
    window.FormMain->ChangeLanguage(German);
    window.FormMain->SpinEditMaxHarmonic->setFocus();
    QTest::keyClick(window.FormMain->SpinEditMaxHarmonic, Qt::Key_F1);
    QCOMPARE(processRecorder.Starts.size(), 4);
    QCOMPARE(processRecorder.Starts[3].Arguments, QStringList{folder + "German.html"});
    QCOMPARE(window.FormMain->SpeedButtonHelp->toolTip(), SpeedButtonHelpHint[German]);
    QVERIFY(window.Recorder.MessageBoxes.isEmpty());
    QCOMPARE(window.Beeps(), 0);
}

void TestHelpLauncher::withoutViewerTheMessageNamesThePage_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::newRow("English") << English;
    QTest::newRow("German") << German;
}

// No viewer on the PATH: F1 and the help button say so, naming the page, in the program's language.
void TestHelpLauncher::withoutViewerTheMessageNamesThePage() {
    QFETCH(TLanguage, language);
    UseViewer(false);
    window.Start(u'.', language);
    QCOMPARE(Files.HelpCommandTemplate, QString());
    QTest::keyClick(window.FormMain->SpinEditMaxHarmonic, Qt::Key_F1);
    QTest::mouseClick(window.FormMain->SpeedButtonHelp, Qt::LeftButton);
    QVERIFY(processRecorder.Starts.isEmpty());
    const QString page = QCoreApplication::applicationDirPath() + (language == English ? "/English.html" : "/German.html");
    QCOMPARE(window.Recorder.MessageBoxes.size(), 2);
    for (const Platform::TMessageBoxRecord &box : window.Recorder.MessageBoxes) {
        QCOMPARE(box.Text, HelpViewerFailedText(language, HelpViewerMissing[language], page));
        QVERIFY(box.Text.endsWith("\n" + page));
        QCOMPARE(box.Caption, MessageBoxCaptionError[language]);
    }
    QCOMPARE(window.Beeps(), 0);
    QVERIFY(window.FormMain->isVisible());
    window.Recorder.MessageBoxes.clear();

    // A viewer installed while the program runs is found at the next language change.
    UseViewer(true);
    window.FormMain->ChangeLanguage(English);
    QTest::keyClick(window.FormMain->SpinEditMaxHarmonic, Qt::Key_F1);
    QCOMPARE(processRecorder.Starts.size(), 1);
    QVERIFY(window.Recorder.MessageBoxes.isEmpty());
}

void TestHelpLauncher::failingViewerNamesThePage_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("code");
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("how");
    using F = Platform::TProcessFailure;
    QTest::newRow("exit code 3, English") << int(F::ExitCode) << 3 << English << "xdg-open reported failure 3";
    QTest::newRow("exit code 4, German") << int(F::ExitCode) << 4 << German << "xdg-open meldete den Fehler 4";
    QTest::newRow("signal, English") << int(F::Crashed) << 11 << English << "xdg-open ended abnormally (signal 11)";
    QTest::newRow("not started, German") << int(F::NotStarted) << 0 << German
                                         << "xdg-open ließ sich nicht starten (Permission denied)";
}

// The viewer's failure comes after the start has returned: the window goes on meanwhile, and the
// message then names the page.
void TestHelpLauncher::failingViewerNamesThePage() {
    QFETCH(int, kind);
    QFETCH(int, code);
    QFETCH(TLanguage, language);
    QFETCH(QString, how);
    window.Start(u'.', language);
    processRecorder.Failures << Platform::TProcessFailure{Platform::TProcessFailure::TKind(kind), code,
                                                          QStringLiteral("Permission denied")};
    QTest::keyClick(window.FormMain->SpinEditMaxHarmonic, Qt::Key_F1);
    QCOMPARE(processRecorder.Starts.size(), 1);
    QVERIFY(window.Recorder.MessageBoxes.isEmpty());
    QTRY_COMPARE(window.Recorder.MessageBoxes.size(), 1);
    const QString page = QCoreApplication::applicationDirPath() + (language == English ? "/English.html" : "/German.html");
    QCOMPARE(window.Recorder.MessageBoxes[0].Text, HelpViewerFailedText(language, how, page));
    QVERIFY(window.Recorder.MessageBoxes[0].Text.contains(page));
    // A viewer that works says nothing.
    QTest::keyClick(window.FormMain->SpinEditMaxHarmonic, Qt::Key_F1);
    QTest::qWait(50);
    QCOMPARE(window.Recorder.MessageBoxes.size(), 1);
}

void TestHelpLauncher::realViewerFailureIsSeen_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("how");
    // As xdg-open does when the browser refuses to run as root, or the page cannot be opened.
    QTest::newRow("exits with 3") << QByteArray("#!/bin/sh\nsleep 0.3\nexit 3\n") << "xdg-open reported failure 3";
    QTest::newRow("killed") << QByteArray("#!/bin/sh\nkill -9 $$\n") << "xdg-open ended abnormally (signal 9)";
    QTest::newRow("its interpreter missing") << QByteArray("#!/nonexistent/sh\n")
                                             << "xdg-open could not be started (No such file or directory)";
    QTest::newRow("succeeds") << QByteArray("#!/bin/sh\nexit 0\n") << QString();
}

// A real viewer process, watched without waiting: its exit status is seen, and the window stays usable.
void TestHelpLauncher::realViewerFailureIsSeen() {
    QFETCH(QByteArray, script);
    QFETCH(QString, how);
    Platform::SetProcessRecorderForTesting(nullptr);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile viewer(folder.filePath(QStringLiteral("xdg-open")));
    QVERIFY(viewer.open(QIODevice::WriteOnly));
    viewer.write(script);
    viewer.close();
    QVERIFY(viewer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(folder.path()));
    window.Start();
    QTest::mouseClick(window.FormMain->SpeedButtonHelp, Qt::LeftButton);
    if (how.isEmpty()) {
        QTest::qWait(1000);
        QVERIFY(window.Recorder.MessageBoxes.isEmpty());
        return;
    }
    QTest::mouseClick(window.FormMain->SpeedButtonSineAbsolute, Qt::LeftButton);
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetSineAbsolute);
    QTRY_COMPARE_WITH_TIMEOUT(window.Recorder.MessageBoxes.size(), 1, 10000);
    const QString page = QCoreApplication::applicationDirPath() + "/English.html";
    QCOMPARE(window.Recorder.MessageBoxes[0].Text, HelpViewerFailedText(English, how, page));
}

QTEST_MAIN(TestHelpLauncher)
#include "test_helplauncher.moc"
