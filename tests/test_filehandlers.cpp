// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the file commands from the real window: the coefficient file's open and save
// buttons, the graph menu's two save items, loading the last coefficient file at start-up, and
// unusual paths (blanks, quotes, non-ASCII letters, a read-only or missing folder, a folder named like
// the file). Dialog answers are scripted through the platform layer's recorder.
#include "windowsupport.h"

#include "unitmain/window/coefficientgrid.h"
#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/texts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>

#include <memory>
#include <optional>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <csignal>
#include <unistd.h>

using WindowSupport::TWindowFixture;

namespace {

// The fixtures folder comes in as a string macro from the build and is joined to the subfolder at
// compile time. The closing slash lets a bare file name be appended.
const QString FixtureDir = QStringLiteral(SINUFLEX_FIXTURES "/coefficientfiles/");

// A file that cannot be opened gives an empty array, the same as an empty file, so a comparison
// with expected bytes fails for a missing file too.
QByteArray Contents(const QString &spec) {
    QFile file(spec);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held, since opening with WriteOnly truncates it. False means that the
// file did not open or took fewer bytes than given.
bool WriteContents(const QString &spec, const QByteArray &bytes) {
    QFile file(spec);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The superuser may write into any folder. While this lives, the file system judges this thread's
// file accesses as an ordinary user's and group's ("nobody", "nogroup"), so read-only folders and files
// stay read-only.
class TOrdinaryFileAccess {
public:
    // Leaving file system user 0 also takes away the superuser's power to pass over permission
    // bits. The effective user stays 0, which is what lets the destructor change back.
    TOrdinaryFileAccess() {
        // A user who is not the superuser is already bound by permissions, so nothing is changed
        // and FChanged stays false.
        if (geteuid() != 0)
            return;
        setfsgid(65534);
        setfsuid(65534);
        FChanged = true;
    }
    // Goes back to user and group 0, the identity the constructor started from. Permissions
    // changed or folders removed after this are judged with the superuser's rights again.
    ~TOrdinaryFileAccess() {
        if (!FChanged)
            return;
        setfsuid(0);
        setfsgid(0);
    }

private:
    // Set once the identity was really switched. Without it the destructor would try to make an
    // ordinary user's accesses those of user 0.
    bool FChanged = false;
};

// While this lives, no file may grow beyond 256 bytes: a write beyond fails as on a full disk.
class TFileSizeLimit {
public:
    TFileSizeLimit() {
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write return an error that the program can report.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FOld);
        // Starts from the old limits so that the hard limit keeps its value. With just the soft
        // limit lowered, a process without privileges may raise it again in the destructor.
        rlimit limit = FOld;
        // Small enough that a coefficient or value file of about a thousand lines breaks it, while
        // the 21 bytes hostilePaths puts into the old files would fit.
        limit.rlim_cur = 256;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &FOld); }

private:
    // The limits found at construction, written back by the destructor.
    rlimit FOld{};
};

// True when a file can be created in the folder under the current file access.
bool FolderIsWritable(const QString &folder) {
    // Tries a real file instead of reading permission bits, because the superuser's rights would
    // not show in those. The probe is deleted again, so the folder's content stays as it was.
    QFile probe(folder + QStringLiteral("/.probe"));
    const bool writable = probe.open(QIODevice::WriteOnly);
    if (writable)
        probe.remove();
    return writable;
}

// The header and the row of index 0 as semicolon_header.csv holds them, without line ends. Row 0
// carries the fore factor, here 2.0, in the b column, next to a[0] = 0.5.
const QList<QByteArray> HandSetFirstLines{
    "\"  i\";\"       a[i]\";\"       b[i]\"",
    "\"   0\";\"    0.5000000000\";\"    2.0000000000\"",
};

} // namespace

// Each test starts the window, queues dialog answers, clicks or triggers a command, and then
// checks the recorder's beeps, boxes and dialog requests together with the program's global state
// (Coefficients, Files, Settings, GraphBitmap). Answers must be queued before the command that
// opens the dialog.
class TestFileHandlers : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row, so no row sees files left by another.
    void init() { Dir = std::make_unique<QTemporaryDir>(); }
    // Runs after failed and skipped tests too. The window is stopped first, while its files still
    // exist, and then the folder is deleted.
    void cleanup() {
        fixture.Stop();
        Dir.reset();
    }

    void saveAndLoadFromTheWindow();
    void openDialogOffersItsLastFile();
    // Qt Test does not run slots ending in _data as tests. It calls them to fill the table for the
    // slot of the same name without the ending.
    void openRefusals_data();
    void openRefusals();
    void openUnreadableFile();
    void refusedFileKeepsTheSetAndItsFile();
    void filesLoadWhateverTheHeaderSetting();
    void saveTakesWhatIsBeingTyped_data();
    void saveTakesWhatIsBeingTyped();
    void saveRefusals_data();
    void saveRefusals();
    void loadsLastFileAtStartWhileAPresetIsShown();
    void startWithoutOrWithBadLastFile_data();
    void startWithoutOrWithBadLastFile();
    void exportsValuesFromTheMenu_data();
    void exportsValuesFromTheMenu();
    void exportsGraphicFromTheMenu_data();
    void exportsGraphicFromTheMenu();
    void hostilePaths_data();
    void hostilePaths();

