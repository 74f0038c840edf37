// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's texts in both languages: titles, hints, menu captions, file dialogs and messages.
// The window applies the lasting ones when the language changes; the others are looked up with the
// current language where they are shown.
#pragma once

#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QString>

#include <array>

// The text with its first "%1" replaced, as the file messages take the refused extension (dot
// included) or the file spec, and the help command its file: the replacement is taken as it is and
// never read as a marker, and any further "%1" stays. A text without "%1" comes back unchanged.
QString WithFirstMarker(const QString &text, const QString &replacement);

extern const TMultilingualString ApplicationTitle;
extern const TMultilingualString ApproximationErrorText;

// Hints of the two value columns' headers; entry 0 (the index column) is empty.
extern const std::array<TMultilingualString, 3> StringGridCoefficientsHeaderColHint;

// The graph's popup menu.
extern const TMultilingualString PopupMenuItemCopyGraphicCaption;
extern const TMultilingualString PopupMenuItemSaveGraphicCaption;
extern const TMultilingualString PopupMenuItemSaveFunctionValuesCaption;
extern const TMultilingualString PopupMenuItemShowFunctionCaption;
extern const TMultilingualString PopupMenuItemShowFourierSeriesCaption;
extern const TMultilingualString PopupMenuItemShowHarmonicsCaption;
extern const TMultilingualString PopupMenuItemHighlightSelectedHarmonicCaption;
extern const TMultilingualString PopupMenuItemShowApproximationErrorCaption;
// The zoom captions pad the factor so that the numbers end in one column.
extern const TMultilingualString PopupMenuItemXzoomFactor1Caption;
extern const TMultilingualString PopupMenuItemXzoomFactor2Caption;
extern const TMultilingualString PopupMenuItemXzoomFactor3Caption;
extern const TMultilingualString PopupMenuItemXzoomFactor4Caption;
extern const TMultilingualString PopupMenuItemXzoomFactor5Caption;
extern const TMultilingualString PopupMenuItemXzoomFactor6Caption;
extern const TMultilingualString PopupMenuItemXzoomFactor7Caption;

// Hints of the labels, the fore-factor field and the speed buttons.
extern const TMultilingualString LabelForeFactorHint;
extern const TMultilingualString EditForeFactorHint;
extern const TMultilingualString LabelMaxIndexHint;
extern const TMultilingualString SpeedButtonCoefficientFileOpenHint;
extern const TMultilingualString SpeedButtonCoefficientFileSaveAsHint;
extern const TMultilingualString SpeedButtonCosineHint;
extern const TMultilingualString SpeedButtonSineHint;
extern const TMultilingualString SpeedButtonSineAbsoluteHint;
extern const TMultilingualString SpeedButtonTriangleHint;
extern const TMultilingualString SpeedButtonSawtoothHint;
extern const TMultilingualString SpeedButtonSquareHint;
extern const TMultilingualString SpeedButtonUserFunctionHint;
extern const TMultilingualString SpeedButtonResetFourierCoefficientSetUserFunctionHint;
extern const TMultilingualString SpeedButtonHelpHint;
extern const TMultilingualString SpeedButtonSettingsHint;
extern const TMultilingualString SpeedButtonSoundHint;
extern const TMultilingualString SpeedButtonSoundFileSaveAsHint;

// What a screen reader says of the controls: each one's short name (its hint is its description), the
// waveforms by name, the graph's name and the parts of its description (GraphDescription).
extern const std::array<TMultilingualString, 7> WaveformName; // by TFourierCoefficientSet
extern const TMultilingualString SpeedButtonResetFourierCoefficientSetUserFunctionName;
extern const TMultilingualString SpeedButtonHelpName;
extern const TMultilingualString SpeedButtonSettingsName;
extern const TMultilingualString SpeedButtonSoundName;
extern const TMultilingualString SpeedButtonSoundFileSaveAsName;
extern const TMultilingualString SpeedButtonCoefficientFileOpenName;
extern const TMultilingualString SpeedButtonCoefficientFileSaveAsName;
extern const TMultilingualString EditForeFactorName;
extern const TMultilingualString LabelMaxIndexName; // "i max": the two labels read as one
extern const TMultilingualString SpinEditMaxHarmonicName;
extern const TMultilingualString SpinEditMaxHarmonicDescription;
extern const TMultilingualString StringGridCoefficientsName;
extern const TMultilingualString StringGridCoefficientsDescription;
extern const TMultilingualString ImageGraphName;
extern const TMultilingualString GraphDescriptionUserCoefficients;
extern const TMultilingualString GraphDescriptionHighestHarmonic; // "%1": N
extern const TMultilingualString GraphDescriptionHighlighted;     // "%1": a[i] or b[i]
extern const TMultilingualString GraphDescriptionApproximationError; // "%1": the number as the graph writes it
extern const TMultilingualString GraphDescriptionXWindow;         // "%1", "%2": the x window's ends

// The words of a save dialog the page draws itself (a browser's download dialog).
extern const TMultilingualString DialogWordFileName;
extern const TMultilingualString DialogWordFileType;
extern const TMultilingualString DialogWordSave;
extern const TMultilingualString DialogWordCancel;

// File dialogs: titles, and filters as "description|pattern|description|pattern...".
extern const TMultilingualString OpenDialogTitleFourierCoefficientSetFile;
extern const TMultilingualString SaveDialogTitleFourierCoefficientSetFile;
extern const TMultilingualString DialogFilterCsvFile;
extern const TMultilingualString SaveDialogTitleDataFile;
extern const TMultilingualString SaveDialogTitleImgFile;
extern const TMultilingualString SaveDialogFilterImgFile;
extern const TMultilingualString SaveDialogTitleWavFile;
extern const TMultilingualString SaveDialogFilterWavFile;

// Error messages; the first "%1" stands for the refused extension, dot included.
extern const TMultilingualString MessageBoxCaptionError;
// A browser that does not let the page write to its clipboard; %1 is the browser's reason.
extern const TMultilingualString MessageBoxTextClipboardRefused;
extern const TMultilingualString MessageBoxTextFourierCoefficientSetFileTypeCannotBeOpened;
extern const TMultilingualString MessageBoxTextFourierCoefficientSetFileTypeCannotBeSaved;
extern const TMultilingualString MessageBoxTextDataFileTypeCannotBeSaved;
extern const TMultilingualString MessageBoxTextGraphicFileTypeCannotBeSaved;
extern const TMultilingualString MessageBoxTextSoundFileTypeCannotBeSaved;
// A sound file too long for the WAV format: "%1" is the play time, "%2" the longest one that fits.
extern const TMultilingualString MessageBoxTextSoundFileTooLarge;
// No tone to save: it is made only at zoom step 1, and a change of the sound settings while zoomed in
// dropped the one made before.
extern const TMultilingualString MessageBoxTextSoundFileNeedsZoomFactor1;
// A file that could not be written; "%1" stands for the file spec.
extern const TMultilingualString MessageBoxTextFileCannotBeSaved;
