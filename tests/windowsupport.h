// Shared fixture of the widget tests: a real main window, created offscreen from a fresh program
// state, with the platform layer's recorder in place of beeps, clipboard and message boxes.
#pragma once

#include "mainwindow.h"
#include "platform/locale.h"
#include "platform/ui.h"
#include "state.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

namespace WindowSupport {

struct TWindowFixture {
    Platform::TUiRecorder Recorder;
    std::unique_ptr<TFormMain> FormMain;

    // A fresh start without settings file, under a locale whose number format has the given decimal
    // separator, in the given language. beforeCreate runs just before the window is created, where it
    // can put in what a settings file would hold.
    void Start(QChar decimalSeparator = u'.', TLanguage language = English,
               const std::function<void()> &beforeCreate = {}) {
        FormMain.reset();
        ResetProgramState();
        Recorder = {};
        Recorder.WorkArea = QRect(0, 0, 1920, 1080);
        Platform::SetUiRecorderForTesting(&Recorder);
        Platform::SetUserNumberFormatForTesting(
            Platform::TNumberFormat{decimalSeparator, decimalSeparator == u'.' ? u',' : u'.'});
        Language = language;
        if (beforeCreate)
            beforeCreate();
        FormMain = std::make_unique<TFormMain>();
        QApplication::setActiveWindow(FormMain.get());
        QVERIFY(QTest::qWaitForWindowExposed(FormMain.get()));
    }

    void Stop() {
        FormMain.reset();
        Platform::SetUiRecorderForTesting(nullptr);
        Platform::SetUserNumberFormatForTesting(std::nullopt);
    }

    int Beeps() const { return int(Recorder.Beeps.size()); }
};

} // namespace WindowSupport