private:
    // Follows the fixture's pointer at each call instead of keeping a reference, so it can be used
    // again after a Restart. The fixture must have been started first.
    TFormMain &form() { return *fixture.FormMain; }
    // Starts and makes the user-defined set current, as its button does.
    void StartWithUserSet(QChar decimalSeparator = u'.', TLanguage language = English);
    // Appends one answer for the next file dialog. A dialog that finds no answer left counts as
    // cancelled, which some tests use by clicking once more without calling this.
    void Answer(const QString &spec, int filterIndex = 1) {
        fixture.Recorder.FileDialogAnswers << Platform::TFileDialogAnswer{spec, filterIndex};
    }
    // Sends real mouse events to the button, so a disabled button does not react and the focus
    // moves, or stays, as it would for a user.
    void Click(QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The last file dialog, checked to be the one expected.
    Platform::TFileDialogRequest LastDialog(bool save) {
        // With no dialog recorded, or one of the other direction, an empty request comes back, so
        // a check against an expected title or name fails instead of reading the wrong dialog.
        const auto &dialogs = fixture.Recorder.FileDialogs;
        if (dialogs.isEmpty() || dialogs.last().Save != save)
            return {};
        return dialogs.last().Request;
    }
    // Some tests fetch a data column that is also called fixture. The local name hides this member
    // there, hence this->fixture in those tests.
    TWindowFixture fixture;
    // A pointer, so that init can make a new folder for each row and cleanup can delete it at a
    // fixed moment.
    std::unique_ptr<QTemporaryDir> Dir;
};

void TestFileHandlers::StartWithUserSet(QChar decimalSeparator, TLanguage language) {
    fixture.Start(decimalSeparator, language);
    Click(form().SpeedButtonUserFunction);
    // The open button is disabled while a preset is shown, so this proves that the click made the
    // user-defined set current. A failed QVERIFY returns from this helper alone; the test is
    // marked as failed but its own body goes on.
    QVERIFY(form().SpeedButtonCoefficientFileOpen->isEnabled());
}

// The whole road: open the fixture through the button, see it in the grid, the fore-factor field,
// the title and the graph, save it again under another name and get the same bytes.
void TestFileHandlers::saveAndLoadFromTheWindow() {
    StartWithUserSet();
    // The test opens a copy under a name with a blank, so the title must show that name and the
    // fixture file itself is not touched.
    const QString loaded = Dir->filePath(QStringLiteral("hand set.csv"));
    QVERIFY(QFile::copy(FixtureDir + "semicolon_header.csv", loaded));
    const QImage before = GraphBitmap;

    Answer(loaded, 2);
    Click(form().SpeedButtonCoefficientFileOpen);
    Platform::TFileDialogRequest request = LastDialog(false);
    QCOMPARE(request.Title, QString("Load Fourier coefficients from CSV file"));
    QCOMPARE(request.Filter, QString("CSV files (*.csv)|*.csv|all file types (*.*)|*.*"));
    QCOMPARE(request.DefaultExt, QString(".csv"));
    QCOMPARE(fixture.Beeps(), 0);
    // The filter chosen in the dialog is remembered; the save dialog further down must offer 2
    // again.
    QCOMPARE(Files.FourierCoefficientSetFile.FilterIndex, 2);
    // The location is split up: the folder keeps its closing slash and the name loses its
    // extension.
    QCOMPARE(Files.FourierCoefficientSetFile.Path, Dir->path() + "/");
    QCOMPARE(Files.FourierCoefficientSetFile.Name, QString("hand set"));
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - hand set.csv"));
    QCOMPARE(form().EditForeFactor->text(), QString("    2.0000000000"));
    QCOMPARE(form().StringGridCoefficients->Cells(1, 2), QString("    1.0000000000"));
    QCOMPARE(form().StringGridCoefficients->Cells(2, 2), QString("   -0.2500000000"));
    // 123.456 at index 500 is the fixture's mark far down the file. Finding it shows that the
    // loading went well past the rows visible at the top, and later tests use it to recognise this
    // set.
    QCOMPARE(Coefficients.A[500], 123.456);
    QCOMPARE(Coefficients.ForeFactor, 2.0);
    QVERIFY(GraphBitmap != before);

    const QString saved = Dir->filePath(QStringLiteral("saved.csv"));
    Answer(saved, 2);
    Click(form().SpeedButtonCoefficientFileSaveAs);
    request = LastDialog(true);
    QCOMPARE(request.Title, QString("Save Fourier coefficients to CSV file"));
    // The save dialog starts from the location the open command stored: its folder, its full file
    // name and its filter.
    QCOMPARE(request.InitialDir, Dir->path() + "/");
    QCOMPARE(request.FileName, loaded);
    QCOMPARE(request.FilterIndex, 2);
    QCOMPARE(request.DefaultExt, QString(".csv"));
    QCOMPARE(fixture.Beeps(), 0);
    // Equal bytes mean that header, separators, number of decimals and line ends all survive
    // loading and saving.
    QCOMPARE(Contents(saved), Contents(loaded));
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - saved.csv"));
    QVERIFY(Coefficients.FourierCoefficientSetFileLoaded);
}

