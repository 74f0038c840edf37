// SPDX-License-Identifier: GPL-3.0-or-later
// The program against hostile files and folders, through the real windows: special files (a FIFO,
// devices, a folder, a link loop, a huge file) in the place of every file it reads; every save into a
// full file system and into a read-only one; a settings folder that cannot be had or written; and the
// temporary copies a killed save leaves behind. Nothing may hang, nothing may be lost, and nothing may
// fail without a word. The full and read-only file systems are real tmpfs mounts, made by the test when
// it runs as root (as scripts/test.sh does in CI); otherwise those cases are skipped, saying why.
#include "windowsupport.h"

#include "platform/folders.h"

#include "unitmain/engine/coefficientfile.h"
#include "platform/readfile.h"
#include "unitmain/engine/texts.h"
#include "unitanalysis/window/unitanalysis.h"
#include "unitdebug/window/unitdebug.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utime.h>

using WindowSupport::TWindowFixture;

Q_DECLARE_METATYPE(Platform::TReadFileStatus)

namespace {

bool WriteContents(const QString &spec, const QByteArray &bytes) {
    QFile file(spec);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Puts a special file of the given kind under spec: "fifo", "zero" and "urandom" (links to those
// devices), "folder", "loop" (a link to itself), "huge" (a sparse file of the given size).
bool MakeSpecialFile(const QString &kind, const QString &spec, qint64 hugeSize) {
    const QByteArray name = QFile::encodeName(spec);
    if (kind == "fifo")
        return ::mkfifo(name.constData(), 0644) == 0;
    if (kind == "zero" || kind == "urandom")
        return QFile::link(QStringLiteral("/dev/") + kind, spec);
    if (kind == "folder")
        return QDir().mkpath(spec);
    if (kind == "loop")
        return ::symlink(name.constData(), name.constData()) == 0;
    if (kind == "huge") {
        QFile file(spec);
        return file.open(QIODevice::WriteOnly) && file.resize(hugeSize);
    }
    return false;
}

// What a special file looks like from outside, to see that nothing replaced or changed it.
QString Identity(const QString &spec) {
    struct stat info{};
    if (::lstat(QFile::encodeName(spec).constData(), &info) != 0)
        return QStringLiteral("missing");
    return QStringLiteral("%1:%2:%3").arg(info.st_mode).arg(info.st_ino).arg(info.st_size);
}

void AddSpecialFileRows() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO without writer") << QStringLiteral("fifo");
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero");
    QTest::newRow("link to /dev/urandom") << QStringLiteral("urandom");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("link loop") << QStringLiteral("loop");
    QTest::newRow("over-size file") << QStringLiteral("huge");
}

// A tmpfs mounted on a folder of its own for as long as this lives: a small one filled to the last
// byte, or a read-only one. Only root may mount; Why says why there is none.
class TMountedFolder {
public:
    enum TKind { Full, ReadOnly };
    explicit TMountedFolder(TKind kind) {
        if (!Dir.isValid()) {
            Why = QStringLiteral("no temporary folder");
            return;
        }
        if (::geteuid() != 0) {
            Why = QStringLiteral("only root can mount the small file systems this test fills or makes read-only");
            return;
        }
        const QString options = kind == Full ? QStringLiteral("size=64k,mode=0777") : QStringLiteral("ro,mode=0777");
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              options, QStringLiteral("sinuflex-test"), Dir.path()});
        if (!mount.waitForFinished(10000) || mount.exitCode() != 0) {
            Why = QStringLiteral("mount failed: ") + QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
            return;
        }
        Mounted = true;
        if (kind == Full) {
            // Filled to the last byte: every further write fails with "No space left on device".
            QFile filler(Dir.filePath(QStringLiteral("filler")));
            if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                const QByteArray block(4096, 'x');
                while (filler.write(block) == block.size()) {
                }
                while (filler.write("x", 1) == 1) {
                }
            }
        }
    }
    ~TMountedFolder() {
        if (Mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), Dir.path()});
    }
    TMountedFolder(const TMountedFolder &) = delete;
    TMountedFolder &operator=(const TMountedFolder &) = delete;

    QString Path() const { return Dir.path(); }
    QString Why;

