// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's settings button: opens the settings dialog and applies what it staged on OK.
#include "unitmain/window/mainwindow.h"

#include "unitmain/engine/graph.h"
#include "unitmain/engine/sound.h"
#include "unitmain/engine/state.h"
#include "unitsettings/window/unitsettings.h"

#include <QFrame>
#include <QPalette>

void TFormMain::SpeedButtonSettingsOnClick() {
    TFormSettings *dialog = CreateFormSettings(this);
    if (dialog->exec() != QDialog::Accepted)
        return;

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

    const std::uint32_t lastSoundFrequency = s.SoundFrequency;
    const std::uint32_t lastSampleRate = s.SampleRate;
    s.CsvSeparatorChar = CsvSeparatorChars[s.CsvSeparatorCharIndex];
    s.SoundFrequency = SoundFrequencies[s.SampleRateIndex][s.FrequencyIndex];
    s.SampleRate = SampleRates[s.SampleRateIndex];

    QPalette panelPalette = PanelGraph->palette();
    panelPalette.setColor(QPalette::Window, QColorOf(s.BackgroundColor));
    PanelGraph->setPalette(panelPalette);

    if (n.NewLanguage != Language)
        ChangeLanguage(n.NewLanguage);
    Language = n.NewLanguage;

    // The tone is one period of s(x), which the sample grid holds only at zoom step 1; there the
    // recalculation rebuilds it with the new sample rate and frequency. At other zoom steps the grid
    // holds part of a period: the last full-period image stays while the sound parameters stay, and
    // is dropped when they change, so that no tone of the wrong pitch or length can be saved.
    if (View.XZoomFactorIndex != 1 && (s.SoundFrequency != lastSoundFrequency || s.SampleRate != lastSampleRate))
        MemWavFile.clear();
    RecalculateAndDrawGraph(TRecalculation::Series);
}
