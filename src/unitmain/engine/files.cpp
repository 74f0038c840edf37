// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's sections of the settings file, as one table of its keys, and the sections the
// other modules register beside them.
#include "unitmain/engine/files.h"

#include "unitmain/engine/state.h"

#include "StdUnits/UnitIniFiles/inikeys.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {
// Sections as the settings file spells them; names compare without regard to case.
constexpr QStringView General = u"General";
constexpr QStringView FormMain = u"FormMain";
constexpr QStringView FourierCoefficients = u"FourierCoefficients";
constexpr QStringView FourierCoefficientSetFile = u"FourierCoefficientSetFile";
constexpr QStringView DataFile = u"DataFile";
constexpr QStringView Graphics = u"Graphics";
constexpr QStringView GraphFile = u"GraphFile";
constexpr QStringView Sound = u"Sound";
constexpr QStringView SoundFile = u"SoundFile";
// After the designed sections: what the program has beyond them.
constexpr QStringView GraphText = u"GraphText";

// The main window's bounds on a first start: where it was designed to stand.
constexpr int DefaultFormMainLeft = 1147;
constexpr int DefaultFormMainTop = 569;
constexpr int DefaultFormMainWidth = 766;
constexpr int DefaultFormMainHeight = 456;

// Every key of the main window, in the order of the file, handed to use as one table. The reader and the
// writer both walk it, so no key is read without its range or written in another place. Colours are any
// 32-bit value; a window's place is brought onto a screen by the window placement; a filter index the
// file dialog does not have selects its first filter.
template <typename TUse>
void WithMainWindowKeys(TUse &&use) {
    auto &s = Settings;
    auto &v = View;
    auto &c = Coefficients;
    auto &f = Files;
    auto &w = MainWindow;
    const TIniKey keys[] = {
        {General, u"LanguageIndex", TIniIntegerKey{&Language, DefaultLanguage, MinLanguage, MaxLanguage}},
        {General, u"CsvSeparatorCharIndex",
         TIniIntegerKey{&s.CsvSeparatorCharIndex, DefaultCsvSeparatorCharIndex, MinCsvSeparatorCharIndex,
                        MaxCsvSeparatorCharIndex}},
        {General, u"CsvFilesContainHeaderLineFlag",
         TIniBooleanKey{&s.CsvFilesContainHeaderLineFlag, DefaultCsvFilesContainHeaderLineFlag}},
        {General, u"InvertMouseWheelFlag", TIniBooleanKey{&s.InvertMouseWheelFlag, DefaultInvertMouseWheelFlag}},

        {FormMain, u"FormMainLeft", UnboundedIniInteger(&w.FormMainLeft, DefaultFormMainLeft)},
        {FormMain, u"FormMainTop", UnboundedIniInteger(&w.FormMainTop, DefaultFormMainTop)},
        // 0 stands for the designed size, which the window takes then.
        {FormMain, u"FormMainWidth", TIniIntegerKey{&w.FormMainWidth, DefaultFormMainWidth, 0, MaxFormMainSize}},
        {FormMain, u"FormMainHeight", TIniIntegerKey{&w.FormMainHeight, DefaultFormMainHeight, 0, MaxFormMainSize}},
        {FormMain, u"FormMainWindowState",
         TIniIntegerKey{&w.FormMainWindowState, DefaultFormMainWindowState, 0, 3, TIniOutOfRange::Default}},

        {FourierCoefficients, u"FourierCoefficientSet",
         TIniIntegerKey{&c.FourierCoefficientSet, DefaultFourierCoefficientSet, 0, FourierCoefficientSetCount - 1,
                        TIniOutOfRange::Default}},
        {FourierCoefficients, u"MaxHarmonic", TIniIntegerKey{&c.N, DefaultMaxHarmonic, 0, NMax}},

        {FourierCoefficientSetFile, u"FourierCoefficientSetFilePath",
         TIniStringKey{&f.FourierCoefficientSetFile.Path, f.IniFilePath}},
        {FourierCoefficientSetFile, u"FourierCoefficientSetFileSpec",
         TIniStringKey{&f.FourierCoefficientSetFile.Spec, {}}},
        {FourierCoefficientSetFile, u"FourierCoefficientSetFileFilterIndex",
         UnboundedIniInteger(&f.FourierCoefficientSetFile.FilterIndex, 1)},
        {DataFile, u"DataFilePath", TIniStringKey{&f.DataFile.Path, f.IniFilePath}},
        {DataFile, u"DataFileSpec", TIniStringKey{&f.DataFile.Spec, {}}},
        {DataFile, u"DataFileFilterIndex", UnboundedIniInteger(&f.DataFile.FilterIndex, 1)},

        // As many harmonic curves as there are slots; the widths as the settings dialog offers them.
        {Graphics, u"MaxHarmonicsGraphCount",
         TIniIntegerKey{&s.MaxHarmonicsGraphCount, DefaultMaxHarmonicsGraphCount, 0, MaxMaxHarmonicsGraphCount}},
        {Graphics, u"AxesWidth", TIniIntegerKey{&s.AxesWidth, DefaultAxesWidth, MinLineWidth, MaxAxesWidth}},
        {Graphics, u"FunctionWidth", TIniIntegerKey{&s.FunctionWidth, DefaultFunctionWidth, MinLineWidth, MaxCurveWidth}},
        {Graphics, u"FourierSeriesWidth",
         TIniIntegerKey{&s.FourierSeriesWidth, DefaultFourierSeriesWidth, MinLineWidth, MaxCurveWidth}},
        {Graphics, u"HarmonicsWidth",
         TIniIntegerKey{&s.HarmonicsWidth, DefaultHarmonicsWidth, MinLineWidth, MaxCurveWidth}},
        {Graphics, u"HighlightedHarmonicWidth",
         TIniIntegerKey{&s.HighlightedHarmonicWidth, DefaultHighlightedHarmonicWidth, MinLineWidth, MaxCurveWidth}},
        {Graphics, u"GridLineDotted", TIniBooleanKey{&s.GridLineDotted, DefaultGridLineDotted}},
        {Graphics, u"GraphFontBold", TIniBooleanKey{&s.GraphFontBold, DefaultGraphFontBold}},
        {Graphics, u"AxesColor", UnboundedIniInteger(&s.AxesColor, int(DefaultAxesColor))},
        {Graphics, u"FunctionColor", UnboundedIniInteger(&s.FunctionColor, int(DefaultFunctionColor))},
        {Graphics, u"FourierSeriesColor", UnboundedIniInteger(&s.FourierSeriesColor, int(DefaultFourierSeriesColor))},
        {Graphics, u"HarmonicsColor", UnboundedIniInteger(&s.HarmonicsColor, int(DefaultHarmonicsColor))},
        {Graphics, u"HighlightedHarmonicColor",
         UnboundedIniInteger(&s.HighlightedHarmonicColor, int(DefaultHighlightedHarmonicColor))},
        {Graphics, u"GridLineColor", UnboundedIniInteger(&s.GridLineColor, int(DefaultGridLineColor))},
        {Graphics, u"BackgroundColor", UnboundedIniInteger(&s.BackgroundColor, int(DefaultBackgroundColor))},
        {Graphics, u"ShowFunction", TIniBooleanKey{&v.ShowFunctionFlag, DefaultShowFunctionFlag}},
        {Graphics, u"ShowFourierSeries", TIniBooleanKey{&v.ShowFourierSeriesFlag, DefaultShowFourierSeriesFlag}},
        {Graphics, u"ShowHarmonics", TIniBooleanKey{&v.ShowHarmonicsFlag, DefaultShowHarmonicsFlag}},
        {Graphics, u"HighlightSelectedHarmonic",
         TIniBooleanKey{&v.HighlightSelectedHarmonicFlag, DefaultHighlightSelectedHarmonicFlag}},
        {Graphics, u"ShowApproximationError",
         TIniBooleanKey{&v.ShowApproximationErrorFlag, DefaultShowApproximationErrorFlag}},
        {Graphics, u"xZoomFactorIndex",
         TIniIntegerKey{&v.XZoomFactorIndex, DefaultXZoomFactorIndex, MinXZoomFactorIndex, MaxXZoomFactorIndex}},

        {GraphFile, u"GraphFilePath", TIniStringKey{&f.GraphFile.Path, f.IniFilePath}},
        {GraphFile, u"GraphFileSpec", TIniStringKey{&f.GraphFile.Spec, {}}},
        {GraphFile, u"GraphFileFilterIndex", UnboundedIniInteger(&f.GraphFile.FilterIndex, 1)},

        {Sound, u"FrequencyIndex", TIniIntegerKey{&s.FrequencyIndex, DefaultFrequencyIndex, 0, MaxFrequencyIndex}},
        {Sound, u"SampleRateIndex", TIniIntegerKey{&s.SampleRateIndex, DefaultSampleRateIndex, 0, MaxSampleRateIndex}},

        {SoundFile, u"SoundFilePlayTime",
         TIniIntegerKey{&s.SoundFilePlayTime, DefaultSoundFilePlayTime, 0, 0xFFFF, TIniOutOfRange::Low16Bits}},
        {SoundFile, u"SoundFilePath", TIniStringKey{&f.SoundFile.Path, f.IniFilePath}},
        {SoundFile, u"SoundFileSpec", TIniStringKey{&f.SoundFile.Spec, {}}},
        {SoundFile, u"SoundFileFilterIndex", UnboundedIniInteger(&f.SoundFile.FilterIndex, 1)},

        // The graph text size in percent, as the settings dialog offers it.
        {GraphText, u"GraphTextSize",
         TIniIntegerKey{&s.GraphTextSize, DefaultGraphTextSize, MinGraphTextSize, MaxGraphTextSize}},
    };
    use(std::span<const TIniKey>(keys));
}

} // namespace

