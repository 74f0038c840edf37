// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's popup menu: copying the graph, the two save commands, the five view switches and the
// seven x zoom steps; after them the items other modules attach (a function from a formula or a
// drawing, the error curve, the analysis window, the build-up, a sound as f, and the speaker button's
// menu). The main window builds it at start and opens it on a right click on the graph.
#include "unitmain/window/mainwindow.h"

#include "unitmain/window/attachments.h"
#include "unitmain/window/buttonglyphs.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/graph.h"
#include "platform/ui.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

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

    // Beyond the designed items, after a separator of their own: what the other modules attached. Check
    // items get their marks from the settings at start, as the view items do; a named key is the
    // window's (FormMainOnKeyDown), the menu only shows it.
    const std::vector<TGraphMenuItem> &attached = AttachedGraphMenuItems();
    if (!attached.empty())
        PopupMenuGraph->addSeparator();
    AddAttachedItems(PopupMenuGraph, attached, AttachedGraphMenuItemActions);
    CreateSpeakerMenu();

    connect(PopupMenuItemCopyGraphic, &QAction::triggered, this, &TFormMain::PopupMenuItemCopyGraphicOnClick);
    connect(PopupMenuItemSaveGraphic, &QAction::triggered, this, &TFormMain::PopupMenuItemSaveGraphicOnClick);
    connect(PopupMenuItemSaveFunctionValues, &QAction::triggered, this,
            &TFormMain::PopupMenuItemSaveFunctionValuesOnClick);
}

// The user-defined set has neither an exact function nor an approximation error unless it was made
// from a formula or a drawing, and the highlight means nothing without the harmonics. A greyed item
// keeps its check mark and its flag; the attached items say themselves when they can be chosen. What is
// still being typed goes into the graph first, so that copying and saving take what the window shows.
void TFormMain::PopupMenuGraphOnPopup() {
    CommitPendingEdits();
    const bool functionKnown = ExactFunction(Coefficients.FourierCoefficientSet) != nullptr;
    PopupMenuItemShowFunction->setEnabled(functionKnown);
    PopupMenuItemShowApproximationError->setEnabled(functionKnown);
    PopupMenuItemHighlightSelectedHarmonic->setEnabled(View.ShowHarmonicsFlag);
    UpdateAttachedItems(AttachedGraphMenuItems(), AttachedGraphMenuItemActions);
}

void TFormMain::AddAttachedItems(QMenu *menu, const std::vector<TGraphMenuItem> &items, std::vector<QAction *> &actions) {
    for (const TGraphMenuItem &item : items) {
        QAction *action = item.Caption ? menu->addAction(QString()) : menu->addSeparator();
        action->setCheckable(item.StartChecked != nullptr || item.Checked != nullptr);
        if (!item.Shortcut.isEmpty()) {
            action->setShortcut(item.Shortcut);
            action->setShortcutContext(Qt::WidgetShortcut);
        }
        const auto triggered = item.Triggered;
        if (triggered)
            connect(action, &QAction::triggered, this, [this, action, triggered] { triggered(*this, *action); });
        actions.push_back(action);
    }
}

void TFormMain::UpdateAttachedItems(const std::vector<TGraphMenuItem> &items, const std::vector<QAction *> &actions) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].Enabled)
            actions[i]->setEnabled(items[i].Enabled());
        if (items[i].Checked)
            actions[i]->setChecked(items[i].Checked());
    }
}

// The speaker button's menu: the button opens it when held down or right-clicked, and the graph menu
// holds it as its last item, where the keyboard reaches it too. A click on the button still switches
// the tone on and off.
void TFormMain::CreateSpeakerMenu() {
    const std::vector<TGraphMenuItem> &items = AttachedSpeakerMenuItems();
    if (items.empty())
        return;
    SpeakerMenu = new QMenu(this);
    AddAttachedItems(SpeakerMenu, items, AttachedSpeakerMenuItemActions);
    PopupMenuGraph->addSeparator();
    PopupMenuGraph->addMenu(SpeakerMenu);
    SpeedButtonSound->setMenu(SpeakerMenu);
    SpeedButtonSound->setPopupMode(QToolButton::DelayedPopup);
    SpeedButtonSound->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SpeedButtonSound, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        SpeakerMenu->popup(SpeedButtonSound->mapToGlobal(position));
    });
    connect(SpeakerMenu, &QMenu::aboutToShow, this, [this] {
        CommitPendingEdits();
        UpdateAttachedItems(AttachedSpeakerMenuItems(), AttachedSpeakerMenuItemActions);
    });
}

QAction *TFormMain::AttachedSpeakerMenuItem(int number) const {
    return number >= 0 && std::size_t(number) < AttachedSpeakerMenuItemActions.size()
               ? AttachedSpeakerMenuItemActions[std::size_t(number)]
               : nullptr;
}

QAction *TFormMain::AttachedGraphMenuItem(int number) const {
    return number >= 0 && std::size_t(number) < AttachedGraphMenuItemActions.size()
               ? AttachedGraphMenuItemActions[std::size_t(number)]
               : nullptr;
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

void TFormMain::PopupMenuItemCopyGraphicOnClick() { Platform::SetClipboardImage(GraphBitmap, TellClipboardRefused); }

void TellClipboardRefused(const QString &why) {
    Platform::ShowMessageBox(MessageBoxTextClipboardRefused[Language].arg(why), MessageBoxCaptionError[Language],
                             QMessageBox::Warning);
}
