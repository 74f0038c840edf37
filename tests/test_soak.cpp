// SPDX-License-Identifier: GPL-3.0-or-later
// The seeded random-input soak: thousands of random keys, clicks, drags and wheel turns on every window
// of the program (the main window, the settings dialog, the debug window, the analysis window, the
// function dialog, the graph menu and the drawing mode), on a real X display (an Xvfb of its own). The
// seed is printed so that a failure can be replayed: SINUFLEX_SOAK_SEED=<seed>, and
// SINUFLEX_SOAK_ACTIONS=<count> for another length (5000 by default). The program must neither crash
// nor hang (under the sanitizer build: nor leak or touch memory it does not own), and its state must
// stay within its ranges. Dialogs, message boxes, the clipboard, sound and the help viewer go through
// the platform layer's recorders, so nothing waits for a person.
#include "windowsupport.h"
#include "xvfb.h"

#include "unitfunction/window/drawmode.h"
#include "platform/process.h"
#include "platform/soundplayer.h"
#include "unitmain/engine/state.h"
#include "unitanalysis/window/unitanalysis.h"
#include "unitdebug/window/unitdebug.h"
#include "unitfunction/window/unitfunction.h"
#include "unitsettings/window/unitsettings.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QSet>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <random>

using WindowSupport::TWindowFixture;

namespace {

// A player that plays nothing: the soak is about the windows, the sound tests are about the sound.
struct TSilentPlayer : Platform::TSoundPlayer {
    int Plays = 0;
    void PlayLooped(const QByteArray &) override { ++Plays; }
    void Stop() override {}
};

const Qt::Key Keys[] = {
    Qt::Key_0,      Qt::Key_1,        Qt::Key_5,     Qt::Key_9,        Qt::Key_Minus,    Qt::Key_Plus,
    Qt::Key_Comma,  Qt::Key_Period,   Qt::Key_E,     Qt::Key_X,        Qt::Key_S,        Qt::Key_ParenLeft,
    Qt::Key_Space,  Qt::Key_Return,   Qt::Key_Enter, Qt::Key_Escape,   Qt::Key_Tab,      Qt::Key_Backtab,
    Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left,  Qt::Key_Right,    Qt::Key_PageUp,   Qt::Key_PageDown,
    Qt::Key_Home,   Qt::Key_End,      Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_F2,     Qt::Key_F3,
    Qt::Key_Menu,   Qt::Key_Insert,
};

class TSoak {
public:
    TSoak(TFormMain &form, TFormDebug &debug, unsigned seed, int actions)
        : Form(form), Debug(debug), Random(seed), Actions(actions) {}

    // Runs every action from the event loop, one at a time, also inside the nested loops of modal
    // dialogs and menus; true when all ran within the time limit.
    bool Run(int timeLimitMilliseconds) {
        Clock.start();
        QEventLoop loop;
        Done = [&loop] { loop.quit(); };
        QTimer::singleShot(0, [this] { Step(); });
        QTimer::singleShot(timeLimitMilliseconds, &loop, [this, &loop] {
            TimedOut = true;
            Count = Actions;
            CloseEverything();
            loop.quit();
        });
        loop.exec();
        return !TimedOut;
    }

    int Count = 0;
    QSet<QString> Visited;
    QElapsedTimer Clock;

private:
    TFormMain &Form;
    TFormDebug &Debug;
    std::mt19937 Random;
    int Actions;
    bool TimedOut = false;
    std::function<void()> Done;
    int ActionsInModal = 0;

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(Random); }

    void Step() {
        if (Count >= Actions) {
            CloseEverything();
            if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                Done();
            else
                QTimer::singleShot(10, [this] { Step(); });
            return;
        }
        ++Count;
        // The next action is due before this one runs: a modal dialog this one opens runs its own loop.
        QTimer::singleShot(0, [this] { Step(); });
        Act();
    }

