// SPDX-License-Identifier: GPL-3.0-or-later
// TFormMain is the main window: the coefficient grid, the fore-factor and highest-harmonic fields, the
// waveform and command buttons, and the graph with its popup menu. Its handlers keep the names they
// have throughout the program; each group lives in its own source file:
//   mainwindow.cpp       start-up, layout, window keys and mouse wheel, closing, waveform and reset buttons
//   coefficientgrid.cpp  the coefficient grid editor
//   maxharmonic.cpp      the fore-factor field and the highest-harmonic field
//   graphmenu.cpp        the graph's popup menu
//   filehandlers.cpp     loading and saving coefficient files, exporting values and pictures
//   mainwindowtexts.cpp  the texts of the window in the current language
//   helpanddebug.cpp     the help button and F1, and the way to the debug log window
//   settingsbutton.cpp   the settings button: the settings dialog and applying what it staged
//   soundhandlers.cpp    the sound buttons: the looping tone and the WAV file
//   analysishandlers.cpp the error curve, the residual tone and the window "Spectrum and convergence"
// and in the function module, src/unitfunction/window/functionmenu.cpp: the graph menu's two items for
// a function from a formula or a drawing, and the formula kept in the settings at start.
#pragma once

#include "coefficientgrid.h"
#include "savefile.h"
#include "state.h"
#include "unitlanguage.h"
#include "windowseam.h"

#include <QMainWindow>

#include <array>

class QAction;
class QActionGroup;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTimer;
class QToolButton;

// The graph image: shows the graph bitmap as last painted and opens the graph menu on a right click.
class TImageGraph : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class TFormMain : public QMainWindow, public TMainWindowSeam {
    Q_OBJECT
public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // ----- controls -------------------------------------------------------------------------------
    TStringGridCoefficients *StringGridCoefficients = nullptr;
    QFrame *PanelGraph = nullptr;
    TImageGraph *ImageGraph = nullptr;
    QLabel *LabelForeFactor = nullptr;
    QLineEdit *EditForeFactor = nullptr;
    QLabel *LabelMaxIndex = nullptr;
    QLabel *LabelMaxIndexSubscript = nullptr;
    QSpinBox *SpinEditMaxHarmonic = nullptr;
    QToolButton *SpeedButtonCosine = nullptr;
    QToolButton *SpeedButtonSine = nullptr;
    QToolButton *SpeedButtonSineAbsolute = nullptr;
    QToolButton *SpeedButtonTriangle = nullptr;
    QToolButton *SpeedButtonSawtooth = nullptr;
    QToolButton *SpeedButtonSquareWave = nullptr;
    QToolButton *SpeedButtonUserFunction = nullptr;
    QButtonGroup *WaveformButtons = nullptr;
    QToolButton *SpeedButtonResetFourierCoefficientSetUserFunction = nullptr;
    QToolButton *SpeedButtonHelp = nullptr;
    QToolButton *SpeedButtonSettings = nullptr;
    QToolButton *SpeedButtonSound = nullptr;
    QToolButton *SpeedButtonSoundFileSaveAs = nullptr;
    QToolButton *SpeedButtonCoefficientFileOpen = nullptr;
    QToolButton *SpeedButtonCoefficientFileSaveAs = nullptr;
    QTimer *TimerClearSpinEditSelection = nullptr;