private:
    QTemporaryDir Dir;
    bool Mounted = false;
};

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void platformReader_data();
    void platformReader();
    void specialSettingsFile_data() { AddSpecialFileRows(); }
    void specialSettingsFile();
    void specialSettingsTemplate_data() { AddSpecialFileRows(); }
    void specialSettingsTemplate();
    void specialCoefficientFileOpened_data() { AddSpecialFileRows(); }
    void specialCoefficientFileOpened();
    void specialCoefficientFileAtStart_data() { AddSpecialFileRows(); }
    void specialCoefficientFileAtStart();
    void failedSaveSaysSo_data();
    void failedSaveSaysSo();
    void settingsFolderFallback_data();
    void settingsFolderFallback();
    void settingsFolderReadOnly();
    void staleTemporaryFilesRemoved();

private:
    TFormMain &form() { return *fixture.FormMain; }
    void Answer(const QString &spec) { fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, 1}; }
    void Click(QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    QString SettingsFileSpec() const {
        return GetIniFileSpec(QString::fromLatin1(ManufacturerName), QCoreApplication::applicationFilePath(), false);
    }

    TWindowFixture fixture;
    std::unique_ptr<QTemporaryDir> Dir;
};

void TestHostileFiles::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
}

void TestHostileFiles::cleanup() {
    fixture.Stop();
    Dir.reset();
}

void TestHostileFiles::platformReader_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Platform::TReadFileStatus>("status");
    using enum Platform::TReadFileStatus;
    QTest::newRow("regular file") << QStringLiteral("regular") << Read;
    QTest::newRow("at the limit") << QStringLiteral("limit") << Read;
    QTest::newRow("one byte over the limit") << QStringLiteral("over") << TooLarge;
    QTest::newRow("no such file") << QStringLiteral("missing") << Missing;
    QTest::newRow("broken link") << QStringLiteral("broken") << Failed;
    QTest::newRow("FIFO without writer") << QStringLiteral("fifo") << NotRegularFile;
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero") << NotRegularFile;
    QTest::newRow("link to /dev/urandom") << QStringLiteral("urandom") << NotRegularFile;
    QTest::newRow("folder") << QStringLiteral("folder") << NotRegularFile;
    QTest::newRow("link loop") << QStringLiteral("loop") << Failed;
    QTest::newRow("over-size sparse file") << QStringLiteral("huge") << TooLarge;
}

// The one reader: a regular file up to the limit is read whole, anything else is refused at once.
void TestHostileFiles::platformReader() {
    QFETCH(QString, kind);
    QFETCH(Platform::TReadFileStatus, status);
    constexpr qint64 limit = 1000;
    const QString spec = Dir->filePath(QStringLiteral("file"));
    if (kind == "regular" || kind == "limit" || kind == "over")
        QVERIFY(WriteContents(spec, QByteArray(kind == "regular" ? 10 : kind == "limit" ? limit : limit + 1, 'a')));
    else if (kind == "broken")
        QVERIFY(QFile::link(Dir->filePath(QStringLiteral("gone")), spec));
    else if (kind != "missing")
        QVERIFY(MakeSpecialFile(kind, spec, 1 << 30));
    QElapsedTimer clock;
    clock.start();
    const Platform::TReadFileResult result = Platform::ReadRegularFile(spec, limit);
    QVERIFY2(clock.elapsed() < 2000, "the reader waited");
    QCOMPARE(result.Status, status);
    QCOMPARE(result.Bytes.size(), status == Platform::TReadFileStatus::Read ? QFileInfo(spec).size() : 0);
    QCOMPARE(result.Error.isEmpty(), status == Platform::TReadFileStatus::Read);
    QCOMPARE(Platform::FileNameExists(spec), kind != "missing");
}

// A settings file that is no file of settings: the start takes the defaults and says so once, in the
// language of the locale, and the file is neither read without end nor written over at the close.
void TestHostileFiles::specialSettingsFile() {
    QFETCH(QString, kind);
    QString spec;
    fixture.Start(u',', German, [&] {
        spec = SettingsFileSpec();
        QVERIFY(MakeSpecialFile(kind, spec, 2 * MaxIniFileSize));
    });
    const QString before = Identity(spec);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QVERIFY2(fixture.Recorder.MessageBoxes[0].Text.startsWith(
                 MessageBoxTextIniFileCannotBeRead[German].arg(spec, QString()).section(u'(', 0, 0)),
             qPrintable(fixture.Recorder.MessageBoxes[0].Text));
    QCOMPARE(Coefficients.N, NMax);
    form().close();
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1); // nothing more at the close
    QCOMPARE(Identity(spec), before);
}

