// SPDX-License-Identifier: GPL-3.0-or-later
// The one instance of every state record of the main module, and the derived constants.
#include "unitmain/engine/state.h"

#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/graph.h"
#include "unitmain/engine/sound.h"
#include "StdUnits/UnitRunUtils/unitrunutils.h"

#include <algorithm>
#include <numbers>
#include <vector>

double TwoPi = 0;
double PiOverTwo = 0;
double TwoOverPi = 0;
double FourOverPi = 0;
double EightOverPiSqared = 0;

TSettings Settings;
TViewState View;
TCoefficientModel Coefficients;
TSamplesAndResults Samples;
TTrigTable Cosine{};
TTrigTable Sine{};
TGraphGeometry Geometry;
TEditorState Editor;
TFileLocations Files;
TMainWindowState MainWindow;

namespace {
std::array<TMultilingualString, FourierCoefficientSetCount> StartFourierCoefficientSetName() {
    return {{
        {{"Cosine", "Cosinus"}},
        {{"Sine", "Sinus"}},
        {{"|Sine|", "|Sinus|"}},
        {{"Triangle", "Dreieck"}},
        {{"Sawtooth", "Sägezahn"}},
        {{"Square Wave", "Rechteck"}},
        {{"", ""}},
    }};
}

// Filled while the program's static variables are made, before main: a function's own static, so that
// it exists whichever file registers first.
std::vector<TResetStep> &ResetSteps() {
    static std::vector<TResetStep> steps;
    return steps;
}
} // namespace

bool RegisterResetStep(TResetStep step) {
    ResetSteps().push_back(step);
    return true;
}

std::array<TMultilingualString, FourierCoefficientSetCount> FourierCoefficientSetName = StartFourierCoefficientSetName();

void InitializeMainModule() {
    // Computed in extended precision from π, then rounded once to double.
    constexpr long double Pi = std::numbers::pi_v<long double>;
    TwoPi = static_cast<double>(2 * Pi);
    PiOverTwo = static_cast<double>(Pi / 2);
    TwoOverPi = static_cast<double>(2 / Pi);
    FourOverPi = static_cast<double>(4 / Pi);
    EightOverPiSqared = static_cast<double>(8 / (Pi * Pi));
}

void ApplyDefaultSettings() {
    auto &s = Settings;
    s.CsvSeparatorCharIndex = DefaultCsvSeparatorCharIndex;
    s.CsvSeparatorChar = CsvSeparatorChars[DefaultCsvSeparatorCharIndex];
    s.CsvFilesContainHeaderLineFlag = DefaultCsvFilesContainHeaderLineFlag;
    s.InvertMouseWheelFlag = DefaultInvertMouseWheelFlag;
    s.MaxHarmonicsGraphCount = DefaultMaxHarmonicsGraphCount;
    s.AxesWidth = DefaultAxesWidth;
    s.FunctionWidth = DefaultFunctionWidth;
    s.FourierSeriesWidth = DefaultFourierSeriesWidth;
    s.HarmonicsWidth = DefaultHarmonicsWidth;
    s.HighlightedHarmonicWidth = DefaultHighlightedHarmonicWidth;
    s.GridLineDotted = DefaultGridLineDotted;
    s.GraphFontBold = DefaultGraphFontBold;
    s.BackgroundColor = DefaultBackgroundColor;
    s.AxesColor = DefaultAxesColor;
    s.GridLineColor = DefaultGridLineColor;
    s.FunctionColor = DefaultFunctionColor;
    s.FourierSeriesColor = DefaultFourierSeriesColor;
    s.HarmonicsColor = DefaultHarmonicsColor;
    s.HighlightedHarmonicColor = DefaultHighlightedHarmonicColor;
    s.FrequencyIndex = DefaultFrequencyIndex;
    s.SampleRateIndex = DefaultSampleRateIndex;
    s.SoundFrequency = SoundFrequencies[DefaultSampleRateIndex][DefaultFrequencyIndex];
    s.SampleRate = SampleRates[DefaultSampleRateIndex];
    s.SoundFilePlayTime = DefaultSoundFilePlayTime;
    s.GraphTextSize = DefaultGraphTextSize;

    View.ShowFunctionFlag = DefaultShowFunctionFlag;
    View.ShowFourierSeriesFlag = DefaultShowFourierSeriesFlag;
    View.ShowHarmonicsFlag = DefaultShowHarmonicsFlag;
    View.HighlightSelectedHarmonicFlag = DefaultHighlightSelectedHarmonicFlag;
    View.ShowApproximationErrorFlag = DefaultShowApproximationErrorFlag;
    View.XZoomFactorIndex = DefaultXZoomFactorIndex;

    Coefficients.FourierCoefficientSet = DefaultFourierCoefficientSet;
    Coefficients.N = DefaultMaxHarmonic;
    MainWindow.FormMainWindowState = DefaultFormMainWindowState;
}

void ResetProgramState() {
    Settings = {};
    View = {};
    Coefficients = {};
    Samples = {}; // the cosine and sine tables with it: none of their rows counts as filled
    Geometry = {};
    Editor = {};
    Files = {};
    MainWindow = {};
    FourierCoefficientSetName = StartFourierCoefficientSetName();
    InitializeMainModule();
    // The state that lives beside the records: the graph bitmap with the painter's pens, fonts and
    // working storage, and the tone's WAV image.
    ResetGraphPainter();
    MemWavFile = QByteArray();
    UserExactFunction.reset();
    // The shared modules below this one, then every module above it that is in the program.
    ResetLanguageModule();
    UnitRunUtils::ResetRunUtilsModule();
    for (const TResetStep step : ResetSteps())
        step();
}
