// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's lasting texts in one language: program title, window title, the graph menu's
// captions, the controls' hints and the help page. Start-up and the settings dialog's OK path call it.
#include "unitmain/window/mainwindow.h"

#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/help.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "unitmain/window/attachments.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include <initializer_list>

// Works only from its argument: the settings dialog calls it with the chosen language before that
// language becomes the current one.
void TFormMain::ChangeLanguage(TLanguage L) {
    // The program's title is the one its window titles begin with. Qt for X11 and Wayland would append
    // an application display name to every title that does not end in it (" Sinuflex - Triangle —
    // Sinuflex"), so the program has none: an empty one, which every title ends in.
    QGuiApplication::setApplicationDisplayName(QString());

    // Only this language's name of the user-defined set; the other keeps what it has.
    UpdateUserFunctionName(L);
    setWindowTitle(MainWindowTitle(Coefficients.FourierCoefficientSet, L));

    PopupMenuItemCopyGraphic->setText(PopupMenuItemCopyGraphicCaption[L]);
    PopupMenuItemSaveGraphic->setText(PopupMenuItemSaveGraphicCaption[L]);
    PopupMenuItemSaveFunctionValues->setText(PopupMenuItemSaveFunctionValuesCaption[L]);
    PopupMenuItemShowFunction->setText(PopupMenuItemShowFunctionCaption[L]);
    PopupMenuItemShowFourierSeries->setText(PopupMenuItemShowFourierSeriesCaption[L]);
    PopupMenuItemShowHarmonics->setText(PopupMenuItemShowHarmonicsCaption[L]);
    PopupMenuItemHighlightSelectedHarmonic->setText(PopupMenuItemHighlightSelectedHarmonicCaption[L]);
    PopupMenuItemShowApproximationError->setText(PopupMenuItemShowApproximationErrorCaption[L]);
    PopupMenuItemXzoomFactor[1]->setText(PopupMenuItemXzoomFactor1Caption[L]);
    PopupMenuItemXzoomFactor[2]->setText(PopupMenuItemXzoomFactor2Caption[L]);
    PopupMenuItemXzoomFactor[3]->setText(PopupMenuItemXzoomFactor3Caption[L]);
    PopupMenuItemXzoomFactor[4]->setText(PopupMenuItemXzoomFactor4Caption[L]);
    PopupMenuItemXzoomFactor[5]->setText(PopupMenuItemXzoomFactor5Caption[L]);
    PopupMenuItemXzoomFactor[6]->setText(PopupMenuItemXzoomFactor6Caption[L]);
    PopupMenuItemXzoomFactor[7]->setText(PopupMenuItemXzoomFactor7Caption[L]);
    const std::vector<TGraphMenuItem> &attached = AttachedGraphMenuItems();
    for (std::size_t i = 0; i < attached.size(); ++i)
        AttachedGraphMenuItemActions[i]->setText((*attached[i].Caption)[L]);
    const std::vector<TGraphMenuItem> &speaker = AttachedSpeakerMenuItems();
    for (std::size_t i = 0; i < speaker.size(); ++i)
        if (speaker[i].Caption)
            AttachedSpeakerMenuItemActions[i]->setText((*speaker[i].Caption)[L]);
    if (SpeakerMenu) {
        const TMultilingualString *title = AttachedSpeakerMenuTitle();
        const TMultilingualString *hint = AttachedSpeakerMenuHint();
        SpeakerMenu->setTitle(title ? (*title)[L] : QString());
        SpeakerMenu->setAccessibleName(title ? (*title)[L] : QString());
        SpeakerMenu->setToolTipsVisible(true);
        SpeakerMenu->menuAction()->setToolTip(hint ? (*hint)[L] : QString());
        SpeakerMenu->setAccessibleDescription(hint ? (*hint)[L] : QString());
    }

    LabelForeFactor->setToolTip(LabelForeFactorHint[L]);
    // The fore-factor field shows its hint only for the user-defined set, and the window keeps it
    // empty while hidden; only a shown hint changes its language here.
    if (!EditForeFactor->toolTip().isEmpty())
        EditForeFactor->setToolTip(EditForeFactorHint[L]);
    LabelMaxIndex->setToolTip(LabelMaxIndexHint[L]);
    LabelMaxIndexSubscript->setToolTip(LabelMaxIndexHint[L]);
    SpeedButtonCoefficientFileOpen->setToolTip(SpeedButtonCoefficientFileOpenHint[L]);
    SpeedButtonCoefficientFileSaveAs->setToolTip(SpeedButtonCoefficientFileSaveAsHint[L]);
    SpeedButtonCosine->setToolTip(SpeedButtonCosineHint[L]);
    SpeedButtonSine->setToolTip(SpeedButtonSineHint[L]);
    SpeedButtonSineAbsolute->setToolTip(SpeedButtonSineAbsoluteHint[L]);
    SpeedButtonTriangle->setToolTip(SpeedButtonTriangleHint[L]);
    SpeedButtonSawtooth->setToolTip(SpeedButtonSawtoothHint[L]);
    SpeedButtonSquareWave->setToolTip(SpeedButtonSquareHint[L]);
    SpeedButtonUserFunction->setToolTip(SpeedButtonUserFunctionHint[L]);
    SpeedButtonResetFourierCoefficientSetUserFunction->setToolTip(
        SpeedButtonResetFourierCoefficientSetUserFunctionHint[L]);
    SpeedButtonHelp->setToolTip(SpeedButtonHelpHint[L]);
    SpeedButtonSettings->setToolTip(SpeedButtonSettingsHint[L]);
    SpeedButtonSound->setToolTip(SpeedButtonSoundHint[L]);
    SpeedButtonSoundFileSaveAs->setToolTip(SpeedButtonSoundFileSaveAsHint[L]);

    // What a screen reader says: a short name of each control's purpose, its hint as the description.
    const auto waveformButtons = WaveformButton();
    for (int set = 0; set < FourierCoefficientSetCount; ++set)
        waveformButtons[set]->setAccessibleName(WaveformName[set][L]);
    SpeedButtonResetFourierCoefficientSetUserFunction->setAccessibleName(
        SpeedButtonResetFourierCoefficientSetUserFunctionName[L]);
    SpeedButtonHelp->setAccessibleName(SpeedButtonHelpName[L]);
    SpeedButtonSettings->setAccessibleName(SpeedButtonSettingsName[L]);
    SpeedButtonSound->setAccessibleName(SpeedButtonSoundName[L]);
    SpeedButtonSoundFileSaveAs->setAccessibleName(SpeedButtonSoundFileSaveAsName[L]);
    SpeedButtonCoefficientFileOpen->setAccessibleName(SpeedButtonCoefficientFileOpenName[L]);
    SpeedButtonCoefficientFileSaveAs->setAccessibleName(SpeedButtonCoefficientFileSaveAsName[L]);
    for (QWidget *control : std::initializer_list<QWidget *>{
             SpeedButtonCosine, SpeedButtonSine, SpeedButtonSineAbsolute, SpeedButtonTriangle, SpeedButtonSawtooth,
             SpeedButtonSquareWave, SpeedButtonUserFunction, SpeedButtonResetFourierCoefficientSetUserFunction,
             SpeedButtonHelp, SpeedButtonSettings, SpeedButtonSound, SpeedButtonSoundFileSaveAs,
             SpeedButtonCoefficientFileOpen, SpeedButtonCoefficientFileSaveAs, LabelForeFactor, EditForeFactor,
             LabelMaxIndex})
        control->setAccessibleDescription(control->toolTip());
    EditForeFactor->setAccessibleName(EditForeFactorName[L]);
    LabelMaxIndex->setAccessibleName(LabelMaxIndexName[L]);
    SpinEditMaxHarmonic->setAccessibleName(SpinEditMaxHarmonicName[L]);
    SpinEditMaxHarmonic->setAccessibleDescription(SpinEditMaxHarmonicDescription[L]);
    StringGridCoefficients->setAccessibleName(StringGridCoefficientsName[L]);
    StringGridCoefficients->setAccessibleDescription(StringGridCoefficientsDescription[L]);
    ImageGraph->setAccessibleName(ImageGraphName[L]);
    UpdateGraphDescription(L);

    ChangeHelpLanguage(L);
}
