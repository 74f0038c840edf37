// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's state without the dialog, and its section of the settings file.
#include "unitsettings/engine/settingsstate.h"

#include "StdUnits/UnitIniFiles/inikeys.h"

#include <span>

// Keeps the values being edited apart from the values in force, and stores the dialog's position
// in its own section of the settings file. TakeStagedSettings copies Staging over Settings, so
// Staging must have been filled from Settings first; straight after a reset it would bring in
// zeros. Reading and writing the position go through one shared key table, which keeps both
// directions on the same section and names.
TStagedSettings Staging;
TSettingsDialogState SettingsDialog;

namespace {
// The registration runs as the initializer of this constant during static initialization; nothing
// reads the value, hence maybe_unused. The step assigns to the two objects instead of replacing
// them, so references to them stay valid across a reset.
[[maybe_unused]] const bool SettingsDialogResetRegistered = RegisterResetStep([] {
    Staging = {};
    SettingsDialog = {};
});
} // namespace

void TakeStagedSettings() {
    auto &s = Settings;
    const auto &n = Staging;
    s.CsvSeparatorCharIndex = n.NewCsvSeparatorCharIndex;
    s.CsvFilesContainHeaderLineFlag = n.NewCsvFilesContainHeaderLineFlag;
    s.InvertMouseWheelFlag = n.NewInvertMouseWheelFlag;
    s.AxesWidth = n.NewAxesWidth;
    s.FunctionWidth = n.NewFunctionWidth;
    s.FourierSeriesWidth = n.NewFourierSeriesWidth;
    s.HarmonicsWidth = n.NewHarmonicsWidth;
    s.HighlightedHarmonicWidth = n.NewHighlightedHarmonicWidth;
    s.GridLineDotted = n.NewGridLineDotted;
    s.GraphFontBold = n.NewGraphFontBold;
    s.AxesColor = n.NewAxesColor;
    s.FunctionColor = n.NewFunctionColor;
    s.FourierSeriesColor = n.NewFourierSeriesColor;
    s.HarmonicsColor = n.NewHarmonicsColor;
    s.HighlightedHarmonicColor = n.NewHighlightedHarmonicColor;
    s.GridLineColor = n.NewGridLineColor;
    s.BackgroundColor = n.NewBackgroundColor;
    s.MaxHarmonicsGraphCount = n.NewMaxHarmonicsGraphCount;
    s.FrequencyIndex = n.NewFrequencyIndex;
    s.SampleRateIndex = n.NewSampleRateIndex;
    s.SoundFilePlayTime = n.NewSoundFilePlayTime;
    s.GraphTextSize = n.NewGraphTextSize;
    // These three are looked up after the indices above have been copied, and no range is checked,
    // so the staged indices must be valid. Going by the dialog's texts, sample-rate index 1 with
    // frequency index 2 means 22 kHz and 440 Hz.
    s.CsvSeparatorChar = CsvSeparatorChars[s.CsvSeparatorCharIndex];
    s.SoundFrequency = SoundFrequencies[s.SampleRateIndex][s.FrequencyIndex];
    s.SampleRate = SampleRates[s.SampleRateIndex];
}

// Red sits in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue.
const std::array<TColor, 20> ColorDialogCustomColors{
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0, 0x0000FF,
    0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0,
};

namespace UnitSettings {
namespace {
constexpr QStringView SectionFormSettings = u"FormSettings";

// The dialog's keys, in the order of the file, handed to use as one table: its place, which the window
// placement brings onto a screen.
template <typename TUse>
void WithSettingsDialogKeys(TUse &&use) {
    auto &d = SettingsDialog;
    const TIniKey keys[] = {
        {SectionFormSettings, u"FormSettingsLeft", UnboundedIniInteger(&d.FormSettingsLeft, 0)},
        {SectionFormSettings, u"FormSettingsTop", UnboundedIniInteger(&d.FormSettingsTop, 0)},
    };
    // The table lives on this stack frame and points at the fields of SettingsDialog, so use must
    // be finished with the span when it returns and must not keep it.
    use(std::span<const TIniKey>(keys));
}
} // namespace

void ReadIniFile(const QString &IniFileSpec) {
    TIniFile ini;
    LoadIniFile(IniFileSpec, ini);
    WithSettingsDialogKeys([&ini](std::span<const TIniKey> keys) { ReadIniKeys(ini, keys); });
}

TIniFileWriteResult WriteIniFile(const QString &IniFileSpec) {
    return UpdateIniFile(IniFileSpec, [](TIniFile &ini) {
        WithSettingsDialogKeys([&ini](std::span<const TIniKey> keys) { WriteIniKeys(ini, keys); });
    });
}
} // namespace UnitSettings