// A template beside the program that is no settings file is not copied, and the start goes on.
void TestHostileFiles::specialSettingsTemplate() {
    QFETCH(QString, kind);
    const QString exe = Dir->filePath(QStringLiteral("bin/prog"));
    QVERIFY(QDir().mkpath(Dir->filePath(QStringLiteral("bin"))));
    QVERIFY(MakeSpecialFile(kind, exe + ".ini", 2 * MaxIniFileSize));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Dir->filePath(QStringLiteral("config"))));
    const TIniFileLocation location = LocateIniFile(QString::fromLatin1(ManufacturerName), exe, true);
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(location.Spec, Dir->filePath(QStringLiteral("config/Brindlewick/prog/prog.ini")));
    QVERIFY(!location.BesideProgram);
    QVERIFY(!Platform::FileNameExists(location.Spec));
    QCOMPARE(QDir(Dir->filePath(QStringLiteral("config/Brindlewick/prog"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
}

// Picked in the open dialog: the error beep and the load message; the user's set stays.
void TestHostileFiles::specialCoefficientFileOpened() {
    QFETCH(QString, kind);
    fixture.Start();
    Click(form().SpeedButtonUserFunction);
    Coefficients.AUser[4] = 0.25;
    const QString spec = Dir->filePath(QStringLiteral("set.csv"));
    QVERIFY(MakeSpecialFile(kind, spec, 2 * MaxFourierCoefficientSetFileSize));
    Answer(spec);
    Click(form().SpeedButtonCoefficientFileOpen);
    QCOMPARE(fixture.Recorder.Beeps, QList<Platform::TBeepKind>{Platform::TBeepKind::Error});
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, "Fehler beim Laden der Koeffizientendatei\r\n" + spec);
    QCOMPARE(Coefficients.AUser[4], 0.25);
}

// The last coefficient file replaced by a special file before the start: refused with the message, and
// the start goes on with an empty user-defined set.
void TestHostileFiles::specialCoefficientFileAtStart() {
    QFETCH(QString, kind);
    const QString spec = Dir->filePath(QStringLiteral("last.csv"));
    QVERIFY(MakeSpecialFile(kind, spec, 2 * MaxFourierCoefficientSetFileSize));
    fixture.Start(u'.', English, [&spec] {
        TWindowFixture::WriteSettingsFile("[FourierCoefficients]\r\nFourierCoefficientSet=6\r\n"
                                          "[FourierCoefficientSetFile]\r\nFourierCoefficientSetFileSpec=" +
                                          spec.toUtf8() + "\r\n");
    });
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Error), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, "Fehler beim Laden der Koeffizientendatei\r\n" + spec);
    QVERIFY(!Coefficients.FourierCoefficientSetFileLoaded);
    QCOMPARE(Coefficients.ForeFactorUser, 1.0);
}

void TestHostileFiles::failedSaveSaysSo_data() {
    QTest::addColumn<QString>("save");
    QTest::addColumn<int>("place");
    QTest::addColumn<TLanguage>("language");
    for (const int place : {int(TMountedFolder::Full), int(TMountedFolder::ReadOnly)}) {
        const char *where = place == TMountedFolder::Full ? "full" : "read-only";
        for (const char *save : {"coefficients", "function values", "picture", "WAV", "analysis picture", "debug log"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(save, where))) << QString(save) << place << English;
        QTest::newRow(qPrintable(QStringLiteral("WAV, %1, German").arg(where))) << QStringLiteral("WAV") << place << German;
    }
}

