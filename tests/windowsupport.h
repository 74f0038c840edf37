// SPDX-License-Identifier: GPL-3.0-or-later
// Shared fixture of the widget tests: a real main window, created offscreen from a fresh program
// state, with the platform layer's recorder in place of beeps, clipboard, message boxes and dialogs,
// and with the settings in a folder of its own that is removed afterwards, never the user's.
#pragma once

#include "platform/folders.h"
#include "programstart.h"
#include "unitanalysis/engine/analysisstate.h"
#include "unitanalysis/window/unitanalysis.h"
#include "unitfunction/window/unitfunction.h"
#include "unitmain/window/inifilemessage.h"
#include "unitmain/window/mainwindow.h"
#include "platform/locale.h"
#include "platform/ui.h"
#include "unitmain/window/programstyle.h"
#include "unitmain/engine/state.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"
#include "unitsettings/window/unitsettings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace WindowSupport {

struct TWindowFixture {
    Platform::TUiRecorder Recorder;
    std::unique_ptr<TFormMain> FormMain;
    // The per-user settings folder of this start.
    std::unique_ptr<QTemporaryDir> ConfigHome;

    // A fresh start without settings file, under a locale whose number format has the given decimal
    // separator, in the given language (the language the locale gives when nothing is saved).
    // beforeCreate runs just before the window is created, once the settings folder exists: it can
    // write a settings file (WriteSettingsFile) or put in state the start must replace.
    void Start(QChar decimalSeparator = u'.', TLanguage language = English,
               const std::function<void()> &beforeCreate = {}) {
        FormMain.reset();
        ConfigHome = std::make_unique<QTemporaryDir>();
        QVERIFY(ConfigHome->isValid());
        Platform::SetUserAppDataFolderForTesting(ConfigHome->path());
        DecimalSeparator = decimalSeparator;
        StartLanguage = language;
        Launch(beforeCreate);
    }

    // Closes the window as the user does (which writes the settings), or with closeFirst false ends it
    // without writing, and starts the program again with the same settings folder, locale and start
    // language.
    void Restart(bool closeFirst = true) {
        if (FormMain && closeFirst)
            FormMain->close();
        FormMain.reset();
        Launch();
    }

    // The settings file of this start.
    QString IniFileSpec() const { return Files.IniFileSpec; }

    // Writes the settings file the next start reads, in the settings folder of this fixture.
    static void WriteSettingsFile(const QByteArray &text) {
        const QString spec = GetIniFileSpec(QString::fromLatin1(ManufacturerName),
                                            QCoreApplication::applicationFilePath(), false);
        QFile file(spec);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
    }

    void Stop() {
        FormMain.reset();
        Platform::SetUiRecorderForTesting(nullptr);
        Platform::SetUserNumberFormatForTesting(std::nullopt);
        Platform::SetUserAppDataFolderForTesting(std::nullopt);
        ConfigHome.reset();
    }

    int Beeps() const { return int(Recorder.Beeps.size()); }

private:
    QChar DecimalSeparator = u'.';
    TLanguage StartLanguage = English;

    void Launch(const std::function<void()> &beforeCreate = {}) {
        ResetProgramState();
        InitializeModules(); // every module attached, as the program start does
        Recorder = {};
        Recorder.WorkAreas = {QRect(0, 0, 1920, 1080)};
        Platform::SetUiRecorderForTesting(&Recorder);
        Platform::SetUserNumberFormatForTesting(
            Platform::TNumberFormat{DecimalSeparator, DecimalSeparator == u'.' ? u',' : u'.'});
        DefaultLanguage = StartLanguage;
        Language = StartLanguage;
        SetProgramStyle(); // as the program start does
        if (beforeCreate)
            beforeCreate();
        FormMain = std::make_unique<TFormMain>();
        // The settings dialog comes right after the main window, as at program start.
        CreateFormSettings(FormMain.get());
        QApplication::setActiveWindow(FormMain.get());
        QVERIFY(QTest::qWaitForWindowExposed(FormMain.get()));
    }
};

} // namespace WindowSupport