// The open dialog has no name preset at first, then offers the file it returned last.
void TestFileHandlers::openDialogOffersItsLastFile() {
    StartWithUserSet();
    const QString spec = Dir->filePath(QStringLiteral("a.csv"));
    QVERIFY(QFile::copy(FixtureDir + "semicolon_header.csv", spec));
    // One answer serves two clicks: the first dialog takes it, and the second finds none and is
    // cancelled.
    Answer(spec);
    Click(form().SpeedButtonCoefficientFileOpen);
    QVERIFY(LastDialog(false).FileName.isEmpty());
    Click(form().SpeedButtonCoefficientFileOpen); // cancelled: nothing changes
    QCOMPARE(LastDialog(false).FileName, spec);
    QCOMPARE(Files.FourierCoefficientSetFile.Spec, spec);
    QCOMPARE(fixture.Beeps(), 0);
}

// A message with %1 stands for a file refused because of its content; the test puts the full path
// in its place. An empty message means that no box may appear.
void TestFileHandlers::openRefusals_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("fixture"); // copied to fileName when given
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<int>("errorBeeps");
    QTest::addColumn<int>("defaultBeeps");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("caption");
    QTest::newRow("wrong extension, English") << "set.txt" << "semicolon_header.csv" << English << 1 << 0
                                              << "Fourier coefficient set files of the type .txt cannot be loaded."
                                              << "Error";
    QTest::newRow("wrong extension, German")
        << "set.txt" << "semicolon_header.csv" << German << 1 << 0
        << "Fourier-Koeffizienten-Satz-Dateien des Typs .txt können nicht geladen werden." << "Fehler";
    // The upper-case extension is turned down with the plain beep and no message, unlike .txt,
    // which gives the error beep and a box.
    QTest::newRow("upper-case extension") << "set.CSV" << "semicolon_header.csv" << English << 0 << 1 << "" << "";
    // A missing file is passed over without beep or box, though its location is still taken.
    QTest::newRow("missing file") << "gone.csv" << "" << English << 0 << 0 << "" << "";
    // Text and caption are expected in German here although the window is in English. The next row
    // expects the same text with the window in German.
    QTest::newRow("empty file, English") << "empty.csv" << "empty.csv" << English << 1 << 0
                                         << "Fehler beim Laden der Koeffizientendatei\r\n%1" << "Fehler";
    QTest::newRow("blank line, German") << "blank.csv" << "blank_line.csv" << German << 1 << 0
                                        << "Fehler beim Laden der Koeffizientendatei\r\n%1" << "Fehler";
}

// Refused types keep the chosen file's location; no refusal touches the user-defined set. A refused
// content leaves the location naming the file the set came from.
void TestFileHandlers::openRefusals() {
    QFETCH(QString, fileName);
    QFETCH(QString, fixture);
    QFETCH(TLanguage, language);
    QFETCH(int, errorBeeps);
    QFETCH(int, defaultBeeps);
    QFETCH(QString, message);
    QFETCH(QString, caption);
    StartWithUserSet(u'.', language);
    // A mark in the user's set and in the set in use. If a refused file were loaded after all, the
    // check of AUser[4] at the end would show it.
    Coefficients.AUser[4] = Coefficients.A[4] = 0.25;
    const QString spec = Dir->filePath(fileName);
    if (!fixture.isEmpty())
        QVERIFY(QFile::copy(FixtureDir + fixture, spec));

    const TFileLocation before = Files.FourierCoefficientSetFile;
    Answer(spec, 2);
    Click(form().SpeedButtonCoefficientFileOpen);
    // Tells the two kinds of refusal apart. For set.txt the message has no %1, so the location
    // must name set.txt; for empty.csv it has one, so the location must be what it was before the
    // click.
    const bool refusedContent = message.contains("%1");
    QCOMPARE(Files.FourierCoefficientSetFile.Spec, refusedContent ? before.Spec : spec);
    QCOMPARE(Files.FourierCoefficientSetFile.Path, refusedContent ? before.Path : Dir->path() + "/");
    // The filter index is taken from the dialog even where the file name is not.
    QCOMPARE(Files.FourierCoefficientSetFile.FilterIndex, 2);
    QCOMPARE(this->fixture.Recorder.BeepCount(Platform::TBeepKind::Error), errorBeeps);
    QCOMPARE(this->fixture.Recorder.BeepCount(Platform::TBeepKind::Default), defaultBeeps);
    const auto &boxes = this->fixture.Recorder.MessageBoxes;
    if (message.isEmpty()) {
        QVERIFY(boxes.isEmpty());
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].Text, refusedContent ? message.arg(spec) : message);
        QCOMPARE(boxes[0].Caption, caption);
        QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    }
    QCOMPARE(Coefficients.AUser[4], 0.25);
    // The bare program name: no file counts as the source of the set.
    QCOMPARE(form().windowTitle(), QString(" Sinuflex"));
}

