// SPDX-License-Identifier: GPL-3.0-or-later
// Widget tests of the settings file around the real main window: what the window reads at start, what it
// writes when it closes, a restart that brings everything back, and a settings file that cannot be
// written.
#include "windowsupport.h"

#include "unitanalysis/engine/analysisstate.h"
#include "unitfunction/engine/userfunction.h"
#include "unitmain/engine/files.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using WindowSupport::TWindowFixture;

namespace {
bool WriteSettingsFile(const QByteArray &bytes) {
    QFile file(Files.IniFileSpec);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitializeLanguageModule(); }
    void init() { fixture.Start(); }
    void cleanup() { fixture.Stop(); }

    void settingsFileInTheUsersFolder();
    void everythingSurvivesARestart();
    void handEditedFileAtStart();
    void windowStateRestored_data();
    void windowStateRestored();
    void unwritableFileToldOnceAndTheProgramCloses();
    void newFileHoldsEverySectionInItsPlace();
    void closeWritesEverySectionInOneReplace();
    void freshStartWritesTheSameBytesEverywhere();

private:
    TFormMain &form() { return *fixture.FormMain; }
    TWindowFixture fixture;
};

// The per-user folder of this start holds the settings file; the main window writes it on closing.
void TestSettingsFile::settingsFileInTheUsersFolder() {
    const QString expected = fixture.ConfigHome->path() + "/Brindlewick/test_settingsfile/test_settingsfile.ini";
    QCOMPARE(Files.IniFileSpec, expected);
    QCOMPARE(Files.IniFilePath, fixture.ConfigHome->path() + "/Brindlewick/test_settingsfile/");
    QVERIFY(!QFile::exists(expected));
    // A first start: the graph, sound and coefficient-file dialogs have no folder, the function-values
    // dialog starts in the settings folder.
    QCOMPARE(Files.GraphFile.Path, QString());
    QCOMPARE(Files.SoundFile.Path, QString());
    QCOMPARE(Files.DataFile.Path, Files.IniFilePath);
    form().close();
    TIniFile ini;
    QCOMPARE(LoadIniFile(expected, ini), TIniFileLoadStatus::Loaded);
    QCOMPARE(ini.ReadInteger(u"FourierCoefficients", u"MaxHarmonic", -1), 999);
    QCOMPARE(ini.ReadString(u"DataFile", u"DataFilePath", {}), Files.IniFilePath);
}

// Set, highest harmonic, zoom, view flags, colours, widths, language, sound and the window's place:
// after closing and starting again, all as they were.
void TestSettingsFile::everythingSurvivesARestart() {
    form().SpeedButtonTriangle->click();
    form().SpinEditMaxHarmonic->setValue(17);
    form().PopupMenuItemXzoomFactor[3]->trigger();
    form().PopupMenuItemShowHarmonics->trigger();
    Settings.FunctionColor = 0x00A0B0;
    Settings.AxesWidth = 3;
    Settings.GridLineDotted = false;
    Settings.CsvSeparatorCharIndex = 3;
    Settings.InvertMouseWheelFlag = true;
    Settings.SampleRateIndex = 1;
    Settings.FrequencyIndex = 3;
    Settings.SoundFilePlayTime = 6;
    Language = German;
    Files.DataFile.Path = "/tmp/Werte mit Blanks/";
    Files.SoundFile.Spec = "/tmp/Töne/\"quoted\" tone.wav";
    form().move(210, 130);
    form().resize(900, 640);
    QCoreApplication::processEvents();
    const QPoint position = form().pos();
    const QSize size = form().size();
    const TSettings settings = Settings;

    fixture.Restart();

    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetTriangle);
    QVERIFY(form().SpeedButtonTriangle->isChecked());
    QCOMPARE(form().SpinEditMaxHarmonic->value(), 17);
    QCOMPARE(View.XZoomFactorIndex, 3);
    QVERIFY(form().PopupMenuItemXzoomFactor[3]->isChecked());
    QVERIFY(!form().SpeedButtonSound->isEnabled());
    QCOMPARE(View.ShowHarmonicsFlag, false);
    QVERIFY(!form().PopupMenuItemShowHarmonics->isChecked());
    QCOMPARE(Settings.FunctionColor, settings.FunctionColor);
    QCOMPARE(Settings.AxesWidth, 3);
    QCOMPARE(Settings.GridLineDotted, false);
    QCOMPARE(Settings.CsvSeparatorChar, '\t');
    QCOMPARE(Settings.InvertMouseWheelFlag, true);
    QCOMPARE(Settings.SoundFrequency, 880u);
    QCOMPARE(Settings.SampleRate, 22000u);
    QCOMPARE(Settings.SoundFilePlayTime, std::uint16_t(6));
    QCOMPARE(Language, German);
    QCOMPARE(form().SpeedButtonSettings->toolTip(), QString("Einstellungen"));
    QCOMPARE(Files.DataFile.Path, QString("/tmp/Werte mit Blanks/"));
    QCOMPARE(Files.SoundFile.Spec, QString("/tmp/Töne/\"quoted\" tone.wav"));
    // The sound file's folder comes from its spec at start.
    QCOMPARE(Files.SoundFile.Path, QString("/tmp/Töne/"));
    QCOMPARE(form().pos(), position);
    QCOMPARE(form().size(), size);
    QCOMPARE(MainWindow.FormMainWindowState, 0);
}

