// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of scripts/bench-start.sh: an empty Qt window, shown as soon as the application exists.
// What Sinuflex takes to start beyond this is the program's own start-up.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(800, 600);
    window.show();
    return application.exec();
}
