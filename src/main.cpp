// Sinuflex: program entry. Starts the modules in their order and runs the main window.
#include "mainwindow.h"
#include "state.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    InitializeMainModule();
    QApplication application(argc, argv);
    TFormMain formMain;
    formMain.show();
    return application.exec();
}