void TestFileHandlers::openUnreadableFile() {
    StartWithUserSet();
    Coefficients.AUser[4] = 0.25;
    const QString spec = Dir->filePath(QStringLiteral("locked.csv"));
    QVERIFY(QFile::copy(FixtureDir + "semicolon_header.csv", spec));
    // QTemporaryDir makes its folder for the owner alone. Others need to read and enter it, or the
    // folder and not the file would be what stops the access below.
    QVERIFY(QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther));
    // No permission for anyone. This must come before the switch of identity, because the ordinary
    // user does not own the file and could not change it.
    QVERIFY(QFile::setPermissions(spec, QFileDevice::Permissions()));
    TOrdinaryFileAccess access;
    // Where the file opens in spite of its permissions, the refusal cannot be brought about, so
    // the test is skipped rather than failed.
    if (QFile(spec).open(QIODevice::ReadOnly))
        QSKIP("This user may read unreadable files, and the file access cannot be limited here.");
    Answer(spec);
    Click(form().SpeedButtonCoefficientFileOpen);
    // Compares the whole list, so a second beep or one of another kind would fail as well.
    QCOMPARE(fixture.Recorder.Beeps, QList<Platform::TBeepKind>{Platform::TBeepKind::Error});
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, "Fehler beim Laden der Koeffizientendatei\r\n" + spec);
    QCOMPARE(Coefficients.AUser[4], 0.25);
}

// A file picked by mistake costs nothing: the set with what was typed since, its name in the title,
// and the file the next start loads all stay; the open dialog offers the refused file again.
void TestFileHandlers::refusedFileKeepsTheSetAndItsFile() {
    StartWithUserSet();
    const QString kept = Dir->filePath(QStringLiteral("kept.csv"));
    QVERIFY(QFile::copy(FixtureDir + "semicolon_header.csv", kept));
    Answer(kept);
    Click(form().SpeedButtonCoefficientFileOpen);
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - kept.csv"));
    form().EditForeFactor->setFocus();
    form().EditForeFactor->selectAll();
    // All text is selected, so the 3 replaces the 2.0000000000 from the file, and Enter puts it
    // into the set. It differs from the value in kept.csv, so a reload of that file would be
    // noticed.
    QTest::keyClicks(form().EditForeFactor, "3");
    QTest::keyClick(form().EditForeFactor, Qt::Key_Return);
    QCOMPARE(Coefficients.ForeFactorUser, 3.0);

    // The function values of the graph are no coefficient file.
    const QString values = Dir->filePath(QStringLiteral("values.csv"));
    Answer(values);
    form().PopupMenuItemSaveFunctionValues->trigger();
    // A deep copy, so drawing into GraphBitmap later cannot change the picture compared against.
    const QImage graph = GraphBitmap.copy();
    // The extension is right this time, so it is the content that has to be refused.
    Answer(values);
    Click(form().SpeedButtonCoefficientFileOpen);
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Error), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, "Fehler beim Laden der Koeffizientendatei\r\n" + values);
    QCOMPARE(Coefficients.ForeFactor, 3.0);
    QCOMPARE(Coefficients.A[500], 123.456);
    QCOMPARE(form().EditForeFactor->text(), QString("    3.0000000000"));
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - kept.csv"));
    // The location goes back to kept.csv although the dialog returned values.csv. The next dialog
    // still presets the refused file, so the two are remembered apart.
    QCOMPARE(Files.FourierCoefficientSetFile.Spec, kept);
    QVERIFY(GraphBitmap == graph);
    Click(form().SpeedButtonCoefficientFileOpen); // cancelled
    QCOMPARE(LastDialog(false).FileName, values);

    // A change of language names the set after its file still.
    form().ChangeLanguage(German);
    Language = German;
    // Going to a preset and back makes the window build the title of the user-defined set again,
    // now in German.
    Click(form().SpeedButtonSquareWave);
    Click(form().SpeedButtonUserFunction);
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - kept.csv"));

    fixture.Restart();
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Error), 0);
    // The mark from kept.csv shows which file the new start loaded.
    QCOMPARE(Coefficients.AUser[500], 123.456);
    QVERIFY(Coefficients.FourierCoefficientSetFileLoaded);
}

// The header setting decides what is written; files saved with it on or off load either way.
void TestFileHandlers::filesLoadWhateverTheHeaderSetting() {
    StartWithUserSet();
    // 0.875 is exact in binary and in ten decimals, so it comes back from the file without
    // rounding and can be compared directly.
    Coefficients.AUser[7] = Coefficients.A[7] = 0.875;
    // The second round goes on in the window that the first round's Restart made, with the set
    // loaded from the first file.
    for (const bool written : {true, false}) {
        const QString spec = Dir->filePath(written ? QStringLiteral("with header.csv") : QStringLiteral("without.csv"));
        Settings.CsvFilesContainHeaderLineFlag = written;
        Answer(spec);
        Click(form().SpeedButtonCoefficientFileSaveAs);
        // One line for each of the 1000 indices, plus the header when it is switched on.
        QCOMPARE(Contents(spec).count('\n'), written ? 1001 : 1000);

        // The setting turned the other way, as the settings dialog keeps it, and a new start.
        Settings.CsvFilesContainHeaderLineFlag = !written;
        // Cleared in memory, so the 0.875 checked after the restart can have come from nothing but
        // the file.
        Coefficients.AUser[7] = 0;
        fixture.Restart();
        QCOMPARE(Settings.CsvFilesContainHeaderLineFlag, !written);
        QCOMPARE(fixture.Beeps(), 0);
        QVERIFY(fixture.Recorder.MessageBoxes.isEmpty());
        QVERIFY(Coefficients.FourierCoefficientSetFileLoaded);
        QCOMPARE(Coefficients.AUser[7], 0.875);
        QCOMPARE(form().windowTitle(), " Sinuflex - " + QFileInfo(spec).fileName());
    }
}