void ReadIniFileKeys(const TIniFile &ini) {
    WithMainWindowKeys([&ini](std::span<const TIniKey> keys) { ReadIniKeys(ini, keys); });
}

void WriteIniFileKeys(TIniFile &ini) {
    WithMainWindowKeys([&ini](std::span<const TIniKey> keys) { WriteIniKeys(ini, keys); });
}

namespace {
// A function's own static, so that it exists whenever the first module registers.
std::vector<TSettingsSections> &RegisteredSections() {
    static std::vector<TSettingsSections> sections;
    return sections;
}
} // namespace

void RegisterSettingsSections(const TSettingsSections &sections) {
    std::vector<TSettingsSections> &registered = RegisteredSections();
    const bool known = std::any_of(registered.begin(), registered.end(), [&sections](const TSettingsSections &other) {
        return other.ReadKeys == sections.ReadKeys && other.WriteKeys == sections.WriteKeys;
    });
    if (!known)
        registered.push_back(sections);
}

void ReadAllIniFileKeys(const TIniFile &ini) {
    ReadIniFileKeys(ini);
    for (const TSettingsSections &sections : RegisteredSections())
        if (sections.ReadKeys)
            sections.ReadKeys(ini);
}

void WriteAllIniFileKeys(TIniFile &ini) {
    WriteIniFileKeys(ini);
    for (const TSettingsSections &sections : RegisteredSections())
        if (sections.WriteKeys)
            sections.WriteKeys(ini);
}

TIniFileLoadStatus ReadIniFile(const QString &IniFileSpec, QString *error) {
    TIniFile ini;
    // Missing or unreadable: every key takes its default.
    const TIniFileLoadStatus status = LoadIniFile(IniFileSpec, ini, error);
    ReadAllIniFileKeys(ini);
    return status;
}

TIniFileWriteResult WriteIniFile(const QString &IniFileSpec) { return UpdateIniFile(IniFileSpec, WriteAllIniFileKeys); }

TIniFileWriteResult WriteIniFileWhenChanged(const QString &IniFileSpec) {
    return UpdateIniFileWhenChanged(IniFileSpec, WriteAllIniFileKeys);
}
