// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's popup menu: copying the graph, the two save commands, the five view switches and the
// seven x zoom steps; after them a function from a formula or a drawing, the error curve, the residual
// tone and the analysis window. The main window builds it at start and opens it on a right click on the
// graph.
#include "unitmain/window/mainwindow.h"

#include "unitanalysis/engine/analysisextension.h"
#include "unitmain/window/buttonglyphs.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/graph.h"
#include "platform/ui.h"
#include "unitmain/engine/state.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

void TFormMain::CreatePopupMenuGraph() {
    PopupMenuGraph = new QMenu(this);
    // Captions come with the language; the pictures are drawn when the menu first opens.
    PopupMenuItemCopyGraphic = PopupMenuGraph->addAction(CopyGraphicGlyph(), QString());
    PopupMenuItemSaveGraphic = PopupMenuGraph->addAction(SaveGraphicGlyph(), QString());
    PopupMenuItemSaveFunctionValues = PopupMenuGraph->addAction(SaveFunctionValuesGlyph(), QString());
    PopupMenuGraph->addSeparator();

    // Each view switch is a check item of its own; its tag says which element it shows.
    int tag = 1;
    for (QAction **item : {&PopupMenuItemShowFunction, &PopupMenuItemShowFourierSeries, &PopupMenuItemShowHarmonics,
                           &PopupMenuItemHighlightSelectedHarmonic, &PopupMenuItemShowApproximationError}) {
        *item = PopupMenuGraph->addAction(QString());
        (*item)->setCheckable(true);
        (*item)->setData(tag++);
        QAction *action = *item;
        // triggered comes after the check mark has toggled.
        connect(action, &QAction::triggered, this, [this, action] { PopupMenuItemShowGraphicsElementOnClick(action); });
    }
    PopupMenuGraph->addSeparator();

    // The zoom steps are one radio group; the tag is the step.
    PopupMenuXzoomFactorGroup = new QActionGroup(this);
    PopupMenuXzoomFactorGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (int step = 1; step <= 7; ++step) {
        QAction *action = PopupMenuGraph->addAction(QString());
        action->setCheckable(true);
        action->setData(step);
        PopupMenuXzoomFactorGroup->addAction(action);
        PopupMenuItemXzoomFactor[step] = action;
        connect(action, &QAction::triggered, this, [this, action] { PopupMenuItemXzoomFactorOnClick(action); });
    }

    // Beyond the designed items, after a separator of their own: a function from a formula or a drawing
    // (the function module), then the error curve, the residual tone and the analysis window.
    PopupMenuGraph->addSeparator();
    PopupMenuItemFunctionFromFormula = PopupMenuGraph->addAction(QString());
    PopupMenuItemDrawFunction = PopupMenuGraph->addAction(QString());
    connect(PopupMenuItemFunctionFromFormula, &QAction::triggered, this,
            &TFormMain::PopupMenuItemFunctionFromFormulaOnClick);
    connect(PopupMenuItemDrawFunction, &QAction::triggered, this, &TFormMain::PopupMenuItemDrawFunctionOnClick);
    PopupMenuItemShowErrorCurve = PopupMenuGraph->addAction(QString());
    PopupMenuItemShowErrorCurve->setCheckable(true); // marked from the settings at start, as the view items
    PopupMenuItemPlayResidual = PopupMenuGraph->addAction(QString());
    PopupMenuItemPlayResidual->setCheckable(true);
    PopupMenuItemSpectrumAndConvergence = PopupMenuGraph->addAction(QString());
    // F3 is the window's key (FormMainOnKeyDown); the menu only names it.
    PopupMenuItemSpectrumAndConvergence->setShortcut(QKeySequence(Qt::Key_F3));
    PopupMenuItemSpectrumAndConvergence->setShortcutContext(Qt::WidgetShortcut);
    connect(PopupMenuItemShowErrorCurve, &QAction::triggered, this, &TFormMain::PopupMenuItemShowErrorCurveOnClick);
    connect(PopupMenuItemPlayResidual, &QAction::triggered, this, &TFormMain::PopupMenuItemPlayResidualOnClick);
    connect(PopupMenuItemSpectrumAndConvergence, &QAction::triggered, this, &TFormMain::ShowAnalysisWindow);

    connect(PopupMenuItemCopyGraphic, &QAction::triggered, this, &TFormMain::PopupMenuItemCopyGraphicOnClick);
    connect(PopupMenuItemSaveGraphic, &QAction::triggered, this, &TFormMain::PopupMenuItemSaveGraphicOnClick);
    connect(PopupMenuItemSaveFunctionValues, &QAction::triggered, this,
            &TFormMain::PopupMenuItemSaveFunctionValuesOnClick);
}

// The user-defined set has neither an exact function nor an approximation error unless it was made
// from a formula or a drawing, and the highlight means nothing without the harmonics. A greyed item
// keeps its check mark and its flag. Drawing needs the full period, as the tone does. What is still
// being typed goes into the graph first, so that copying and saving take what the window shows.
void TFormMain::PopupMenuGraphOnPopup() {
    CommitPendingEdits();
    const bool functionKnown = ExactFunction(Coefficients.FourierCoefficientSet) != nullptr;
    PopupMenuItemShowFunction->setEnabled(functionKnown);
    PopupMenuItemShowApproximationError->setEnabled(functionKnown);
    PopupMenuItemHighlightSelectedHarmonic->setEnabled(View.ShowHarmonicsFlag);
    PopupMenuItemDrawFunction->setEnabled(View.XZoomFactorIndex == 1);
    // The error and the residual need f too; greyed, they keep their marks as the designed items do.
    PopupMenuItemShowErrorCurve->setEnabled(functionKnown);
    PopupMenuItemPlayResidual->setEnabled(functionKnown);
}

// The curves are already computed; the switch only repaints.
void TFormMain::PopupMenuItemShowGraphicsElementOnClick(QAction *sender) {
    const bool checked = sender->isChecked();
    switch (sender->data().toInt()) {
    case 1: View.ShowFunctionFlag = checked; break;
    case 2: View.ShowFourierSeriesFlag = checked; break;
    case 3: View.ShowHarmonicsFlag = checked; break;
    case 4: View.HighlightSelectedHarmonicFlag = checked; break;
    case 5: View.ShowApproximationErrorFlag = checked; break;
    default: break;
    }
    DrawGraph();
}

// Also for the step already marked: it recomputes and repaints all the same.
void TFormMain::PopupMenuItemXzoomFactorOnClick(QAction *sender) {
    View.XZoomFactorIndex = sender->data().toInt();
    ChangeXZoomFactorIndex();
}

// The zoom items' marks always equal the zoom step in force, also when the step came from outside
// 1..7 and was replaced by step 1 after the marks had been set.
void TFormMain::MarkXZoomFactorIndex(int index) {
    for (int step = 1; step <= 7; ++step)
        PopupMenuItemXzoomFactor[step]->setChecked(step == index);
}

void TFormMain::PopupMenuItemCopyGraphicOnClick() { Platform::SetClipboardImage(GraphBitmap); }