    QMenu *PopupMenuGraph = nullptr;
    QAction *PopupMenuItemCopyGraphic = nullptr;
    QAction *PopupMenuItemSaveGraphic = nullptr;
    QAction *PopupMenuItemSaveFunctionValues = nullptr;
    QAction *PopupMenuItemShowFunction = nullptr;
    QAction *PopupMenuItemShowFourierSeries = nullptr;
    QAction *PopupMenuItemShowHarmonics = nullptr;
    QAction *PopupMenuItemHighlightSelectedHarmonic = nullptr;
    QAction *PopupMenuItemShowApproximationError = nullptr;
    std::array<QAction *, 8> PopupMenuItemXzoomFactor{}; // [1..7]
    QActionGroup *PopupMenuXzoomFactorGroup = nullptr;
    // After the third separator: a function from a formula or a drawing, the error curve, the residual
    // tone, the analysis window.
    QAction *PopupMenuItemFunctionFromFormula = nullptr;
    QAction *PopupMenuItemDrawFunction = nullptr;
    QAction *PopupMenuItemShowErrorCurve = nullptr;
    QAction *PopupMenuItemPlayResidual = nullptr;
    QAction *PopupMenuItemSpectrumAndConvergence = nullptr;

    // The seven waveform buttons in the order of their sets.
    std::array<QToolButton *, 7> WaveformButton() const;

    // ----- start-up, window events, waveform and reset buttons (mainwindow.cpp) -----------------
    void FormMainOnCreate();
    void FormMainOnResize();
    // Key preview: sees every key of the window before the focused control; key := 0 consumes it.
    void FormMainOnKeyDown(int &key, Qt::KeyboardModifiers shift);
    void FormMainOnClose();
    void ComponentOnMouseWheel(QObject *sender, Qt::KeyboardModifiers shift, int wheelDelta, bool &handled);
    void SpeedButtonWaveformOnClick(QToolButton *sender);
    // Makes a set the current one as its waveform button does, without moving the focus: the fields
    // only the user-defined set may use, its button, its coefficients, the lowest highest harmonic,
    // every curve and the graph. The function module shows its previews so.
    void ShowFourierCoefficientSet(TFourierCoefficientSet set);
    void SpeedButtonResetFourierCoefficientSetUserFunctionOnClick();
    // Call points of features that other parts of the program provide.
    void SpeedButtonHelpOnClick();
    void SpeedButtonSettingsOnClick();
    void SpeedButtonSoundOnClick();
    void SpeedButtonSoundFileSaveAsOnClick();
    void SpeedButtonCoefficientFileOpenOnClick();
    // The rest of the open, once the dialog has answered; previous is the file location before it.
    void OpenChosenFourierCoefficientSetFile(TFileChoice choice, const TFileLocation &previous);
    void SpeedButtonCoefficientFileSaveAsOnClick();
    void ShowDebugWindow();

    // ----- coefficient grid editor (coefficientgrid.cpp) ------------------------------------------
    void SetStringGridCoefficientsColWidths();
    void FillStringGridCoefficientsFixedColAndRow();
    bool CellTextIsValid(int col, int row);
    // False when the cell's text, though valid, does not convert to a finite number; the coefficient
    // then keeps its value.
    bool UpdateFourierCoefficients(int col, int row);
    // Brings the grid from showing rows up to lastMaxHarmonic to rows up to nextMaxHarmonic.
    void DisplayFourierCoefficients(int lastMaxHarmonic, int nextMaxHarmonic) override;
    // The spin edit's minimum: −1 while a[0] ≠ 0, else 0.
    void ApplyLowerBoundRule();
    void StringGridCoefficientsOnEnter();
    void StringGridCoefficientsOnExit();
    void StringGridCoefficientsOnSelectCell(int aCol, int aRow, bool &canSelect);
    // abort := true stops the press before it selects a cell (a commit that could not convert).
    void StringGridCoefficientsOnMouseDown(bool &abort);
    void StringGridCoefficientsOnKeyDown(int &key, Qt::KeyboardModifiers shift);
    // key is the typed character; setting it to 0 drops it.
    void StringGridCoefficientsOnKeyPress(QChar &key);
    void StringGridCoefficientsOnKeyUp();
    void StringGridCoefficientsMouseOnMove(int x, int y);

private:
    // Takes the current cell's text into the coefficients and redraws; false when it did not convert.
    bool CommitStringGridCoefficientsCell();

public:
    // ----- fore factor and highest harmonic (maxharmonic.cpp) -------------------------------------
    void EditForeFactorOnKeyPress(QChar &key);
    // Takes what is still being typed into the set before a command uses it (saving, playing, the
    // graph menu; their buttons take no focus): the current cell as leaving it does, the fore factor
    // as Enter does, each with its beep for an invalid text. Texts that show the set's values are left
    // alone.
    void CommitPendingEdits();
    void SpinEditMaxHarmonicOnKeyDown(int &key, Qt::KeyboardModifiers shift);
    void SpinEditMaxHarmonicOnChange();
    void SelectValidCell();
    void TimerClearSpinEditSelectionOnTimer();
    // Binds the two fields' keys, the value change and the selection timer to the handlers above.
    void WireForeFactorAndMaxHarmonic();

