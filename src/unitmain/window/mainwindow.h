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
//   helpbutton.cpp       the help button and F1
//   settingsbutton.cpp   the settings button: the settings dialog and applying what it staged
//   soundhandlers.cpp    the sound buttons: the looping tone and the WAV file
// The other modules attach their own items, keys and commands to it (attachments.h); it names none of
// them.
#pragma once

#include "unitmain/window/coefficientgrid.h"
#include "unitmain/engine/state.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"
#include "unitmain/engine/mainnotices.h"
#include "unitmain/window/savefile.h"

#include <QAccessible>
#include <QMainWindow>

#include <array>
#include <vector>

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
struct TGraphMenuItem;

// The graph image: shows the graph bitmap as last painted and opens the graph menu on a right click, or
// when a finger rests on it (touch screens have no right button). The Tab key reaches it, a frame in the
// highlight colour shows that it has the focus, and the menu key or Shift+F10 opens the menu at the
// graph's top left. A screen reader reads it as an image: its name says what it shows, its description
// what it shows now.
class TImageGraph : public QWidget {
    Q_OBJECT
public:
    explicit TImageGraph(QWidget *parent = nullptr);
    // Where the menu opens when a key opens it: inside the graph area, near its top-left corner.
    QPoint KeyboardMenuPoint() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // A finger pressed at HoldPoint and not moved away: the menu opens when the timer runs out.
    QTimer *HoldTimer = nullptr;
    QPoint HoldPoint;
};

class TFormMain : public QMainWindow, public TMainListener, private QAccessible::ActivationObserver {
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
    // The item another module attached with this number (AttachGraphMenuItem), after the third
    // separator; null when there is none.
    QAction *AttachedGraphMenuItem(int number) const;
    // The speaker button's menu, when other modules attached items to it (AttachSpeakerMenuItem), and
    // the item with this number; null when there is none.
    QMenu *SpeakerMenu = nullptr;
    QAction *AttachedSpeakerMenuItem(int number) const;

    // The seven waveform buttons in the order of their sets.
    std::array<QToolButton *, 7> WaveformButton() const;

    // ----- start-up, window events, waveform and reset buttons (mainwindow.cpp) -----------------
    void FormMainOnCreate();
    void FormMainOnResize();
    // Key preview: sees every key of the window before the focused control; key := 0 consumes it.
    void FormMainOnKeyDown(int &key, Qt::KeyboardModifiers shift);
    void FormMainOnClose();
    // A browser's page may be closed or reloaded at any moment without the program being told: while it
    // is open, the settings are written as the close writes them whenever they have changed, while every
    // window stays as it is.
    void KeepSettingsOfOpenPage();
    void ComponentOnMouseWheel(QObject *sender, Qt::KeyboardModifiers shift, int wheelDelta, bool &handled);
    void SpeedButtonWaveformOnClick(QToolButton *sender);
    // Makes a set the current one as its waveform button does, without moving the focus: the fields
    // only the user-defined set may use, its button, its coefficients, the lowest highest harmonic,
    // every curve and the graph. The function module shows its previews so.
    void ShowFourierCoefficientSet(TFourierCoefficientSet set);
    void SpeedButtonResetFourierCoefficientSetUserFunctionOnClick();
    // Call points of features that other parts of the program provide; the settings button runs the
    // command the settings dialog's module attached.
    void SpeedButtonHelpOnClick();
    void SpeedButtonSettingsOnClick();
    void SpeedButtonSoundOnClick();
    void SpeedButtonSoundFileSaveAsOnClick();
    void SpeedButtonCoefficientFileOpenOnClick();
    // The rest of the open, once the dialog has answered; previous is the file location before it.
    void OpenChosenFourierCoefficientSetFile(TFileChoice choice, const TFileLocation &previous);
    void SpeedButtonCoefficientFileSaveAsOnClick();
    // The panel behind the graph takes the background colour of the settings.
    void ShowBackgroundColor();