// A file written by hand: odd values follow the reading rules, and the window applies them at start.
void TestSettingsFile::handEditedFileAtStart() {
    QVERIFY(WriteSettingsFile("[general]\n"
                              "  LANGUAGEINDEX = 9 \n"
                              "CsvSeparatorCharIndex=-4\n"
                              "[formmain]\n"
                              "formmainleft=-200\n"
                              "FormMainTop=-50\n"
                              "[FourierCoefficients]\n"
                              "FourierCoefficientSet=12\n"
                              "MaxHarmonic=5000\n"
                              "[Graphics]\n"
                              "BackgroundColor=$E0FFFF\n"
                              "xZoomFactorIndex=99\n"
                              "AxesWidth=2147483647\n"
                              "HarmonicsWidth=400\n"
                              "ShowFunction=true\n"
                              "[Sound]\n"
                              "SampleRateIndex=7\n"
                              "FrequencyIndex=x\n"));
    fixture.Restart(false);
    QCOMPARE(Language, German);
    QCOMPARE(Settings.CsvSeparatorCharIndex, 0);
    QCOMPARE(form().pos(), QPoint(0, 0));
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetSquareWave);
    QCOMPARE(form().SpinEditMaxHarmonic->value(), 999);
    QCOMPARE(form().PanelGraph->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xE0));
    QCOMPARE(GraphBitmap.pixelColor(1, 1), QColor(0xFF, 0xFF, 0xE0));
    QCOMPARE(View.XZoomFactorIndex, 7);
    QVERIFY(form().PopupMenuItemXzoomFactor[7]->isChecked());
    QCOMPARE(View.ShowFunctionFlag, false);
    QCOMPARE(Settings.AxesWidth, 3);
    QCOMPARE(Settings.HarmonicsWidth, 5);
    QCOMPARE(Settings.SampleRate, 44000u);
    QCOMPARE(Settings.SoundFrequency, 440u);
}

void TestSettingsFile::windowStateRestored_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("flags");
    QTest::newRow("normal") << 0 << int(Qt::WindowNoState);
    QTest::newRow("maximised") << 2 << int(Qt::WindowMaximized);
    QTest::newRow("full screen") << 3 << int(Qt::WindowFullScreen);
}

// The window comes back in its saved state, and closing it again stores that state with the bounds of
// the normal window.
void TestSettingsFile::windowStateRestored() {
    QFETCH(int, state);
    QFETCH(int, flags);
    QVERIFY(WriteSettingsFile("[FormMain]\nFormMainLeft=300\nFormMainTop=200\nFormMainWidth=800\nFormMainHeight=600\n"
                              "FormMainWindowState=" +
                              QByteArray::number(state) + "\n"));
    fixture.Restart(false);
    QCOMPARE(int(form().windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)), flags);
    form().close();
    QCOMPARE(MainWindow.FormMainWindowState, state);
    QCOMPARE(QRect(MainWindow.FormMainLeft, MainWindow.FormMainTop, MainWindow.FormMainWidth, MainWindow.FormMainHeight),
             QRect(300, 200, 800, 600));
}