    // ----- graph menu (graphmenu.cpp) -------------------------------------------------------------
    void CreatePopupMenuGraph();
    void PopupMenuGraphOnPopup();
    void PopupMenuItemShowGraphicsElementOnClick(QAction *sender);
    void PopupMenuItemXzoomFactorOnClick(QAction *sender);
    void PopupMenuItemCopyGraphicOnClick();

    // ----- error curve, residual tone, analysis window (analysishandlers.cpp) ---------------------
    void PopupMenuItemShowErrorCurveOnClick();
    void PopupMenuItemPlayResidualOnClick();
    // The menu item and F3: shows the window "Spectrum and convergence".
    void ShowAnalysisWindow();
    // Selects a coefficient's cell as a click on it does (what is being typed is taken first), also
    // when it is the current cell already: the graph and the spectrum highlight its harmonic.
    void SelectHarmonicCell(int col, int row);

    // ----- coefficient files and exports (filehandlers.cpp) -------------------------------------
    void PopupMenuItemSaveGraphicOnClick();
    void PopupMenuItemSaveFunctionValuesOnClick();
    // Start-up: loads the saved coefficient file when it exists, else clears the user-defined set.
    void LoadLastFourierCoefficientSetFile();
    // The file the open dialog returned last; it offers that name again.
    QString OpenDialogFileName;

    // ----- a function from a formula or a drawing (src/unitfunction/window/functionmenu.cpp) --------
    void PopupMenuItemFunctionFromFormulaOnClick();
    void PopupMenuItemDrawFunctionOnClick();
    // Start-up, after the coefficient file: the user-defined set from the formula the settings keep.
    void LoadLastFunctionFormula();

    // ----- texts (mainwindowtexts.cpp) ------------------------------------------------------------
    void ChangeLanguage(TLanguage language);

    // ----- what the computation asks of the window -----------------------------------------------
    void ForeFactorLabelChanged(const QString &labelText, bool hintShown) override;
    void ForeFactorTextChanged(const QString &text) override;
    void WindowTitleChanged(const QString &title) override;
    void CoefficientLooksChanged(bool userDefined) override;
    void GraphRepainted() override;
    void SoundButtonAllowed(bool enabled) override;
    void XZoomFactorIndexApplied(int index) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The set and the fields only the user-defined set may use, without assigning its coefficients.
    void ChooseFourierCoefficientSet(TFourierCoefficientSet set);
    void CreateControls();
    // Key preview and wheel routing see the events of this component and of everything inside it.
    void WatchComponent(QObject *component);
    void LayOutControls();
    void FitLabelForeFactor();
    int EditForeFactorWidth() const;
    int SpinEditMaxHarmonicWidth() const;
    int FieldRowWidth(int indexColWidth) const;
};

// The window placement of the main window, the settings dialog and the debug window. formLeft and
// formTop are the saved place of the window's frame, formWidth and formHeight its size without the
// frame. The place is held to the work area of the screen it lies on (the primary screen's when it
// lies on none): a window that fits there with its frame comes onto it whole, a larger one keeps at
// least its top-left 48 × 48 pixels on it.
void MakeSureFormIsVisible(int formWidth, int formHeight, int &formLeft, int &formTop);
