// Sinuflex: program entry. Starts the modules in their order and runs the main window until it closes.
#include "mainwindow.h"
#include "state.h"
#include "unitlanguage.h"
#include "unitsettings.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    InitializeLanguageModule();
    InitializeMainModule();
    QApplication application(argc, argv);
    TFormMain formMain; // its creation loads everything and shows the window
    CreateFormSettings(&formMain);
    return application.exec();
}
