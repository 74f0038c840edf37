// Sinuflex: program entry. Starts the modules in their order and runs the main window until it closes.
#include "mainwindow.h"
#include "platform/desktop.h"
#include "state.h"
#include "texts.h"
#include "unitlanguage.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    InitializeLanguageModule();
    InitializeMainModule();
    QApplication application(argc, argv);

    // How the desktop names, groups and shows the program.
    Platform::SetDesktopIdentity(ApplicationTitle[English], QString::fromLatin1(ManufacturerName));

    TFormMain formMain; // its creation loads everything and shows the window
    return application.exec();
}
