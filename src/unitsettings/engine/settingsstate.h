// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's state without the dialog: the staged copies of the settings it edits, its
// position, the custom colours of its colour dialog and its section of the settings file.
#pragma once

#include "unitmain/engine/state.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <array>

// The staging variables: what the dialog shows and the user changes while it is open.
struct TStagedSettings {
    int NewCsvSeparatorCharIndex = 0;
    bool NewCsvFilesContainHeaderLineFlag = false;
    bool NewInvertMouseWheelFlag = false;
    int NewMaxHarmonicsGraphCount = 0;
    int NewAxesWidth = 0;
    int NewFunctionWidth = 0;
    int NewFourierSeriesWidth = 0;
    int NewHarmonicsWidth = 0;
    int NewHighlightedHarmonicWidth = 0;
    bool NewGridLineDotted = false;
    bool NewGraphFontBold = false;
    TColor NewAxesColor = 0;
    TColor NewFunctionColor = 0;
    TColor NewFourierSeriesColor = 0;
    TColor NewHarmonicsColor = 0;
    TColor NewHighlightedHarmonicColor = 0;
    TColor NewGridLineColor = 0;
    TColor NewBackgroundColor = 0;
    int NewFrequencyIndex = 0;
    int NewSampleRateIndex = 0;
    std::uint16_t NewSoundFilePlayTime = 0;
    TLanguage NewLanguage = NoLanguage;
    int NewGraphTextSize = DefaultGraphTextSize;
};
extern TStagedSettings Staging;

// The dialog's own variables: its position on the screen, kept in the settings file.
struct TSettingsDialogState {
    int FormSettingsLeft = 0;
    int FormSettingsTop = 0;
};
extern TSettingsDialogState SettingsDialog;

// OK: the staged values become the settings, with what follows from them (the CSV separator, the
// tone's frequency and sample rate). The language is left to the caller, which applies it to the
// windows first.
void TakeStagedSettings();

// The twenty custom colours the colour dialog offers, in the program's $00BBGGRR form.
extern const std::array<TColor, 20> ColorDialogCustomColors;

// The settings dialog's section of the settings file: its position.
namespace UnitSettings {
void ReadIniFile(const QString &IniFileSpec);
TIniFileWriteResult WriteIniFile(const QString &IniFileSpec);
} // namespace UnitSettings
