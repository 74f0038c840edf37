// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis module's state and its sections of the settings file, which come after the designed
// ones: [Analysis] (smoothing, error curve, spectrum view), [FormAnalysis] (the window's
// place and size) and [AnalysisGraphFile] (where its pictures were last saved).
#include "unitanalysis/engine/analysisstate.h"

#include "unitanalysis/engine/analysispainter.h"
#include "unitanalysis/engine/analysisextension.h"
#include "unitanalysis/engine/convergence.h"

#include "StdUnits/UnitIniFiles/inikeys.h"

#include <span>

TAnalysisSettings Analysis;
int FormAnalysisLeft = 0;
int FormAnalysisTop = 0;
bool FormAnalysisPlaceKnown = false;
int FormAnalysisWidth = DefaultFormAnalysisWidth;
int FormAnalysisHeight = DefaultFormAnalysisHeight;
TFileLocation AnalysisGraphFile{{}, {}, {}, {}, {}, {}, 1};

namespace {
// The initialiser does the work: it registers the reset while static objects are set up. The
// constant itself is not read.
[[maybe_unused]] const bool AnalysisResetRegistered = RegisterResetStep(ResetAnalysisModuleState);
} // namespace

void ResetAnalysisModuleState() {
    Analysis = {};
    FormAnalysisLeft = 0;
    FormAnalysisTop = 0;
    FormAnalysisPlaceKnown = false;
    FormAnalysisWidth = DefaultFormAnalysisWidth;
    FormAnalysisHeight = DefaultFormAnalysisHeight;
    AnalysisGraphFile = TFileLocation{{}, {}, {}, {}, {}, {}, 1};
    ForgetAnalysisResults();
    ForgetSeriesExtensionCaches();
    ResetAnalysisPainter();
}

namespace UnitAnalysis {
namespace {
// Reading and writing share these names; a renamed section would leave settings already saved
// unread.
constexpr QStringView SectionAnalysis = u"Analysis";
constexpr QStringView SectionFormAnalysis = u"FormAnalysis";
constexpr QStringView SectionAnalysisGraphFile = u"AnalysisGraphFile";

// Every key of the module, in the order of the file, handed to use as one table; the window's place is
// known once it was read from the file or the window was shown. A number that names
// one of its choices (the smoothing, the spectrum view) takes its default outside them; the window's
// size is held to what the window can be, from its minimum up to the largest window the program makes.
template <typename TUse>
void WithAnalysisKeys(TUse &&use) {
    auto &a = Analysis;
    const TIniKey keys[] = {
        {SectionAnalysis, u"Smoothing",
         TIniIntegerKey{&a.Smoothing, SmoothingNone, 0, SmoothingCount - 1, TIniOutOfRange::Default}},
        {SectionAnalysis, u"ShowErrorCurve", TIniBooleanKey{&a.ShowErrorCurveFlag, false}},
        {SectionAnalysis, u"ErrorCurveColor", UnboundedIniInteger(&a.ErrorCurveColor, int(DefaultErrorCurveColor))},
        {SectionAnalysis, u"ErrorCurveWidth",
         TIniIntegerKey{&a.ErrorCurveWidth, DefaultErrorCurveWidth, MinLineWidth, MaxCurveWidth}},
        {SectionAnalysis, u"SpectrumView",
         TIniIntegerKey{&a.SpectrumView, SpectrumViewAmplitude, 0, 1, TIniOutOfRange::Default}},
        {SectionAnalysis, u"SpectrumDecibel", TIniBooleanKey{&a.SpectrumDecibelFlag, false}},

        // The place only once the window had one.
        {SectionFormAnalysis, u"FormAnalysisLeft", UnboundedIniInteger(&FormAnalysisLeft, 0), &FormAnalysisPlaceKnown},
        {SectionFormAnalysis, u"FormAnalysisTop", UnboundedIniInteger(&FormAnalysisTop, 0), &FormAnalysisPlaceKnown},
        {SectionFormAnalysis, u"FormAnalysisWidth",
         TIniIntegerKey{&FormAnalysisWidth, DefaultFormAnalysisWidth, FormAnalysisMinWidth, MaxFormMainSize}},
        {SectionFormAnalysis, u"FormAnalysisHeight",
         TIniIntegerKey{&FormAnalysisHeight, DefaultFormAnalysisHeight, FormAnalysisMinHeight, MaxFormMainSize}},

        {SectionAnalysisGraphFile, u"AnalysisGraphFilePath", TIniStringKey{&AnalysisGraphFile.Path, Files.IniFilePath}},
        {SectionAnalysisGraphFile, u"AnalysisGraphFileSpec", TIniStringKey{&AnalysisGraphFile.Spec, {}}},
        {SectionAnalysisGraphFile, u"AnalysisGraphFileFilterIndex",
         UnboundedIniInteger(&AnalysisGraphFile.FilterIndex, 1)},
    };
    use(std::span<const TIniKey>(keys));
}
} // namespace

void ReadIniFileKeys(const TIniFile &ini) {
    WithAnalysisKeys([&ini](std::span<const TIniKey> keys) { ReadIniKeys(ini, keys); });
    FormAnalysisPlaceKnown = ini.ValueExists(SectionFormAnalysis, u"FormAnalysisLeft") &&
                             ini.ValueExists(SectionFormAnalysis, u"FormAnalysisTop");
}

void WriteIniFileKeys(TIniFile &ini) {
    WithAnalysisKeys([&ini](std::span<const TIniKey> keys) { WriteIniKeys(ini, keys); });
}

} // namespace UnitAnalysis
