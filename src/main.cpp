// Sinuflex: program entry. Starts the modules in their order and runs the main window until it closes.
#include "mainwindow.h"
#include "platform/qtsoundplayer.h"
#include "state.h"
#include "unitlanguage.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    InitializeLanguageModule();
    InitializeMainModule();
    QApplication application(argc, argv);

    // The tone of the play button goes to the desktop's default audio output.
    Platform::TQtSoundPlayer soundPlayer;
    Platform::SetSoundPlayer(&soundPlayer);
    struct TUninstall {
        ~TUninstall() { Platform::SetSoundPlayer(nullptr); }
    } uninstallSoundPlayer;

    TFormMain formMain; // its creation loads everything and shows the window
    return application.exec();
}