// Each row names a field, the keys typed into it, the line the file must then hold, and the value
// the series must then use. An invalid entry beeps once and leaves the old value.
void TestFileHandlers::saveTakesWhatIsBeingTyped_data() {
    QTest::addColumn<QString>("field"); // "a3", "b2" or "c"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QChar>("decimalSeparator");
    QTest::addColumn<QByteArray>("line"); // the data line of the file that holds the field
    QTest::addColumn<int>("defaultBeeps");
    QTest::addColumn<double>("inUse"); // the value the series then uses
    QTest::newRow("a[3]") << "a3" << "0.5" << QChar(u'.') << QByteArray("\"   3\";\"    0.5000000000\";\"    0.0000000000\"")
                          << 0 << 0.5;
    // With a decimal comma, -1,25 is read as -1.25 and written as -1,2500000000; the semicolon
    // between the columns keeps the line unambiguous.
    QTest::newRow("b[2], decimal comma") << "b2" << "-1,25" << QChar(u',')
                                         << QByteArray("\"   2\";\"    0,0000000000\";\"   -1,2500000000\"") << 0
                                         << -1.25;
    // The fore factor has no line of its own: it stands in the b column of row 0.
    QTest::newRow("fore factor") << "c" << "2.5" << QChar(u'.')
                                 << QByteArray("\"   0\";\"    0.0000000000\";\"    2.5000000000\"") << 0 << 2.5;
    // As on leaving the cell: a beep, and the value in use is written.
    QTest::newRow("a[3] invalid") << "a3" << "-" << QChar(u'.')
                                  << QByteArray("\"   3\";\"    0.0000000000\";\"    0.0000000000\"") << 1 << 0.0;
    // As on Enter: a beep, and the fore factor in use comes back.
    QTest::newRow("fore factor empty") << "c" << "" << QChar(u'.')
                                       << QByteArray("\"   0\";\"    0.0000000000\";\"    1.0000000000\"") << 1 << 1.0;
}

// The save button takes no focus: what is still being typed, without Enter, goes into the set first,
// so the file and the graph hold what the window shows.
void TestFileHandlers::saveTakesWhatIsBeingTyped() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QChar, decimalSeparator);
    QFETCH(QByteArray, line);
    QFETCH(int, defaultBeeps);
    QFETCH(double, inUse);
    StartWithUserSet(decimalSeparator);
    // Brings a[3] and b[2] within the harmonics drawn, so that a change in them can show in the
    // graph at the end.
    form().SpinEditMaxHarmonic->setValue(5);
    TStringGridCoefficients *grid = form().StringGridCoefficients;
    if (field == "c") {
        form().EditForeFactor->setFocus();
        form().EditForeFactor->clear();
        QTest::keyClicks(form().EditForeFactor, typed);
    } else {
        // The model's row is the index and its columns 0 and 1 are a and b: "b2" gives row 2,
        // column 1, and "a3" gives row 3, column 0.
        const QModelIndex index = grid->model()->index(field.mid(1).toInt(), field[0] == u'a' ? 0 : 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        // The keys go to the cell's editor, with no Enter after them, so the text is still pending
        // when the save button is clicked.
        QTest::keyClicks(grid->Editor(), typed);
    }
    // Taken after the typing and before the save, so any difference found later comes from the
    // save command taking over the entry.
    const QImage graph = GraphBitmap.copy();

    const QString spec = Dir->filePath(QStringLiteral("typed.csv"));
    Answer(spec);
    Click(form().SpeedButtonCoefficientFileSaveAs);
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Default), defaultBeeps);
    const QList<QByteArray> lines = Contents(spec).split('\n');
    const int row = field == "c" ? 0 : field.mid(1).toInt();
    QCOMPARE(lines.value(1 + row).trimmed(), line);
    const auto &c = Coefficients;
    QCOMPARE(field == "c" ? c.ForeFactor : field[0] == u'a' ? c.A[row] : c.B[row], inUse);
    // A graph change is expected just for an accepted coefficient; an invalid entry puts the old
    // value back.
    if (field != "c" && defaultBeeps == 0)
        QVERIFY(GraphBitmap != graph);
}

void TestFileHandlers::saveRefusals_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<int>("errorBeeps");
    QTest::addColumn<int>("defaultBeeps");
    QTest::addColumn<QString>("message");
    QTest::newRow("wrong extension, English") << "set.txt" << English << 1 << 0
                                              << "Fourier coefficient set files of the type .txt cannot be saved.";
    // The two blanks in the message are right: the empty extension is inserted between them.
    QTest::newRow("no extension, German")
        << "set" << German << 1 << 0 << "Fourier-Koeffizienten-Satz-Dateien des Typs  können nicht gespeichert werden.";
    QTest::newRow("upper-case extension") << "set.CSV" << English << 0 << 1 << "";
}

void TestFileHandlers::saveRefusals() {
    QFETCH(QString, fileName);
    QFETCH(TLanguage, language);
    QFETCH(int, errorBeeps);
    QFETCH(int, defaultBeeps);
    QFETCH(QString, message);
    StartWithUserSet(u'.', language);
    const QString spec = Dir->filePath(fileName);
    Answer(spec);
    Click(form().SpeedButtonCoefficientFileSaveAs);
    // A refused type still leaves its path as the stored location, as it does when opening.
    QCOMPARE(Files.FourierCoefficientSetFile.Spec, spec);
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Error), errorBeeps);
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Default), defaultBeeps);
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, message);
    QVERIFY(!QFileInfo::exists(spec));
    // With the save refused, the set does not count as held in a file.
    QVERIFY(!Coefficients.FourierCoefficientSetFileLoaded);
}