// A settings file that cannot be written: one clear message, however many writers fail, and the window
// closes all the same.
void TestSettingsFile::unwritableFileToldOnceAndTheProgramCloses() {
    // The settings folder becomes a file's name: nothing can be written there any more.
    const QString folder = QDir::cleanPath(Files.IniFilePath);
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QTimer::singleShot(0, form().SpeedButtonSettings, [] {
        if (FormSettings)
            FormSettings->reject();
    });
    form().SpeedButtonSettings->click();
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
    const Platform::TMessageBoxRecord message = fixture.Recorder.MessageBoxes.first();
    QCOMPARE(message.Caption, QString("Error"));
    QCOMPARE(message.Icon, QMessageBox::Warning);
    QVERIFY(message.Text.startsWith("The settings could not be saved to the file\n" +
                                    QDir::toNativeSeparators(Files.IniFileSpec) + "\n("));

    QVERIFY(form().close());
    QVERIFY(!form().isVisible());
    QCOMPARE(fixture.Recorder.MessageBoxes.size(), 1);
}

// The whole file a first start writes when it closes, with a formula set and a smoothing chosen: the
// designed sections in their order, then those of the analysis and the function module, byte for byte
// (the analysis window, never shown, has no place yet).
void TestSettingsFile::newFileHoldsEverySectionInItsPlace() {
    const auto made = MakeFormulaFunction(QStringLiteral("x/pi - 1"), TFormulaNotation::DecimalPoint);
    QVERIFY(std::holds_alternative<TUserFunction>(made));
    MakeUserDefinedSet(std::get<TUserFunction>(made));
    Analysis.Smoothing = SmoothingFejer;
    form().move(300, 200);
    form().resize(800, 600);
    QCoreApplication::processEvents();
    const QPoint place = form().pos();
    const QString folder = Files.IniFilePath;
    QVERIFY(form().close());
    QFile file(Files.IniFileSpec);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString expected = QStringLiteral(
        "[General]\r\nLanguageIndex=1\r\nCsvSeparatorCharIndex=0\r\nCsvFilesContainHeaderLineFlag=1\r\n"
        "InvertMouseWheelFlag=0\r\n\r\n"
        "[FormMain]\r\nFormMainLeft=%1\r\nFormMainTop=%2\r\nFormMainWidth=800\r\nFormMainHeight=600\r\n"
        "FormMainWindowState=0\r\n\r\n"
        "[FourierCoefficients]\r\nFourierCoefficientSet=5\r\nMaxHarmonic=999\r\n\r\n"
        "[FourierCoefficientSetFile]\r\nFourierCoefficientSetFilePath=\r\nFourierCoefficientSetFileSpec=\r\n"
        "FourierCoefficientSetFileFilterIndex=1\r\n\r\n"
        "[DataFile]\r\nDataFilePath=%3\r\nDataFileSpec=\r\nDataFileFilterIndex=1\r\n\r\n"
        "[Graphics]\r\nMaxHarmonicsGraphCount=10\r\nAxesWidth=2\r\nFunctionWidth=1\r\nFourierSeriesWidth=2\r\n"
        "HarmonicsWidth=1\r\nHighlightedHarmonicWidth=2\r\nGridLineDotted=1\r\nGraphFontBold=0\r\nAxesColor=0\r\n"
        "FunctionColor=32768\r\nFourierSeriesColor=0\r\nHarmonicsColor=10789024\r\nHighlightedHarmonicColor=255\r\n"
        "GridLineColor=8421504\r\nBackgroundColor=16777215\r\nShowFunction=1\r\nShowFourierSeries=1\r\n"
        "ShowHarmonics=1\r\nHighlightSelectedHarmonic=1\r\nShowApproximationError=1\r\nxZoomFactorIndex=1\r\n\r\n"
        "[GraphFile]\r\nGraphFilePath=\r\nGraphFileSpec=\r\nGraphFileFilterIndex=1\r\n\r\n"
        "[Sound]\r\nFrequencyIndex=1\r\nSampleRateIndex=2\r\n\r\n"
        "[SoundFile]\r\nSoundFilePlayTime=1\r\nSoundFilePath=\r\nSoundFileSpec=\r\nSoundFileFilterIndex=1\r\n\r\n"
        "[GraphText]\r\nGraphTextSize=100\r\n\r\n"
        "[Analysis]\r\nSmoothing=1\r\nShowErrorCurve=0\r\nErrorCurveColor=14704640\r\nErrorCurveWidth=1\r\n"
        "SpectrumView=0\r\nSpectrumDecibel=0\r\n\r\n"
        // The analysis window never shown has no place of its own yet: it opens beside the main window.
        "[FormAnalysis]\r\nFormAnalysisWidth=720\r\nFormAnalysisHeight=640\r\n\r\n"
        "[AnalysisGraphFile]\r\nAnalysisGraphFilePath=%3\r\nAnalysisGraphFileSpec=\r\n"
        "AnalysisGraphFileFilterIndex=1\r\n\r\n"
        "[FunctionFormula]\r\nFormula=x/pi - 1\r\nInterval=[0, 2pi)\r\n\r\n"
        "[Hearing]\r\nSpeakerPlays=0\r\nVolume=100\r\nBuildUpRate=4\r\nRecordSeconds=3\r\n\r\n"
        "[SoundInputFile]\r\nSoundInputFilePath=%3\r\nSoundInputFileSpec=\r\nSoundInputFileFilterIndex=1\r\n");
    QCOMPARE(QString::fromUtf8(file.readAll()), expected.arg(place.x()).arg(place.y()).arg(folder));
}