    // ----- coefficient grid editor (coefficientgrid.cpp) ------------------------------------------
    void SetStringGridCoefficientsColWidths();
    void FillStringGridCoefficientsFixedColAndRow();
    bool CellTextIsValid(int col, int row);
    // False when the cell's text, though valid, does not convert to a finite number; the coefficient
    // then keeps its value.
    bool UpdateFourierCoefficients(int col, int row);
    // Brings the grid from showing rows up to lastMaxHarmonic to rows up to nextMaxHarmonic.
    void DisplayFourierCoefficients(int lastMaxHarmonic, int nextMaxHarmonic);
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
    // Selects a coefficient's cell as a click on it does (what is being typed is taken first), also
    // when it is the current cell already: the graph highlights its harmonic.
    void SelectHarmonicCell(int col, int row);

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

    // ----- coefficient files and exports (filehandlers.cpp) -------------------------------------
    void PopupMenuItemSaveGraphicOnClick();
    void PopupMenuItemSaveFunctionValuesOnClick();
    // Start-up: loads the saved coefficient file when it exists, else clears the user-defined set.
    void LoadLastFourierCoefficientSetFile();
    // The file the open dialog returned last; it offers that name again.
    QString OpenDialogFileName;

    // ----- texts (mainwindowtexts.cpp) ------------------------------------------------------------
    void ChangeLanguage(TLanguage language);

    // ----- what the main module announces, on the controls (mainwindow.cpp) ----------------------
    // The set's fore-factor label and field, its looks, the title and the grid's rows.
    void FourierCoefficientSetAssigned(TFourierCoefficientSet set) override;
    void WindowTitleChanged(const QString &title) override;
    // The zoom items' marks, and the sound button, which may be used only at the full period.
    void XWindowChanged() override;
    void GraphRepainted() override;
    void SoundPlaybackFailed(const QString &why) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The items of AttachedGraphMenuItems() and AttachedSpeakerMenuItems(), in their order.
    std::vector<QAction *> AttachedGraphMenuItemActions;
    std::vector<QAction *> AttachedSpeakerMenuItemActions;
    // Makes the actions of attached items in a menu (graphmenu.cpp).
    void AddAttachedItems(QMenu *menu, const std::vector<TGraphMenuItem> &items, std::vector<QAction *> &actions);
    // Brings the attached items' enabled states and marks up to date as their menu opens.
    void UpdateAttachedItems(const std::vector<TGraphMenuItem> &items, const std::vector<QAction *> &actions);
    void CreateSpeakerMenu();
    // The label left of the fore-factor field, and whether the field shows its hint.
    void ShowForeFactorLabel(const QString &labelText, bool hintShown);
    // The graph's description for a screen reader follows what it shows (GraphDescription), while a
    // screen reader listens; it is made anew when one begins to.
    void UpdateGraphDescription(TLanguage language);
    void accessibilityActiveChanged(bool active) override;
    // Editable (white) looks for the user-defined set, read-only grey for the presets.
    void ShowCoefficientLooks(bool userDefined);
    // The zoom items mark the step in force (graphmenu.cpp).
    void MarkXZoomFactorIndex(int index);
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

// What the program says when the browser does not let it write the clipboard (a desktop always does).
void TellClipboardRefused(const QString &why);

// The window placement of the main window, the settings dialog and the debug window. formLeft and
// formTop are the saved place of the window's frame, formWidth and formHeight its size without the
// frame. The place is held to the work area of the screen it lies on (the primary screen's when it
// lies on none): a window that fits there with its frame comes onto it whole, a larger one keeps at
// least its top-left 48 × 48 pixels on it.
void MakeSureFormIsVisible(int formWidth, int formHeight, int &formLeft, int &formTop);

// The placement of a window whose size the user chooses: first the size is reduced, where it is larger,
// to the work area of the screen at the saved place less the window's frame (a size saved on a larger
// screen, or edited by hand), then the place is held by MakeSureFormIsVisible, so that the window comes
// onto that work area whole.
void MakeSureFormFits(int &formWidth, int &formHeight, int &formLeft, int &formTop);

// Where a window of that size (without frame) opens beside the main window when it has no saved place:
// left or right of it, wherever it fits whole on the main window's work area (the side with more room
// first), else over the main window's graph, right of the grid, so that the grid stays in sight.
QPoint PlaceBesideFormMain(const TFormMain &formMain, QSize size);