// The last file, as the settings file names it, is loaded at start while a preset is shown.
void TestFileHandlers::loadsLastFileAtStartWhileAPresetIsShown() {
    const QString spec = Dir->filePath(QStringLiteral("Sätze \"alt\".csv"));
    QVERIFY(QFile::copy(FixtureDir + "semicolon_header.csv", spec));
    // The function passed to Start writes the settings file early enough for the window to read
    // it. The folder entry names another place on purpose, to show that the folder is taken from
    // the full file name.
    fixture.Start(u'.', English, [&spec] {
        TWindowFixture::WriteSettingsFile("[FourierCoefficientSetFile]\r\nFourierCoefficientSetFilePath=/elsewhere/\r\n"
                                          "FourierCoefficientSetFileSpec=" + spec.toUtf8() + "\r\n");
    });
    QCOMPARE(fixture.Beeps(), 0);
    // The folder is the loaded file's folder again.
    QCOMPARE(Files.FourierCoefficientSetFile.Path, Dir->path() + "/");
    QVERIFY(form().SpeedButtonSquareWave->isChecked());
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - Square Wave"));
    // The third harmonic of a square wave is 1/3, so the series in use is the preset's, while
    // AUser beside it already holds the file's values.
    QCOMPARE(Coefficients.B[3], 1.0 / 3);
    QCOMPARE(Coefficients.AUser[500], 123.456);
    QVERIFY(!form().SpeedButtonCoefficientFileOpen->isEnabled());

    // Making the user-defined set current copies the values loaded at start into the series in use
    // and puts the file's name into the title.
    Click(form().SpeedButtonUserFunction);
    QCOMPARE(form().windowTitle(), QString(" Sinuflex - Sätze \"alt\".csv"));
    QCOMPARE(Coefficients.A[500], 123.456);
    QCOMPARE(form().EditForeFactor->text(), QString("    2.0000000000"));
}

// The fixture column holds a file to copy, the word folder for a directory named last.csv, or
// nothing for a missing file. That last case must stay silent.
void TestFileHandlers::startWithoutOrWithBadLastFile_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("errorBeeps");
    QTest::newRow("no file") << "" << 0;
    // Anything under the name that is no coefficient file is refused with the message.
    QTest::newRow("a folder of that name") << "folder" << 1;
    QTest::newRow("a file that is no coefficient file") << "blank_line.csv" << 1;
}

void TestFileHandlers::startWithoutOrWithBadLastFile() {
    QFETCH(QString, fixture);
    const QString spec = Dir->filePath(QStringLiteral("last.csv"));
    if (fixture == "folder")
        QVERIFY(QDir(Dir->path()).mkdir(QStringLiteral("last.csv")));
    else if (!fixture.isEmpty())
        QVERIFY(QFile::copy(FixtureDir + fixture, spec));
    this->fixture.Start(u'.', English, [&spec] {
        TWindowFixture::WriteSettingsFile("[FourierCoefficientSetFile]\r\nFourierCoefficientSetFileSpec=" +
                                          spec.toUtf8() + "\r\n");
        // A stray value left in the set before the window starts. It must be 0 afterwards, which
        // shows that the start resets the set even when loading fails.
        Coefficients.AUser[1] = 5;
    });
    QFETCH(int, errorBeeps);
    QCOMPARE(this->fixture.Recorder.BeepCount(Platform::TBeepKind::Error), errorBeeps);
    // One message box for each error beep, so the row without a file expects none.
    QCOMPARE(this->fixture.Recorder.MessageBoxes.size(), errorBeeps);
    QCOMPARE(form().windowTitle(), QString(" Sinuflex"));
    QCOMPARE(Coefficients.AUser[1], 0.0);
    QCOMPARE(Coefficients.ForeFactorUser, 1.0);
    QVERIFY(!Coefficients.FourierCoefficientSetFileLoaded);
}

void TestFileHandlers::exportsValuesFromTheMenu_data() {
    QTest::addColumn<QChar>("decimalSeparator");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("lastLine");
    // The last point is x = 2π, written as 6.28318531E+000, where the cosine is 1. Nine
    // significant digits and a three-digit exponent are expected.
    QTest::newRow("English") << QChar(u'.') << "values.csv" << QByteArray("6.28318531E+000;1.00000000E+000\r\n");
    // An upper-case extension is accepted for function values, while the coefficient file commands
    // turn it down.
    QTest::newRow("German, upper-case extension") << QChar(u',') << "Werte.CSV"
                                                  << QByteArray("6,28318531E+000;1,00000000E+000\r\n");
}