    void CloseEverything() {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
        if (auto *mode = Form.ImageGraph->findChild<TFunctionDrawMode *>())
            mode->Finish(false);
    }

    void Act() {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            Visited << QStringLiteral("graph menu");
            auto *menu = qobject_cast<QMenu *>(popup);
            const QList<QAction *> items = menu ? menu->actions() : QList<QAction *>();
            if (!items.isEmpty() && Below(3) == 0) {
                QAction *item = items[Below(int(items.size()))];
                // The file and help items would only ask the recorder; the others open windows.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            } else {
                QTest::keyClick(popup, Below(4) == 0 ? Qt::Key_Escape : Below(2) ? Qt::Key_Down : Qt::Key_Return);
            }
            return;
        }
        if (QWidget *modal = QApplication::activeModalWidget()) {
            Visited << QString::fromLatin1(modal->metaObject()->className());
            if (++ActionsInModal > 60 + Below(60)) {
                ActionsInModal = 0;
                QTest::keyClick(modal, Qt::Key_Escape);
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()); dialog == modal)
                    dialog->reject();
                return;
            }
            ActOn(modal);
            return;
        }
        ActionsInModal = 0;
        if (auto *mode = Form.ImageGraph->findChild<TFunctionDrawMode *>()) {
            Visited << QStringLiteral("drawing mode");
            Draw(mode);
            return;
        }
        switch (Below(40)) {
        case 0: Form.SpeedButtonSettings->click(); return; // the settings dialog, modal
        case 1: PopupMenuItemFunctionFromFormula(Form)->trigger(); return; // the function dialog, modal
        case 2: PopupMenuItemDrawFunction(Form)->trigger(); return;
        case 3: QTest::keyClick(MainFocus(), Qt::Key_F3); return; // the analysis window
        case 4: QTest::keyClick(MainFocus(), Qt::Key_D, Qt::ControlModifier | Qt::AltModifier); return; // the debug window
        case 5: // the graph menu, by the right button
            QTest::mouseClick(Form.ImageGraph, Qt::RightButton, {}, RandomPoint(Form.ImageGraph));
            return;
        default: break;
        }
        QList<QWidget *> windows{&Form};
        if (Debug.isVisible())
            windows << &Debug;
        if (FormAnalysis && FormAnalysis->isVisible())
            windows << FormAnalysis;
        QWidget *window = windows[Below(int(windows.size()))];
        Visited << QString::fromLatin1(window->metaObject()->className());
        // Now and then a window other than the main window is closed again, by Escape or its close.
        if (window != &Form && Below(80) == 0) {
            window->close();
            return;
        }
        ActOn(window);
    }

    // The window's keys are seen where its focus is: the main window's own key preview watches that.
    QWidget *MainFocus() {
        QApplication::setActiveWindow(&Form);
        QWidget *focus = Form.focusWidget();
        return focus ? focus : static_cast<QWidget *>(Form.SpinEditMaxHarmonic);
    }

    QPoint RandomPoint(const QWidget *widget) {
        return QPoint(Below(std::max(widget->width(), 1)), Below(std::max(widget->height(), 1)));
    }

    void ActOn(QWidget *window) {
        QList<QWidget *> targets{window};
        for (QWidget *child : window->findChildren<QWidget *>())
            if (child->isVisible() && child->isEnabled())
                targets << child;
        QWidget *target = targets[Below(int(targets.size()))];
        switch (Below(10)) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const Qt::KeyboardModifiers modifiers = Below(8) == 0 ? Qt::ShiftModifier : Below(12) == 0 ? Qt::ControlModifier
                                                                                                       : Qt::NoModifier;
            // Keys go where the keyboard focus is, as a person's keys do.
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == window ? focus : target, Keys[Below(int(std::size(Keys)))],
                            modifiers);
            return;
        }
        case 4:
        case 5:
        case 6:
        case 7: QTest::mouseClick(target, Qt::LeftButton, {}, RandomPoint(target)); return;
        case 8: QTest::mouseDClick(target, Qt::LeftButton, {}, RandomPoint(target)); return;
        default: {
            QWheelEvent wheel(RandomPoint(target), target->mapToGlobal(RandomPoint(target)), QPoint(),
                              QPoint(0, Below(2) ? 120 : -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
            return;
        }
        }
    }

    // A stroke across the graph, then now and then Enter or Esc.
    void Draw(TFunctionDrawMode *mode) {
        switch (Below(8)) {
        case 0: QTest::keyClick(mode, Qt::Key_Return); return;
        case 1: QTest::keyClick(mode, Qt::Key_Escape); return;
        default: break;
        }
        QPoint at = RandomPoint(mode);
        QTest::mousePress(mode, Qt::LeftButton, {}, at);
        for (int i = 0; i < 5; ++i) {
            at = RandomPoint(mode);
            QMouseEvent move(QEvent::MouseMove, at, mode->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(mode, &move);
        }
        QTest::mouseRelease(mode, Qt::LeftButton, {}, at);
    }
};

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void randomInput();
};