// Every save into a full or a read-only file system: the error beep and a message in the program's
// language that names the file and the reason; nothing is left in the folder.
void TestHostileFiles::failedSaveSaysSo() {
    QFETCH(QString, save);
    QFETCH(int, place);
    QFETCH(TLanguage, language);
    TMountedFolder folder{TMountedFolder::TKind(place)};
    if (!folder.Why.isEmpty())
        QSKIP(qPrintable(folder.Why));
    const QStringList before = QDir(folder.Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
    fixture.Start(language == German ? u',' : u'.', language);
    const QString ext = save == "WAV"                                         ? QStringLiteral(".wav")
                        : save == "picture" || save == "analysis picture" ? QStringLiteral(".png")
                        : save == "debug log"                             ? QStringLiteral(".txt")
                                                                          : QStringLiteral(".csv");
    const QString spec = folder.Path() + QStringLiteral("/saved") + ext;
    Answer(spec);
    std::unique_ptr<TFormDebug> debug;
    if (save == "coefficients") {
        Click(form().SpeedButtonUserFunction);
        Click(form().SpeedButtonCoefficientFileSaveAs);
    } else if (save == "function values") {
        form().PopupMenuItemSaveFunctionValues->trigger();
    } else if (save == "picture") {
        form().PopupMenuItemSaveGraphic->trigger();
    } else if (save == "WAV") {
        Click(form().SpeedButtonSoundFileSaveAs);
    } else if (save == "analysis picture") {
        ShowFormAnalysis(&form());
        FormAnalysis->PictureSave(FormAnalysis->grab().toImage());
    } else {
        debug = std::make_unique<TFormDebug>(form().windowTitle());
        DebugWriteln(QStringLiteral("a line"));
        Click(debug->SpeedButtonSaveDebugLogFile);
    }
    QCOMPARE(fixture.Recorder.FileDialogs.size(), 1);
    QCOMPARE(fixture.Recorder.Beeps, QList<Platform::TBeepKind>{Platform::TBeepKind::Error});
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    const Platform::TMessageBoxRecord &box = fixture.Recorder.MessageBoxes[0];
    // The debug window speaks German only.
    const QString expected = save == "debug log"
                                 ? QStringLiteral("Die Debug-Log-Datei \"%1\" konnte nicht gespeichert werden:\n").arg(spec)
                                 : WithFirstMarker(MessageBoxTextFileCannotBeSaved[language], spec) + "\r\n(";
    QVERIFY2(box.Text.startsWith(expected), qPrintable(box.Text));
    QVERIFY2(box.Text.size() > expected.size() + 2, "no reason given");
    QCOMPARE(box.Caption, save == "debug log" ? QStringLiteral("Fehler") : MessageBoxCaptionError[language]);
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(QDir(folder.Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), before);
}

void TestHostileFiles::settingsFolderFallback_data() {
    QTest::addColumn<QString>("environment");
    QTest::newRow("neither HOME nor XDG_CONFIG_HOME") << QStringLiteral("none");
    QTest::newRow("XDG_CONFIG_HOME a file") << QStringLiteral("file");
    QTest::newRow("XDG_CONFIG_HOME a FIFO") << QStringLiteral("fifo");
}

// Without a per-user folder the settings go beside the program, as ever; the start says once where.
void TestHostileFiles::settingsFolderFallback() {
    QFETCH(QString, environment);
    const QByteArray home = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&home] { qputenv("HOME", home); });
    const QString besideProgram = SplitFileSpec(QCoreApplication::applicationFilePath()).Path +
                                  SplitFileSpec(QCoreApplication::applicationFilePath()).Name + ".ini";
    QVERIFY2(!QFileInfo::exists(besideProgram), "a settings file beside the test is in the way");
    const auto removeIt = qScopeGuard([&besideProgram] { QFile::remove(besideProgram); });
    fixture.Start(u'.', English, [&] {
        // The system's folder, from the environment set here, not the fixture's.
        Platform::SetUserAppDataFolderForTesting(std::nullopt);
        qunsetenv("HOME");
        if (environment == "none") {
            qunsetenv("XDG_CONFIG_HOME");
        } else {
            const QString config = Dir->filePath(QStringLiteral("config"));
            QVERIFY(environment == "file" ? WriteContents(config, "no folder") : MakeSpecialFile("fifo", config, 0));
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        }
    });
    QCOMPARE(Files.IniFileSpec, besideProgram);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, MessageBoxTextIniFileBesideProgram[English].arg(besideProgram));
    QCOMPARE(fixture.Recorder.Beeps.size(), 0);
    form().close();
    QVERIFY(QFileInfo(besideProgram).isFile());
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
}

