// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the platform layer's Windows services, on Windows itself (or Wine): the settings folder from
// the shell's application-data folder, the help page opened through the shell, the language from the
// user-interface language, the message beeps and the work area.
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/process.h"
#include "platform/ui.h"
#include "unitmain/engine/help.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

class TestWindowsPlatform : public QObject {
    Q_OBJECT

private slots:
    void fileSpecParts_data();
    void fileSpecParts();
    void appDataFolderIsTheShellsFolder();
    void settingsFileBelowAppData();
    void helpPageOpensThroughTheShell();
    void programStartsWithItsArguments();
    void languageIsTheUserInterfaceLanguage();
    void beeps();
    void workAreaIsTheDesktopWithoutTheTaskBar();

private:
    static QString ReadAll(const QString &fileSpec) {
        QFile file(fileSpec);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Waits up to ten seconds for a file that another process writes.
    static bool WaitForFile(const QString &fileSpec) {
        QElapsedTimer timer;
        timer.start();
        while (!QFile::exists(fileSpec) && timer.elapsed() < 10000)
            QTest::qWait(50);
        QTest::qWait(200); // the writer closes it
        return QFile::exists(fileSpec);
    }
};

// Windows file specs have a drive: a letter or a network share. Specs a user typed or edited into the
// settings file may use Windows' "\\".
void TestWindowsPlatform::fileSpecParts_data() {
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QStringList>("parts"); // path, drive, dir, name, ext
    QTest::newRow("drive letter") << "C:/Users/Ann/My Sets/square.csv"
                                  << QStringList{"C:/Users/Ann/My Sets/", "C:", "/Users/Ann/My Sets", "square", ".csv"};
    QTest::newRow("root of a drive") << "D:/set.CSV" << QStringList{"D:/", "D:", "/", "set", ".CSV"};
    QTest::newRow("backslashes") << "C:\\Users\\Ann\\tone.wav"
                                 << QStringList{"C:/Users/Ann/", "C:", "/Users/Ann", "tone", ".wav"};
    QTest::newRow("network share") << "//school/maths/Fourier/set.csv"
                                   << QStringList{"//school/maths/Fourier/", "//school/maths", "/Fourier", "set", ".csv"};
    QTest::newRow("root of a share") << "\\\\school\\maths\\set.csv"
                                     << QStringList{"//school/maths/", "//school/maths", "/", "set", ".csv"};
    QTest::newRow("no folder") << "set.csv" << QStringList{"", "", "", "set", ".csv"};
    QTest::newRow("empty") << "" << QStringList{"", "", "", "", ""};
}

void TestWindowsPlatform::fileSpecParts() {
    QFETCH(QString, spec);
    QFETCH(QStringList, parts);
    const TFileSpecParts split = SplitFileSpec(spec);
    QCOMPARE((QStringList{split.Path, split.Drive, split.Dir, split.Name, split.Ext}), parts);
}

// The folder the registry names as the user's "AppData" shell folder, with "/" between its parts.
void TestWindowsPlatform::appDataFolderIsTheShellsFolder() {
    const QString folder = Platform::UserAppDataFolder();
    QVERIFY2(QDir::isAbsolutePath(folder), qPrintable(folder));
    QVERIFY(!folder.contains(u'\\'));
    QVERIFY(QFileInfo(folder).isDir());
    QSettings shellFolders(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"),
        QSettings::NativeFormat);
    const QString registered = shellFolders.value(QStringLiteral("AppData")).toString();
    if (registered.isEmpty())
        QSKIP("the registry names no AppData shell folder here");
    QCOMPARE(folder.toLower(), QDir::cleanPath(QDir::fromNativeSeparators(registered)).toLower());
}

// sinuflex.exe keeps its settings in AppData\Brindlewick\sinuflex\sinuflex.ini; a sinuflex.ini beside
// the program is the template of a user's first settings, copied once and never over the user's own.
void TestWindowsPlatform::settingsFileBelowAppData() {
    const QString appData = Platform::UserAppDataFolder();
    // A maker's folder of this test's own, so that no real settings are touched.
    const QString maker = QStringLiteral("Brindlewick test %1").arg(QCoreApplication::applicationPid());
    const QString folder = appData + u'/' + maker;
    QVERIFY(!QFileInfo::exists(folder));
    QTemporaryDir programDir;
    QVERIFY(programDir.isValid());
    const QString exe = programDir.filePath(QStringLiteral("sinuflex.exe"));
    {
        QFile iniTemplate(programDir.filePath(QStringLiteral("sinuflex.ini")));
        QVERIFY(iniTemplate.open(QIODevice::WriteOnly));
        iniTemplate.write("[General]\r\nLanguageIndex=2\r\n");
    }

    const QString spec = GetIniFileSpec(maker, exe, true);
    QCOMPARE(spec, folder + QStringLiteral("/sinuflex/sinuflex.ini"));
    QVERIFY(QFileInfo(folder + QStringLiteral("/sinuflex")).isDir());
    QCOMPARE(ReadAll(spec), QStringLiteral("[General]\r\nLanguageIndex=2\r\n"));
    {
        QFile own(spec);
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("[General]\r\nLanguageIndex=1\r\n");
    }
    QCOMPARE(GetIniFileSpec(maker, exe, true), spec);
    QCOMPARE(ReadAll(spec), QStringLiteral("[General]\r\nLanguageIndex=1\r\n"));
    QVERIFY(QDir(folder).removeRecursively());
}

// F1 hands the page itself to the shell, which opens it in the program registered for its type: here
// a type of the test's own whose program copies the page, in a folder with blanks in its name.
void TestWindowsPlatform::helpPageOpensThroughTheShell() {
    QCOMPARE(Platform::HelpViewerCommandTemplate(), QStringLiteral("%1"));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("My Programs")));
    const QString page = dir.filePath(QStringLiteral("My Programs/English.sinuflextest"));
    const QString copy = dir.filePath(QStringLiteral("opened.txt"));
    {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the help page");
    }
    QCOMPARE(HelpCommandProgramAndArguments(Platform::HelpViewerCommandTemplate(), page), QStringList{page});

    // The user's file types, and the machine's where the test may write them (Wine's shell reads only
    // those).
    const QStringList classes{QStringLiteral("HKEY_CURRENT_USER\\Software\\Classes"),
                              QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Classes")};
    for (const QString &root : classes) {
        QSettings registry(root, QSettings::NativeFormat);
        registry.setValue(QStringLiteral(".sinuflextest/."), QStringLiteral("SinuflexTest.Page"));
        registry.setValue(QStringLiteral("SinuflexTest.Page/shell/open/command/."),
                          QStringLiteral("\"%1\" /c copy \"%2\" \"%3\"")
                              .arg(QDir::toNativeSeparators(qEnvironmentVariable("ComSpec", "C:/windows/system32/cmd.exe")),
                                   QStringLiteral("%1"), QDir::toNativeSeparators(copy)));
        registry.sync();
    }
    std::optional<Platform::TProcessFailure> failure;
    Platform::StartWatchedProcess(page, {}, [&failure](const Platform::TProcessFailure &f) { failure = f; });
    const bool opened = WaitForFile(copy);
    for (const QString &root : classes) {
        QSettings registry(root, QSettings::NativeFormat);
        registry.remove(QStringLiteral(".sinuflextest"));
        registry.remove(QStringLiteral("SinuflexTest.Page"));
    }
    QVERIFY(opened);
    QCOMPARE(ReadAll(copy), QStringLiteral("the help page"));
    QTest::qWait(300); // the copy's process has ended and been looked at
    QVERIFY(!failure);

    // A page that is not there: the shell reports it, and so does the start, with the system's words.
    Platform::StartWatchedProcess(dir.filePath(QStringLiteral("none.sinuflextest")), {},
                                  [&failure](const Platform::TProcessFailure &f) { failure = f; });
    QTRY_VERIFY(failure);
    QCOMPARE(failure->Kind, Platform::TProcessFailure::NotStarted);
    QVERIFY(!failure->Error.isEmpty());
}

