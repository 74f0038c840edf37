// SPDX-License-Identifier: GPL-3.0-or-later
// TFormSettings is the settings dialog: CSV options, mouse wheel, the number of harmonic curves, line
// widths, graph style, colours, sound parameters and the user language. It edits staged copies of the
// settings, which the main window's settings button copies back on OK; Cancel, Esc and the close button
// drop them. The dialog exists once (FormSettings), from start-up to the end of the program, and keeps
// its own position in the settings file.
#pragma once

#include "unitsettings/engine/settingsstate.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QStyledItemDelegate>

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;

// A colour swatch: a 21 × 21 black frame panel and on it, inset by 2 pixels, a 17 × 17 panel in the
// staged colour. A mouse press on either (or Space or Enter while the swatch has the focus) asks for a
// new colour.
class TColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit TColorSwatch(QWidget *parent);
    QFrame *Inner = nullptr;
    void SetColor(TColor color);

signals:
    void Pressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void SetFrameColor(const QColor &color);
};

// The language list: each entry shows the language's flag before its own name, in the edit field and
// in the drop-down list alike.
class TComboBoxLanguage : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

signals:
    void FocusLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// Draws entry index of the language list into rect of canvas: the current brush fills the rectangle,
// the flag stands 2 pixels from the left edge, vertically centred, its bottom-left pixel's colour
// transparent; the name follows 8 pixels after the flag. Used for the edit field and the drop-down list.
void ComboBoxLanguageOnDrawItem(QPainter &canvas, const QComboBox &comboBox, int index, const QRect &rect);

class TFormSettings : public QDialog {
    Q_OBJECT
public:
    explicit TFormSettings(QWidget *parent = nullptr);

    QGroupBox *GroupBoxGeneral = nullptr;
    QLabel *LabelCsvSeparatorChar = nullptr;
    QComboBox *ComboBoxCsvSeparatorChar = nullptr;
    QCheckBox *CheckBoxCsvFilesContainHeaderLineFlag = nullptr;
    QCheckBox *CheckBoxInvertMouseWheelFlag = nullptr;

    QGroupBox *GroupBoxGraphic = nullptr;
    QLabel *LabelMaxHarmonicsGraphCount = nullptr;
    QSpinBox *SpinEditMaxHarmonicsGraphCount = nullptr;
    QGroupBox *GroupBoxLineWidths = nullptr;
    QLabel *LabelAxesWidth = nullptr;
    QSpinBox *SpinEditAxesWidth = nullptr;
    QLabel *LabelFunctionWidth = nullptr;
    QSpinBox *SpinEditFunctionWidth = nullptr;
    QLabel *LabelFourierSeriesWidth = nullptr;
    QSpinBox *SpinEditFourierSeriesWidth = nullptr;
    QLabel *LabelHarmonicsWidth = nullptr;
    QSpinBox *SpinEditHarmonicsWidth = nullptr;
    QLabel *LabelHighlightedHarmonicWidth = nullptr;
    QSpinBox *SpinEditHighlightedHarmonicWidth = nullptr;
    QCheckBox *CheckBoxGridLinesDotted = nullptr;
    QCheckBox *CheckBoxGraphFontBold = nullptr;

    QGroupBox *GroupBoxColors = nullptr;
    QLabel *LabelAxesColor = nullptr;
    TColorSwatch *PanelAxesColorFrame = nullptr;
    QLabel *LabelFunctionColor = nullptr;
    TColorSwatch *PanelFunctionColorFrame = nullptr;
    QLabel *LabelFourierSeriesColor = nullptr;
    TColorSwatch *PanelFourierSeriesColorFrame = nullptr;
    QLabel *LabelHarmonicsColor = nullptr;
    TColorSwatch *PanelHarmonicsColorFrame = nullptr;
    QLabel *LabelHighlightedHarmonicColor = nullptr;
    TColorSwatch *PanelHighlightedHarmonicColorFrame = nullptr;
    QLabel *LabelGridLineColor = nullptr;
    TColorSwatch *PanelGridLineColorFrame = nullptr;
    QLabel *LabelBackgroundColor = nullptr;
    TColorSwatch *PanelBackgroundColorFrame = nullptr;

    QGroupBox *GroupBoxSound = nullptr;
    QLabel *LabelSoundFilePlayTime = nullptr;
    QSpinBox *SpinEditSoundFilePlayTime = nullptr;
    QGroupBox *RadioGroupFrequency = nullptr;
    QButtonGroup *RadioGroupFrequencyItems = nullptr;
    QGroupBox *RadioGroupSampleRate = nullptr;
    QButtonGroup *RadioGroupSampleRateItems = nullptr;

    QGroupBox *GroupBoxLanguage = nullptr;
    TComboBoxLanguage *ComboBoxLanguage = nullptr;

    QPushButton *BitBtnOk = nullptr;
    QPushButton *BitBtnCancel = nullptr;
    QTimer *TimerShortDelay = nullptr;

    // Beyond the designed controls: the box for a projector, right of the general box, with the graph
    // text size and a line that names the full-screen key.
    QGroupBox *GroupBoxProjector = nullptr;
    QLabel *LabelGraphTextSize = nullptr;
    QSpinBox *SpinEditGraphTextSize = nullptr;
    QLabel *LabelFullScreen = nullptr;

    // The rows of the curves other modules attached (AttachedCurveSettings), in their order: a width after
    // the designed widths, a colour after the designed colours; with what the dialog stages for them.
    struct TAttachedCurveRow {
        QLabel *LabelWidth = nullptr;
        QSpinBox *SpinEditWidth = nullptr;
        QLabel *LabelColor = nullptr;
        TColorSwatch *PanelColorFrame = nullptr;
        TColor NewColor = 0;
        int NewWidth = 0;
    };
    std::vector<TAttachedCurveRow> AttachedCurveRows;
    // OK: the attached curves' staged widths and colours into their modules' variables.
    void TakeStagedCurveSettings();

    void FormSettingsOnCreate();
    void FormSettingsOnShow();
    void FormSettingsOnClose();
    void ChangeLanguage(TLanguage L);
    void UpdateRadioGroupFrequency(int SampleRateIndex, int FrequencyIndex);
    void UpdateRadioGroupsSampleRateAndFrequency(int SampleRateIndex, int FrequencyIndex);
    void ComboBoxCsvSeparatorCharOnChange(int index);
    void ComboBoxLanguageOnChange(int index);
    void RadioGroupSampleRateOnClick(int index);
    void TimerShortDelayOnTimer();
    // The colour choice for one swatch: the colour dialog with the swatch's title and staged colour.
    void PanelColorOnMouseDown(TColorSwatch *sender);

    // The selected item of a radio group, −1 for none.
    static int ItemIndex(const QButtonGroup *group);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    struct TSwatch {
        TColorSwatch *Panel;
        TColor TStagedSettings::*Staged;
        const char *Title;
    };
    std::array<TSwatch, 7> Swatches() const;
    // Starts the short-delay timer unless it is running already.
    void StartTimerShortDelay();
    void CreateControls();
};

extern QPointer<TFormSettings> FormSettings;

// Creates FormSettings, as start-up does after the main window, unless it exists; returns it.
TFormSettings *CreateFormSettings(QWidget *parent);

// The module's start step: the main window's settings button opens the dialog, and OK applies what it
// staged to the program and the main window.
void InitializeSettingsModule();
