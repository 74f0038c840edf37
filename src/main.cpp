// Sinuflex: program entry. Starts the modules in their order and runs the main window until it closes.
#include "mainwindow.h"
#include "platform/desktop.h"
#include "platform/qtsoundplayer.h"
#include "platform/ui.h"
#include "programstyle.h"
#include "state.h"
#include "texts.h"
#include "unitdebug.h"
#include "unitlanguage.h"
#include "unitrunutils.h"
#include "unitsettings.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    // How the desktop names, groups and shows the program.
    Platform::SetDesktopIdentity(ApplicationTitle[English], QString::fromLatin1(ManufacturerName));

    // The start-up guard comes first of the program's own modules, once a message box can be shown. A
    // refused user language ends the program here: no window exists yet and no setting has been read.
    UnitRunUtils::InitializeRunUtilsModule([](const QString &text, const QString &caption) {
        Platform::ShowMessageBox(text, caption, QMessageBox::Critical);
    });
    if (UnitRunUtils::UserLanguageIsAmongUnwantedUserLanguages)
        return UnitRunUtils::UnwantedUserLanguageExitCode;

    InitializeLanguageModule();
    InitializeMainModule();

    // The tone of the play button goes to the desktop's default audio output.
    Platform::TQtSoundPlayer soundPlayer;
    Platform::SetSoundPlayer(&soundPlayer);
    struct TUninstall {
        ~TUninstall() { Platform::SetSoundPlayer(nullptr); }
    } uninstallSoundPlayer;

    // The look every window shares: the toolkit style with the hints' timing.
    SetProgramStyle();

    TFormMain formMain; // its creation loads everything and shows the window
    TFormDebug formDebug(formMain.windowTitle()); // hidden until Ctrl+Alt+D; gone before the main window
    CreateFormSettings(&formMain);
    return application.exec();
}
