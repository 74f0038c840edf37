// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's way to the analysis of the series: the graph menu's error curve and residual tone,
// the window "Spectrum and convergence" (menu item and F3), and the cell a click on its spectrum
// selects.
#include "unitmain/window/mainwindow.h"

#include "unitanalysis/engine/analysisextension.h"
#include "unitmain/engine/state.h"
#include "unitanalysis/window/unitanalysis.h"

#include <QAction>

void TFormMain::PopupMenuItemShowErrorCurveOnClick() { SetShowErrorCurve(PopupMenuItemShowErrorCurve->isChecked()); }

void TFormMain::PopupMenuItemPlayResidualOnClick() { SetPlayResidual(PopupMenuItemPlayResidual->isChecked()); }

void TFormMain::ShowAnalysisWindow() {
    // The window shows the set as the main window does, what is still being typed included.
    CommitPendingEdits();
    ShowFormAnalysis(this);
}

void TFormMain::SelectHarmonicCell(int col, int row) {
    bool abort = false;
    StringGridCoefficientsOnMouseDown(abort);
    if (abort)
        return;
    TStringGridCoefficients *g = StringGridCoefficients;
    bool canSelect = true;
    StringGridCoefficientsOnSelectCell(col, row, canSelect);
    if (canSelect && (g->Col() != col || g->Row() != row))
        g->setCurrentIndex(g->model()->index(row - 1, col - 1));
}
