// SPDX-License-Identifier: GPL-3.0-or-later
// ResetProgramState as the tests use it: one call gives every module of the program its start values
// again, the main module's records and the state beside them, the language module, the start-up
// guard, the settings dialog's and the debug window's variables, and the once-per-run settings-file
// message.
#include "unitdebug/engine/debugstate.h"
#include "unitmain/engine/graph.h"
#include "unitmain/window/inifilemessage.h"
#include "platform/ui.h"
#include "unitmain/engine/programreset.h"
#include "unitsettings/engine/settingsstate.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/state.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"
#include "StdUnits/UnitRunUtils/unitrunutils.h"

#include <QTest>

class TestProgramReset : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetProgramState(); }
    void cleanup() { Platform::SetUiRecorderForTesting(nullptr); }

    void everyModuleBackToItsStartValues();
    void settingsFileMessageShownAgainAfterAReset();
};

// Every module's variables changed as a run changes them, then one call.
void TestProgramReset::everyModuleBackToItsStartValues() {
    const QImage englishFlag = LanguageGlyph[English];
    const QByteArray scrambledCaption = UnitRunUtils::MsgCaption;

    Settings.AxesWidth = 3;
    Files.SoundFile.FilterIndex = 2;
    MemWavFile = QByteArray(100, 'x');
    Language = German;
    DefaultLanguage = German;
    UserLocaleLanguageID = 0x0407;
    UserLocaleLanguageIDStr = QStringLiteral("0407");
    UnitRunUtils::UserLanguageIsAmongUnwantedUserLanguages = true;
    UnitRunUtils::UserLocaleLanguageID = 0x0419;
    UnitRunUtils::DecryptString(UnitRunUtils::MsgCaption);
    Staging.NewAxesWidth = 3;
    Staging.NewLanguage = German;
    SettingsDialog.FormSettingsLeft = 400;
    SettingsDialog.FormSettingsTop = 150;
    DebugWindow.FormDebugLeft = 10;
    DebugWindow.FormDebugWidth = 500;
    DebugWindow.DebugLogFile.Spec = QStringLiteral("/tmp/log.txt");
    DebugWindow.DebugLogFile.Name = QStringLiteral("log");
    DebugWindow.DebugLogFile.FilterIndex = 2;

    ResetProgramState();

    QCOMPARE(Settings.AxesWidth, 0);
    QCOMPARE(Files.SoundFile.FilterIndex, 1);
    QVERIFY(MemWavFile.isEmpty());
    QCOMPARE(Language, English);
    QCOMPARE(DefaultLanguage, NoLanguage);
    QCOMPARE(UserLocaleLanguageID, std::uint16_t(0xFFFF));
    QCOMPARE(UserLocaleLanguageIDStr, QString());
    // The flags are the same pictures on every start; they are there after a reset as after a start.
    QCOMPARE(LanguageGlyph[English], englishFlag);
    QVERIFY(!LanguageGlyph[German].isNull());
    QVERIFY(!UnitRunUtils::UserLanguageIsAmongUnwantedUserLanguages);
    QCOMPARE(UnitRunUtils::UserLocaleLanguageID, std::uint16_t(0xFFFF));
    QCOMPARE(UnitRunUtils::MsgCaption, scrambledCaption);
    QCOMPARE(Staging.NewAxesWidth, 0);
    QCOMPARE(Staging.NewLanguage, NoLanguage);
    QCOMPARE(SettingsDialog.FormSettingsLeft, 0);
    QCOMPARE(SettingsDialog.FormSettingsTop, 0);
    QCOMPARE(DebugWindow.FormDebugLeft, 0);
    QCOMPARE(DebugWindow.FormDebugWidth, FormDebugMinWidth);
    QCOMPARE(DebugWindow.FormDebugHeight, FormDebugMinHeight);
    QCOMPARE(DebugWindow.DebugLogFile.Spec, QString());
    QCOMPARE(DebugWindow.DebugLogFile.Name, QString());
    QCOMPARE(DebugWindow.DebugLogFile.FilterIndex, 1);
}

// The settings file that cannot be written is told once per run; a reset is a new run.
void TestProgramReset::settingsFileMessageShownAgainAfterAReset() {
    Platform::TUiRecorder recorder;
    Platform::SetUiRecorderForTesting(&recorder);
    const TIniFileWriteResult failed{false, QStringLiteral("Permission denied")};
    ReportIniFileWriteResult(QStringLiteral("/etc/sinuflex.ini"), failed);
    ReportIniFileWriteResult(QStringLiteral("/etc/sinuflex.ini"), failed);
    QCOMPARE(recorder.MessageBoxes.size(), 1);
    ResetProgramState();
    ReportIniFileWriteResult(QStringLiteral("/etc/sinuflex.ini"), failed);
    QCOMPARE(recorder.MessageBoxes.size(), 2);
}

QTEST_MAIN(TestProgramReset)
#include "test_programreset.moc"
