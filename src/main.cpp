// SPDX-License-Identifier: GPL-3.0-or-later
// Sinuflex: program entry. Starts the modules in their order and runs the main window until it closes.
#include "unitmain/window/mainwindow.h"
#include "platform/fonts.h"
#include "platform/soundinput.h"
#include "platform/soundplayer.h"
#include "platform/workahead.h"
#include "programstart.h"
#include "unitdebug/window/unitdebug.h"
#include "unitfunction/window/functionlink.h"
#include "unitmain/engine/evaluation.h"
#include "StdUnits/UnitRunUtils/unitrunutils.h"
#include "unitsettings/window/unitsettings.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // The font configuration is read, and the transforms of the graph's first error planned, while the
    // application object connects to the display.
    const Platform::TWorkAhead workAhead([] {
        Platform::ReadFontConfiguration();
        PlanApproximationError();
    });
    QApplication application(argc, argv);
    if (!StartModules())
        return UnitRunUtils::UnwantedUserLanguageExitCode;

    // The tone of the play button goes to the default audio output: on a desktop through the sound
    // plugin beside the program, which is loaded when a tone is first asked for.
    // The microphone and sound files come through it too.
    const std::unique_ptr<Platform::TSoundPlayer> soundPlayer = Platform::CreateProgramSoundPlayer();
    const std::unique_ptr<Platform::TSoundRecorder> soundRecorder = Platform::CreateProgramSoundRecorder();
    const std::unique_ptr<Platform::TSoundFileDecoder> soundFileDecoder = Platform::CreateProgramSoundFileDecoder();
    Platform::SetSoundPlayer(soundPlayer.get());
    Platform::SetSoundRecorder(soundRecorder.get());
    Platform::SetSoundFileDecoder(soundFileDecoder.get());
    struct TUninstall {
        ~TUninstall() {
            Platform::SetSoundPlayer(nullptr);
            Platform::SetSoundRecorder(nullptr);
            Platform::SetSoundFileDecoder(nullptr);
        }
    } uninstallSoundPlayer;

    TFormMain formMain; // its creation loads everything and shows the window
    TFormDebug formDebug(formMain.windowTitle()); // hidden until Ctrl+Alt+D; gone before the main window
    CreateFormSettings(&formMain);
    // A web page's address may name what to show.
    ShowWhatThePageNames(formMain);
    return application.exec();
}