void TestSoak::randomInput() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Xvfb could not be started: the soak runs on a real X display only");
    const unsigned seed = qEnvironmentVariableIsSet("SINUFLEX_SOAK_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("SINUFLEX_SOAK_SEED"))
                              : std::random_device{}();
    const int actions = qEnvironmentVariableIsSet("SINUFLEX_SOAK_ACTIONS") ? qEnvironmentVariableIntValue("SINUFLEX_SOAK_ACTIONS")
                                                                          : 5000;
    std::printf("Soak seed %u (replay with SINUFLEX_SOAK_SEED=%u), %d actions\n", seed, seed, actions);
    std::fflush(stdout);

    TSilentPlayer player;
    Platform::SetSoundPlayer(&player);
    Platform::TProcessRecorder processes;
    Platform::SetProcessRecorderForTesting(&processes);
    TWindowFixture fixture;
    fixture.Start();
    {
        TFormDebug debug(fixture.FormMain->windowTitle());
        TSoak soak(*fixture.FormMain, debug, seed, actions);
        const bool inTime = soak.Run(20 * 60 * 1000);
        std::printf("Soak: %d actions in %.1f s; visited: %s; %d message boxes, %d beeps, %d tones, %d help starts\n",
                    soak.Count, soak.Clock.elapsed() / 1000.0,
                    qPrintable(QStringList(soak.Visited.values()).join(QStringLiteral(", "))),
                    int(fixture.Recorder.MessageBoxes.size()), fixture.Beeps(), player.Plays,
                    int(processes.Starts.size()));
        std::fflush(stdout);
        QVERIFY2(inTime, "the soak did not finish within its time limit: something hangs");
        QCOMPARE(soak.Count, actions);
        for (const char *window : {"TFormMain", "TFormSettings", "TFormDebug", "TFormAnalysis", "TFormFunction",
                                   "graph menu", "drawing mode"})
            QVERIFY2(soak.Visited.contains(QString::fromLatin1(window)), window);
        // The state stayed within its ranges, and the program still works.
        QVERIFY(fixture.FormMain->isVisible());
        QVERIFY(Coefficients.N >= -1 && Coefficients.N <= NMax);
        QVERIFY(View.XZoomFactorIndex >= 1 && View.XZoomFactorIndex <= 7);
        QVERIFY(Coefficients.FourierCoefficientSet >= 0 && Coefficients.FourierCoefficientSet < FourierCoefficientSetCount);
        fixture.FormMain->close();
    }
    fixture.Stop(); // the analysis window goes with the main window
    Platform::SetProcessRecorderForTesting(nullptr);
    Platform::SetSoundPlayer(nullptr);
}

int main(int argc, char *argv[]) {
    TXvfb server("1920x1080x24");
    server.UseForTheApplication();
    QApplication application(argc, argv);
    TestSoak test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_soak.moc"
