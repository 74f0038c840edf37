// SPDX-License-Identifier: GPL-3.0-or-later
// The text floor of scripts/bench-start.sh: a plain Qt Widgets window of 800 × 600 with the least a
// window of text shows, one label, three text buttons and a table of 10 × 2 text cells, shown as soon as
// the application exists. What Sinuflex takes to its first frame beyond this is the program's own.
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Text floor"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A label of the text floor"), &window));
    auto *buttons = new QHBoxLayout;
    for (const char *text : {"First", "Second", "Third"})
        buttons->addWidget(new QPushButton(QString::fromLatin1(text), &window));
    layout->addLayout(buttons);
    auto *table = new QTableWidget(10, 2, &window);
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 2; ++column)
            table->setItem(row, column, new QTableWidgetItem(QStringLiteral("Cell %1.%2").arg(row).arg(column)));
    layout->addWidget(table);
    window.resize(800, 600);
    window.show();
    return application.exec();
}