void TestFileHandlers::exportsValuesFromTheMenu() {
    QFETCH(QChar, decimalSeparator);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, lastLine);
    fixture.Start(decimalSeparator);
    Click(form().SpeedButtonCosine); // s(x) = cos x
    const QString spec = Dir->filePath(fileName);
    Answer(spec, 1);
    form().PopupMenuItemSaveFunctionValues->trigger();
    const Platform::TFileDialogRequest request = LastDialog(true);
    QCOMPARE(request.Title, QString("Save function values to CSV file"));
    QCOMPARE(request.Filter, DialogFilterCsvFile[English]);
    QCOMPARE(request.DefaultExt, QString(".csv"));
    QCOMPARE(fixture.Beeps(), 0);
    const QByteArray bytes = Contents(spec);
    QVERIFY(bytes.startsWith("x[i];y[i]\r\n"));
    // One header line and 1001 points.
    QCOMPARE(bytes.count('\n'), 1002);
    QVERIFY(bytes.endsWith(lastLine));
    QCOMPARE(Files.DataFile.Spec, spec);

    // A refused extension: the data file's message, nothing written.
    Answer(Dir->filePath(QStringLiteral("values.txt")));
    form().PopupMenuItemSaveFunctionValues->trigger();
    // The dialog presets the file saved before, not an empty name.
    QCOMPARE(LastDialog(true).FileName, spec);
    QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Error), 1);
    QCOMPARE(fixture.Recorder.MessageBoxes.last().Text, QString("Data files of the type .txt cannot be saved."));
    QVERIFY(!QFileInfo::exists(Dir->filePath(QStringLiteral("values.txt"))));
}

// Rows with an expected file start must be written in that format; rows with a message must be
// refused and leave no file.
void TestFileHandlers::exportsGraphicFromTheMenu_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QByteArray>("fileStart");
    QTest::addColumn<QString>("message");
    // The hex escape ends before the P, which is no hexadecimal digit, so the bytes are 0x89
    // followed by PNG, the start of a PNG file.
    QTest::newRow("png") << "graph.png" << English << QByteArray("\x89PNG") << "";
    QTest::newRow("upper-case PNG") << "graph.PNG" << English << QByteArray("\x89PNG") << "";
    QTest::newRow("bmp") << "graph.bmp" << German << QByteArray("BM") << "";
    // P6 marks the binary colour form of the portable pixmap.
    QTest::newRow("pnm of the default graph") << "graph.pnm" << English << QByteArray("P6") << "";
    QTest::newRow(".jpeg, English") << "graph.jpeg" << English << QByteArray()
                                    << "Graphics files of the type .jpeg cannot be saved.";
    QTest::newRow(".tif, German") << "graph.tif" << German << QByteArray()
                                  << "Grafik-Dateien des Typs .tif können nicht gespeichert werden.";
}

void TestFileHandlers::exportsGraphicFromTheMenu() {
    QFETCH(QString, fileName);
    QFETCH(TLanguage, language);
    QFETCH(QByteArray, fileStart);
    QFETCH(QString, message);
    fixture.Start(u'.', language);
    const QString spec = Dir->filePath(fileName);
    // The filter index is 3 in every row while the formats differ, so it is the extension in the
    // file name that decides the format.
    Answer(spec, 3);
    form().PopupMenuItemSaveGraphic->trigger();
    const Platform::TFileDialogRequest request = LastDialog(true);
    QCOMPARE(request.Title, SaveDialogTitleImgFile[language]);
    QCOMPARE(request.Filter, SaveDialogFilterImgFile[language]);
    QCOMPARE(request.DefaultExt, QString(".png"));
    QCOMPARE(Files.GraphFile.Spec, spec);
    QCOMPARE(Files.GraphFile.FilterIndex, 3);
    if (!message.isEmpty()) {
        QCOMPARE(fixture.Recorder.BeepCount(Platform::TBeepKind::Error), 1);
        QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
        QCOMPARE(fixture.Recorder.MessageBoxes[0].Text, message);
        QCOMPARE(fixture.Recorder.MessageBoxes[0].Caption, MessageBoxCaptionError[language]);
        QVERIFY(!QFileInfo::exists(spec));
        return;
    }
    QCOMPARE(fixture.Beeps(), 0);
    QVERIFY(Contents(spec).startsWith(fileStart));
    QImageReader reader(spec);
    // The formats store pixels differently, and images of different pixel formats do not compare
    // as equal. Both sides are brought to RGB32 first.
    QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), GraphBitmap.convertToFormat(QImage::Format_RGB32));
}

// In the writable rows the kind is itself the folder's name; in the others it selects how the
// folder is made unfit.
void TestFileHandlers::hostilePaths_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("writable");
    QTest::newRow("blanks and quotes") << "my \"first\" 'set' ; 1" << true;
    QTest::newRow("non-ASCII letters") << "Fourier-Sätze Ωμέγα €" << true;
    QTest::newRow("read-only folder") << "read-only" << false;
    QTest::newRow("no room left") << "no room" << false;
    QTest::newRow("missing folder") << "missing" << false;
    QTest::newRow("folder named like the file") << "folder" << false;
}

