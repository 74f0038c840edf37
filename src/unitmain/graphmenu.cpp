// The graph's popup menu.
#include "mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

// Fills the graph's popup menu in display order: three commands, five display switches and seven
// zoom steps, with a separator between the groups. Each action is kept in a member for later use,
// and its text starts empty. The window is parent of the menu and of the action group, and the
// menu is parent of its actions, so Qt deletes them all with the window.
void TFormMain::CreatePopupMenuGraph() {
    PopupMenuGraph = new QMenu(this);
    PopupMenuItemCopyGraphic = PopupMenuGraph->addAction(QString());
    PopupMenuItemSaveGraphic = PopupMenuGraph->addAction(QString());
    PopupMenuItemSaveFunctionValues = PopupMenuGraph->addAction(QString());
    PopupMenuGraph->addSeparator();
    PopupMenuItemShowFunction = PopupMenuGraph->addAction(QString());
    PopupMenuItemShowFourierSeries = PopupMenuGraph->addAction(QString());
    PopupMenuItemShowHarmonics = PopupMenuGraph->addAction(QString());
    PopupMenuItemHighlightSelectedHarmonic = PopupMenuGraph->addAction(QString());
    PopupMenuItemShowApproximationError = PopupMenuGraph->addAction(QString());
    for (QAction *item : {PopupMenuItemShowFunction, PopupMenuItemShowFourierSeries, PopupMenuItemShowHarmonics,
                          PopupMenuItemHighlightSelectedHarmonic, PopupMenuItemShowApproximationError})
        item->setCheckable(true);
    PopupMenuGraph->addSeparator();
    // A QActionGroup is exclusive by default, so checking one zoom step unchecks the previous one.
    // The array is filled from index 1 to 7, and index 0 is not set here.
    PopupMenuXzoomFactorGroup = new QActionGroup(this);
    for (int step = 1; step <= 7; ++step) {
        PopupMenuItemXzoomFactor[step] = PopupMenuGraph->addAction(QString());
        PopupMenuItemXzoomFactor[step]->setCheckable(true);
        PopupMenuXzoomFactorGroup->addAction(PopupMenuItemXzoomFactor[step]);
    }
}

void TFormMain::PopupMenuGraphOnPopup() {}
void TFormMain::PopupMenuItemShowGraphicsElementOnClick(QAction *) {}
void TFormMain::PopupMenuItemXzoomFactorOnClick(QAction *) {}
void TFormMain::PopupMenuItemCopyGraphicOnClick() {}
