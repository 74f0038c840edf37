// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis module's state and its sections of the settings file, which come after the designed
// ones: [Analysis] (smoothing, error curve, residual tone, spectrum view), [FormAnalysis] (the window's
// place and size) and [AnalysisGraphFile] (where its pictures were last saved).
#include "unitanalysis/engine/analysisstate.h"

#include "unitanalysis/engine/analysispainter.h"
#include "unitanalysis/engine/analysisextension.h"
#include "unitanalysis/engine/convergence.h"

#include <algorithm>

TAnalysisSettings Analysis;
int FormAnalysisLeft = 0;
int FormAnalysisTop = 0;
int FormAnalysisWidth = DefaultFormAnalysisWidth;
int FormAnalysisHeight = DefaultFormAnalysisHeight;
TFileLocation AnalysisGraphFile{{}, {}, {}, {}, {}, {}, 1};

namespace {
[[maybe_unused]] const bool AnalysisResetRegistered = RegisterResetStep(ResetAnalysisModuleState);
} // namespace

void ResetAnalysisModuleState() {
    Analysis = {};
    FormAnalysisLeft = 0;
    FormAnalysisTop = 0;
    FormAnalysisWidth = DefaultFormAnalysisWidth;
    FormAnalysisHeight = DefaultFormAnalysisHeight;
    AnalysisGraphFile = TFileLocation{{}, {}, {}, {}, {}, {}, 1};
    ForgetAnalysisResults();
    ForgetSeriesExtensionCaches();
    ResetAnalysisPainter();
}

namespace UnitAnalysis {
namespace {
constexpr QStringView SectionAnalysis = u"Analysis";
constexpr QStringView SectionFormAnalysis = u"FormAnalysis";
constexpr QStringView SectionAnalysisGraphFile = u"AnalysisGraphFile";

// A number that names one of count choices; anything else takes the default.
int Choice(int value, int count, int defaultValue) { return value >= 0 && value < count ? value : defaultValue; }
} // namespace

void ReadIniFileKeys(const TIniFile &ini) {
    Analysis.Smoothing =
        TSmoothing(Choice(ini.ReadInteger(SectionAnalysis, u"Smoothing", SmoothingNone), SmoothingCount, SmoothingNone));
    Analysis.ShowErrorCurveFlag = ini.ReadBool(SectionAnalysis, u"ShowErrorCurve", false);
    Analysis.ErrorCurveColor =
        TColor(ini.ReadInteger(SectionAnalysis, u"ErrorCurveColor", int(DefaultErrorCurveColor)));
    Analysis.PlayResidualFlag = ini.ReadBool(SectionAnalysis, u"PlayResidual", false);
    Analysis.SpectrumView = TSpectrumView(
        Choice(ini.ReadInteger(SectionAnalysis, u"SpectrumView", SpectrumViewAmplitude), 2, SpectrumViewAmplitude));
    Analysis.SpectrumDecibelFlag = ini.ReadBool(SectionAnalysis, u"SpectrumDecibel", false);

    FormAnalysisLeft = ini.ReadInteger(SectionFormAnalysis, u"FormAnalysisLeft", 0);
    FormAnalysisTop = ini.ReadInteger(SectionFormAnalysis, u"FormAnalysisTop", 0);
    FormAnalysisWidth = std::clamp(ini.ReadInteger(SectionFormAnalysis, u"FormAnalysisWidth", DefaultFormAnalysisWidth),
                                   FormAnalysisMinWidth, MaxFormMainSize);
    FormAnalysisHeight =
        std::clamp(ini.ReadInteger(SectionFormAnalysis, u"FormAnalysisHeight", DefaultFormAnalysisHeight),
                   FormAnalysisMinHeight, MaxFormMainSize);

    AnalysisGraphFile.Path = ini.ReadString(SectionAnalysisGraphFile, u"AnalysisGraphFilePath", Files.IniFilePath);
    AnalysisGraphFile.Spec = ini.ReadString(SectionAnalysisGraphFile, u"AnalysisGraphFileSpec", QString());
    AnalysisGraphFile.FilterIndex = ini.ReadInteger(SectionAnalysisGraphFile, u"AnalysisGraphFileFilterIndex", 1);
}

void WriteIniFileKeys(TIniFile &ini) {
    ini.WriteInteger(SectionAnalysis, u"Smoothing", Analysis.Smoothing);
    ini.WriteBool(SectionAnalysis, u"ShowErrorCurve", Analysis.ShowErrorCurveFlag);
    ini.WriteInteger(SectionAnalysis, u"ErrorCurveColor", int(Analysis.ErrorCurveColor));
    ini.WriteBool(SectionAnalysis, u"PlayResidual", Analysis.PlayResidualFlag);
    ini.WriteInteger(SectionAnalysis, u"SpectrumView", Analysis.SpectrumView);
    ini.WriteBool(SectionAnalysis, u"SpectrumDecibel", Analysis.SpectrumDecibelFlag);

    ini.WriteInteger(SectionFormAnalysis, u"FormAnalysisLeft", FormAnalysisLeft);
    ini.WriteInteger(SectionFormAnalysis, u"FormAnalysisTop", FormAnalysisTop);
    ini.WriteInteger(SectionFormAnalysis, u"FormAnalysisWidth", FormAnalysisWidth);
    ini.WriteInteger(SectionFormAnalysis, u"FormAnalysisHeight", FormAnalysisHeight);

    ini.WriteString(SectionAnalysisGraphFile, u"AnalysisGraphFilePath", AnalysisGraphFile.Path);
    ini.WriteString(SectionAnalysisGraphFile, u"AnalysisGraphFileSpec", AnalysisGraphFile.Spec);
    ini.WriteInteger(SectionAnalysisGraphFile, u"AnalysisGraphFileFilterIndex", AnalysisGraphFile.FilterIndex);
}

} // namespace UnitAnalysis