// Further arguments reach the started program as they were, blanks included; a failure is told.
void TestWindowsPlatform::programStartsWithItsArguments() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("a folder/source file.txt"));
    const QString target = dir.filePath(QStringLiteral("a folder/target file.txt"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a folder")));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("copied");
    }
    std::optional<Platform::TProcessFailure> failure;
    const auto note = [&failure](const Platform::TProcessFailure &f) { failure = f; };
    Platform::StartWatchedProcess(QStringLiteral("cmd.exe"),
                                  {QStringLiteral("/c"), QStringLiteral("copy"), QDir::toNativeSeparators(source),
                                   QDir::toNativeSeparators(target)},
                                  note);
    QVERIFY(WaitForFile(target));
    QCOMPARE(ReadAll(target), QStringLiteral("copied"));
    QTest::qWait(300);
    QVERIFY(!failure);

    // A program that fails: its exit code is reported once it has ended.
    Platform::StartWatchedProcess(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), QStringLiteral("exit 3")}, note);
    QTRY_VERIFY_WITH_TIMEOUT(failure, 10000);
    QCOMPARE(failure->Kind, Platform::TProcessFailure::ExitCode);
    QCOMPARE(failure->Code, 3);

    failure.reset();
    Platform::StartWatchedProcess(QString(), {}, note);
    QTRY_VERIFY(failure);
    QCOMPARE(failure->Kind, Platform::TProcessFailure::NotStarted);
}

// The language comes from the user's user-interface language; LANG means nothing on Windows.
void TestWindowsPlatform::languageIsTheUserInterfaceLanguage() {
    const std::uint16_t expected = GetUserDefaultUILanguage();
    QCOMPARE(Platform::SystemUserLanguageID(), expected);
    QCOMPARE(Platform::UserLocaleLanguageID(), expected);
    const QByteArray saved = qgetenv("LANG");
    qputenv("LANG", expected == 0x0419 ? "de_DE.UTF-8" : "ru_RU.UTF-8");
    QCOMPARE(Platform::UserLocaleLanguageID(), expected);
    qputenv("LANG", saved);
    Platform::SetUserLocaleLanguageIDForTesting(0x0C07);
    QCOMPARE(Platform::UserLocaleLanguageID(), std::uint16_t(0x0C07));
    Platform::SetUserLocaleLanguageIDForTesting(std::nullopt);
}

// Both beeps go to the system's message beep, which takes them.
void TestWindowsPlatform::beeps() {
    QVERIFY(Platform::SystemBeep(Platform::TBeepKind::Error));
    QVERIFY(Platform::SystemBeep(Platform::TBeepKind::Default));
}

// Windows' work area: the primary screen without the task bar, as the system reports it.
void TestWindowsPlatform::workAreaIsTheDesktopWithoutTheTaskBar() {
    if (QGuiApplication::platformName() != QLatin1String("windows"))
        QSKIP("the work area is the system's only on the Windows platform, not on offscreen");
    RECT area{};
    QVERIFY(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    const qreal scale = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QRect expected(QPoint(int(area.left / scale), int(area.top / scale)),
                         QSize(int((area.right - area.left) / scale), int((area.bottom - area.top) / scale)));
    QCOMPARE(Platform::WorkAreaAt(expected.center()), expected);
}

QTEST_MAIN(TestWindowsPlatform)
#include "test_windowsplatform.moc"