// A settings folder on a read-only file system: the start says once that nothing can be kept, the
// settings found there are used, and the close adds nothing.
void TestHostileFiles::settingsFolderReadOnly() {
    TMountedFolder folder{TMountedFolder::ReadOnly};
    if (!folder.Why.isEmpty())
        QSKIP(qPrintable(folder.Why));
    // The settings folder is the mount itself, with a settings file bound into it before it was made
    // read-only: <settings folder>/Brindlewick/<program>.
    const QString config = Dir->filePath(QStringLiteral("config"));
    const QString programFolder = config + "/Brindlewick/" + SplitFileSpec(QCoreApplication::applicationFilePath()).Name;
    QVERIFY(QDir().mkpath(programFolder));
    QVERIFY(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), folder.Path(), programFolder}) == 0);
    const auto unmount = qScopeGuard(
        [&programFolder] { QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), programFolder}); });
    fixture.Start(u'.', English, [&config] { Platform::SetUserAppDataFolderForTesting(config); });
    QCOMPARE(SplitFileSpec(Files.IniFileSpec).Path, programFolder + "/");
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, MessageBoxTextIniFileCannotBeKept[English].arg(Files.IniFileSpec));
    form().close();
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QVERIFY(!QFileInfo::exists(Files.IniFileSpec));
}

// The temporary copies a killed save left: removed before the next save into their folder when they
// are the program's own and older than this run; anything else stays.
void TestHostileFiles::staleTemporaryFilesRemoved() {
    fixture.Start();
    const QString folder = Dir->path();
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    auto plant = [&folder](const QString &name, const QDateTime &time) {
        const QString spec = folder + "/" + name;
        QVERIFY(WriteContents(spec, "half a file"));
        const utimbuf times{time.toSecsSinceEpoch(), time.toSecsSinceEpoch()};
        QCOMPARE(::utime(QFile::encodeName(spec).constData(), &times), 0);
    };
    const QStringList stale = {"set.csv.Ab12Cd", "tone.WAV.q9Z0aa", "graph.png.ZZZZZZ", "log.txt.abcdef"};
    for (const QString &name : stale)
        plant(name, old);
    const QStringList kept = {"fresh.csv.Ab12Cd", "notes.doc.Ab12Cd", "set.csv.Ab12C", "set.csv.Ab12Cde",
                              "set.csv.Ab-2Cd", "set.csv"};
    plant(kept[0], QDateTime::currentDateTime().addSecs(60)); // written during this run
    for (const QString &name : kept.mid(1))
        plant(name, old);
    QVERIFY(QDir(folder).mkdir("folder.csv.Ab12Cd"));
    QVERIFY(QFile::link(folder + "/set.csv", folder + "/link.csv.Ab12Cd"));
    QStringList others;
    if (::geteuid() == 0) {
        plant("someone.csv.Ab12Cd", old);
        QCOMPARE(::chown(QFile::encodeName(folder + "/someone.csv.Ab12Cd").constData(), 65534, 65534), 0);
        others << "someone.csv.Ab12Cd";
    }

    Answer(folder + "/values.csv");
    form().PopupMenuItemSaveFunctionValues->trigger();
    QCOMPARE(fixture.Recorder.Beeps.size(), 0);
    QStringList expected = kept + others + QStringList{"folder.csv.Ab12Cd", "link.csv.Ab12Cd", "values.csv"};
    expected.sort();
    QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name), expected);

    // The settings file's folder likewise, when the settings are written.
    const QString iniFolder = SplitFileSpec(Files.IniFileSpec).Path;
    const QString staleIni = QFileInfo(Files.IniFileSpec).fileName() + ".x1Y2z3";
    {
        const QString spec = iniFolder + staleIni;
        QVERIFY(WriteContents(spec, "half"));
        const utimbuf times{old.toSecsSinceEpoch(), old.toSecsSinceEpoch()};
        QCOMPARE(::utime(QFile::encodeName(spec).constData(), &times), 0);
    }
    form().close();
    QVERIFY(!QFileInfo::exists(iniFolder + staleIni));
    QVERIFY(QFileInfo(Files.IniFileSpec).isFile());
}

QTEST_MAIN(TestHostileFiles)
#include "test_hostilefiles.moc"