namespace {
// A module's section that looks at the settings file on the disk while the main window's close composes
// its sections, the last of them.
struct TFileOnDiskProbe {
    static inline bool Armed = false;
    static inline QByteArray Seen;
    static void WriteKeys(TIniFile &ini) {
        if (!Armed)
            return;
        QFile file(Files.IniFileSpec);
        Seen = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        ini.WriteInteger(u"Probe", u"Written", 1);
    }
};
} // namespace

// Closing writes every section in one replace of the file: while the last module's section is composed,
// the file on the disk is still the one before the close, and afterwards it holds every section. A
// close that wrote the main window's sections, the analysis module's and the formula one after the
// other would have replaced the file before the last one.
void TestSettingsFile::closeWritesEverySectionInOneReplace() {
    RegisterSettingsSections({nullptr, TFileOnDiskProbe::WriteKeys});
    TFileOnDiskProbe::Armed = true;
    const QByteArray before = "[General]\r\nLanguageIndex=1\r\n";
    QVERIFY(WriteSettingsFile(before));
    const auto made = MakeFormulaFunction(QStringLiteral("sin(x)"), TFormulaNotation::DecimalPoint);
    MakeUserDefinedSet(std::get<TUserFunction>(made));
    Analysis.Smoothing = SmoothingLanczos;
    form().SpinEditMaxHarmonic->setValue(21);
    const bool closed = form().close();
    TFileOnDiskProbe::Armed = false;
    QVERIFY(closed);
    QCOMPARE(TFileOnDiskProbe::Seen, before);
    TIniFile ini;
    QCOMPARE(LoadIniFile(Files.IniFileSpec, ini), TIniFileLoadStatus::Loaded);
    QCOMPARE(ini.ReadInteger(u"FourierCoefficients", u"MaxHarmonic", 0), 21);
    QCOMPARE(ini.ReadInteger(u"Analysis", u"Smoothing", 0), int(SmoothingLanczos));
    QCOMPARE(ini.ReadString(u"FunctionFormula", u"Formula", {}), QString("sin(x)"));
    QCOMPARE(ini.ReadInteger(u"Probe", u"Written", 0), 1);
}

// A fresh start closed at once writes these bytes on every home of the program, Linux and Windows alike
// (the fixture names the settings folder "<settings folder>/"); scripts/test-windows.sh holds
// sinuflex.exe itself to the same file.
void TestSettingsFile::freshStartWritesTheSameBytesEverywhere() {
    QVERIFY(form().close());
    QFile fixture(QStringLiteral(SINUFLEX_FIXTURES "/inifiles/freshstart.ini"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray expected = fixture.readAll().replace("<settings folder>/", Files.IniFilePath.toUtf8());
    QFile written(Files.IniFileSpec);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), expected);
}

QTEST_MAIN(TestSettingsFile)
#include "test_settingsfile.moc"
