// Sinuflex: program entry. Starts the modules in their order and runs the main window until it closes.
#include "mainwindow.h"
#include "programstyle.h"
#include "state.h"
#include "unitlanguage.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    InitializeLanguageModule();
    InitializeMainModule();
    QApplication application(argc, argv);

    // The look every window shares: the toolkit style with the hints' timing.
    SetProgramStyle();

    TFormMain formMain; // its creation loads everything and shows the window
    return application.exec();
}