// Each of the three save commands and the open command on the same kind of path: a file is written
// and loads back, or the command gives its reaction and whatever was there before stays as it was.
void TestFileHandlers::hostilePaths() {
    QFETCH(QString, kind);
    QFETCH(bool, writable);
    StartWithUserSet();
    QVERIFY(QFile::copy(FixtureDir + "semicolon_header.csv", Dir->filePath(QStringLiteral("hand.csv"))));
    // A loaded set with known first lines gives the save something recognisable to write and the
    // failure checks something to keep.
    Answer(Dir->filePath(QStringLiteral("hand.csv")));
    Click(form().SpeedButtonCoefficientFileOpen);
    QCOMPARE(fixture.Beeps(), 0);

    // An ordinary user may pass through the test's folders, so that only the folder under test decides.
    QVERIFY(QFile::setPermissions(Dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadOther | QFile::ExeOther));
    QString folder = Dir->path() + "/" + (writable ? kind : QStringLiteral("place"));
    QVERIFY(QDir().mkpath(folder));
    // Each hexadecimal digit stands for read, write and execute of one class of user in Qt's
    // flags. The folder must be open to others because the saves below may run under another
    // user's identity.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
    const QStringList names{QStringLiteral("set.csv"), QStringLiteral("values.csv"), QStringLiteral("graph.png")};
    const QByteArray old("what was there before");
    const bool existing = kind == "read-only" || kind == "no room";
    // These files are created before the accesses are limited. Afterwards their bytes must be
    // unchanged, so a failed save may not truncate or replace them.
    if (existing) {
        for (const QString &name : names)
            QVERIFY(WriteContents(folder + "/" + name, old));
    }
    if (kind == "read-only") {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    } else if (kind == "missing") {
        // Names a subfolder that is not created, so all three saves aim at a folder that is not
        // there.
        folder += QStringLiteral("/not there");
    } else if (kind == "folder") {
        // A directory now stands where each of the three files would go.
        for (const QString &name : names)
            QVERIFY(QDir(folder).mkdir(name));
    }
    // Afterwards the folder may be cleared away again.
    const auto restore = qScopeGuard([&folder] { QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)); });
    // Declared after the guard above and therefore destroyed before it, so the guard gives the
    // permissions back with the test's own rights.
    TOrdinaryFileAccess access;
    if (kind == "read-only" && FolderIsWritable(folder))
        QSKIP("This user may write into read-only folders, and the file access cannot be limited here.");
    // Optional so that it can be ended before the checks. The limit applies to the whole process,
    // including test output that goes to a file.
    std::optional<TFileSizeLimit> noRoom;
    if (kind == "no room")
        noRoom.emplace();

    auto &recorder = fixture.Recorder;
    const QString setSpec = folder + "/" + names[0];
    Answer(setSpec);
    Click(form().SpeedButtonCoefficientFileSaveAs);
    const QString valuesSpec = folder + "/" + names[1];
    Answer(valuesSpec);
    form().PopupMenuItemSaveFunctionValues->trigger();
    const QString graphSpec = folder + "/" + names[2];
    Answer(graphSpec);
    form().PopupMenuItemSaveGraphic->trigger();

    if (writable) {
        QCOMPARE(fixture.Beeps(), 0);
        // The set's file must begin with the fixture's own header and row 0, joined by Windows
        // line ends.
        QVERIFY(Contents(setSpec).startsWith(HandSetFirstLines[0] + "\r\n" + HandSetFirstLines[1] + "\r\n"));
        QCOMPARE(Contents(valuesSpec).count('\n'), 1002);
        QCOMPARE(QImageReader(graphSpec).read().size(), GraphBitmap.size());
        // It loads back under its own name.
        Coefficients.AUser.fill(0);
        Answer(setSpec);
        Click(form().SpeedButtonCoefficientFileOpen);
        QCOMPARE(fixture.Beeps(), 0);
        QCOMPARE(Coefficients.AUser[500], 123.456);
        QCOMPARE(form().windowTitle(), " Sinuflex - " + names[0]);
        return;
    }

    // Each file: the error beep and a message naming it, with the system's reason.
    noRoom.reset();
    // One error beep for each of the three saves, and no beep of another kind between them.
    QCOMPARE(recorder.Beeps, QList<Platform::TBeepKind>(3, Platform::TBeepKind::Error));
    QCOMPARE(recorder.MessageBoxes.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString spec = folder + "/" + names[i];
        // The reason in the brackets comes from the system and can vary, so the text is checked up
        // to the opening bracket, and the whole text is printed on failure.
        QVERIFY2(recorder.MessageBoxes[i].Text.startsWith("The file could not be saved:\r\n" + spec + "\r\n("),
                 qPrintable(recorder.MessageBoxes[i].Text));
        QCOMPARE(recorder.MessageBoxes[i].Caption, QString("Error"));
    }
    // Although hand.csv was loaded at the beginning, the failed save leaves the set no longer
    // marked as held in a file.
    QVERIFY(!Coefficients.FourierCoefficientSetFileLoaded);
    for (const QString &name : names) {
        const QFileInfo info(folder + "/" + name);
        if (existing)
            QCOMPARE(Contents(info.filePath()), old);
        else if (kind == "folder")
            QVERIFY(info.isDir());
        else
            QVERIFY(!info.exists());
    }
    // Opening what is not there does nothing, a folder is refused; the user's set stays.
    if (!existing) {
        Answer(setSpec);
        Click(form().SpeedButtonCoefficientFileOpen);
        QCOMPARE(Coefficients.AUser[500], 123.456);
        // The three failed saves have beeped already. Opening the folder adds a fourth beep,
        // opening a missing file none.
        QCOMPARE(recorder.Beeps.size(), kind == "folder" ? 4 : 3);
    }
}

// Supplies main with the application object and runs the slots. The class is declared in a source
// file, so the moc output has to be included below it.
QTEST_MAIN(TestFileHandlers)
#include "test_filehandlers.moc"
