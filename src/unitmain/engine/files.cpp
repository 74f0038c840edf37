// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's files: its sections of the settings file.
#include "unitmain/engine/files.h"

#include "unitmain/engine/state.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <variant>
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

// The main window's bounds on a first start: where it was designed to stand.
constexpr int DefaultFormMainLeft = 1147;
constexpr int DefaultFormMainTop = 569;
constexpr int DefaultFormMainWidth = 766;
constexpr int DefaultFormMainHeight = 456;

// What a value outside its key's range becomes.
enum class TOutOfRange : std::uint8_t {
    Nearest,   // the nearer end of the range: counts, widths, sizes, indices into tables
    Default,   // the key's default: numbers that name something (a coefficient set, a window state)
    Low16Bits, // its low 16 bits, unsigned (the play time)
};

// The integer variables of the program state that keys feed.
using TIntegerVariable = std::variant<int *, TColor *, std::uint16_t *, TLanguage *, TFourierCoefficientSet *>;

// A number key cannot be made without its range.
struct TIntegerKey {
    TIntegerKey(TIntegerVariable variable, int defaultValue, int min, int max,
                TOutOfRange outOfRange = TOutOfRange::Nearest)
        : Variable(variable), Default(defaultValue), Min(min), Max(max), OutOfRange(outOfRange) {}
    TIntegerVariable Variable;
    int Default;
    int Min;
    int Max;
    TOutOfRange OutOfRange;
};

struct TBooleanKey {
    bool *Variable;
    bool Default;
};

struct TStringKey {
    QString *Variable;
    QString Default;
};

// A number whose every value can be used as it is.
TIntegerKey Unbounded(TIntegerVariable variable, int defaultValue) {
    return {variable, defaultValue, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
}

// One key of the main window's sections: where it stands, its default, for a number the values it may
// take, and the variable it feeds.
struct TIniKey {
    QStringView Section;
    QStringView Name;
    std::variant<TIntegerKey, TBooleanKey, TStringKey> Value;
};

// Every key of the main window, in the order of the file. The reader and the writer both walk this
// one table, so no key is read without its range or written in another place. Colours are any 32-bit
// value; a window's place is brought onto a screen by the window placement; a filter index the file
// dialog does not have selects its first filter.
template <typename Visit>
void ForEachMainWindowKey(Visit &&visit) {
    auto &s = Settings;
    auto &v = View;
    auto &c = Coefficients;
    auto &f = Files;
    auto &w = MainWindow;
    const TIniKey keys[] = {
        {General, u"LanguageIndex", TIntegerKey{&Language, DefaultLanguage, MinLanguage, MaxLanguage}},
        {General, u"CsvSeparatorCharIndex",
         TIntegerKey{&s.CsvSeparatorCharIndex, DefaultCsvSeparatorCharIndex, MinCsvSeparatorCharIndex,
                     MaxCsvSeparatorCharIndex}},
        {General, u"CsvFilesContainHeaderLineFlag",
         TBooleanKey{&s.CsvFilesContainHeaderLineFlag, DefaultCsvFilesContainHeaderLineFlag}},
        {General, u"InvertMouseWheelFlag", TBooleanKey{&s.InvertMouseWheelFlag, DefaultInvertMouseWheelFlag}},

        {FormMain, u"FormMainLeft", Unbounded(&w.FormMainLeft, DefaultFormMainLeft)},
        {FormMain, u"FormMainTop", Unbounded(&w.FormMainTop, DefaultFormMainTop)},
        // 0 stands for the designed size, which the window takes then.
        {FormMain, u"FormMainWidth", TIntegerKey{&w.FormMainWidth, DefaultFormMainWidth, 0, MaxFormMainSize}},
        {FormMain, u"FormMainHeight", TIntegerKey{&w.FormMainHeight, DefaultFormMainHeight, 0, MaxFormMainSize}},
        {FormMain, u"FormMainWindowState",
         TIntegerKey{&w.FormMainWindowState, DefaultFormMainWindowState, 0, 3, TOutOfRange::Default}},

        {FourierCoefficients, u"FourierCoefficientSet",
         TIntegerKey{&c.FourierCoefficientSet, DefaultFourierCoefficientSet, 0, FourierCoefficientSetCount - 1,
                     TOutOfRange::Default}},
        {FourierCoefficients, u"MaxHarmonic", TIntegerKey{&c.N, DefaultMaxHarmonic, 0, NMax}},

        {FourierCoefficientSetFile, u"FourierCoefficientSetFilePath",
         TStringKey{&f.FourierCoefficientSetFile.Path, f.IniFilePath}},
        {FourierCoefficientSetFile, u"FourierCoefficientSetFileSpec",
         TStringKey{&f.FourierCoefficientSetFile.Spec, {}}},
        {FourierCoefficientSetFile, u"FourierCoefficientSetFileFilterIndex",
         Unbounded(&f.FourierCoefficientSetFile.FilterIndex, 1)},
        {DataFile, u"DataFilePath", TStringKey{&f.DataFile.Path, f.IniFilePath}},
        {DataFile, u"DataFileSpec", TStringKey{&f.DataFile.Spec, {}}},
        {DataFile, u"DataFileFilterIndex", Unbounded(&f.DataFile.FilterIndex, 1)},

        // As many harmonic curves as there are slots; the widths as the settings dialog offers them.
        {Graphics, u"MaxHarmonicsGraphCount",
         TIntegerKey{&s.MaxHarmonicsGraphCount, DefaultMaxHarmonicsGraphCount, 0, MaxMaxHarmonicsGraphCount}},
        {Graphics, u"AxesWidth", TIntegerKey{&s.AxesWidth, DefaultAxesWidth, MinLineWidth, MaxAxesWidth}},
        {Graphics, u"FunctionWidth", TIntegerKey{&s.FunctionWidth, DefaultFunctionWidth, MinLineWidth, MaxCurveWidth}},
        {Graphics, u"FourierSeriesWidth",
         TIntegerKey{&s.FourierSeriesWidth, DefaultFourierSeriesWidth, MinLineWidth, MaxCurveWidth}},
        {Graphics, u"HarmonicsWidth",
         TIntegerKey{&s.HarmonicsWidth, DefaultHarmonicsWidth, MinLineWidth, MaxCurveWidth}},
        {Graphics, u"HighlightedHarmonicWidth",
         TIntegerKey{&s.HighlightedHarmonicWidth, DefaultHighlightedHarmonicWidth, MinLineWidth, MaxCurveWidth}},
        {Graphics, u"GridLineDotted", TBooleanKey{&s.GridLineDotted, DefaultGridLineDotted}},
        {Graphics, u"GraphFontBold", TBooleanKey{&s.GraphFontBold, DefaultGraphFontBold}},
        {Graphics, u"AxesColor", Unbounded(&s.AxesColor, int(DefaultAxesColor))},
        {Graphics, u"FunctionColor", Unbounded(&s.FunctionColor, int(DefaultFunctionColor))},
        {Graphics, u"FourierSeriesColor", Unbounded(&s.FourierSeriesColor, int(DefaultFourierSeriesColor))},
        {Graphics, u"HarmonicsColor", Unbounded(&s.HarmonicsColor, int(DefaultHarmonicsColor))},
        {Graphics, u"HighlightedHarmonicColor",
         Unbounded(&s.HighlightedHarmonicColor, int(DefaultHighlightedHarmonicColor))},
        {Graphics, u"GridLineColor", Unbounded(&s.GridLineColor, int(DefaultGridLineColor))},
        {Graphics, u"BackgroundColor", Unbounded(&s.BackgroundColor, int(DefaultBackgroundColor))},
        {Graphics, u"ShowFunction", TBooleanKey{&v.ShowFunctionFlag, DefaultShowFunctionFlag}},
        {Graphics, u"ShowFourierSeries", TBooleanKey{&v.ShowFourierSeriesFlag, DefaultShowFourierSeriesFlag}},
        {Graphics, u"ShowHarmonics", TBooleanKey{&v.ShowHarmonicsFlag, DefaultShowHarmonicsFlag}},
        {Graphics, u"HighlightSelectedHarmonic",
         TBooleanKey{&v.HighlightSelectedHarmonicFlag, DefaultHighlightSelectedHarmonicFlag}},
        {Graphics, u"ShowApproximationError",
         TBooleanKey{&v.ShowApproximationErrorFlag, DefaultShowApproximationErrorFlag}},
        {Graphics, u"xZoomFactorIndex",
         TIntegerKey{&v.XZoomFactorIndex, DefaultXZoomFactorIndex, MinXZoomFactorIndex, MaxXZoomFactorIndex}},

        {GraphFile, u"GraphFilePath", TStringKey{&f.GraphFile.Path, f.IniFilePath}},
        {GraphFile, u"GraphFileSpec", TStringKey{&f.GraphFile.Spec, {}}},
        {GraphFile, u"GraphFileFilterIndex", Unbounded(&f.GraphFile.FilterIndex, 1)},

        {Sound, u"FrequencyIndex", TIntegerKey{&s.FrequencyIndex, DefaultFrequencyIndex, 0, MaxFrequencyIndex}},
        {Sound, u"SampleRateIndex", TIntegerKey{&s.SampleRateIndex, DefaultSampleRateIndex, 0, MaxSampleRateIndex}},

        {SoundFile, u"SoundFilePlayTime",
         TIntegerKey{&s.SoundFilePlayTime, DefaultSoundFilePlayTime, 0, 0xFFFF, TOutOfRange::Low16Bits}},
        {SoundFile, u"SoundFilePath", TStringKey{&f.SoundFile.Path, f.IniFilePath}},
        {SoundFile, u"SoundFileSpec", TStringKey{&f.SoundFile.Spec, {}}},
        {SoundFile, u"SoundFileFilterIndex", Unbounded(&f.SoundFile.FilterIndex, 1)},
    };
    for (const TIniKey &key : keys)
        visit(key);
}

int IntegerOf(const TIntegerVariable &variable) {
    return std::visit([](const auto *value) { return static_cast<int>(*value); }, variable);
}

void SetInteger(const TIntegerVariable &variable, int value) {
    std::visit([value](auto *target) { *target = static_cast<std::remove_pointer_t<decltype(target)>>(value); },
               variable);
}

int HeldToRange(const TIntegerKey &key, int value) {
    switch (key.OutOfRange) {
    case TOutOfRange::Nearest: return std::clamp(value, key.Min, key.Max);
    case TOutOfRange::Default: return value >= key.Min && value <= key.Max ? value : key.Default;
    case TOutOfRange::Low16Bits: return static_cast<std::uint16_t>(value);
    }
    return key.Default;
}

// Overloaded lambdas, one per kind of key.
template <typename... Kinds>
struct TByKind : Kinds... {
    using Kinds::operator()...;
};
template <typename... Kinds>
TByKind(Kinds...) -> TByKind<Kinds...>;
} // namespace

void ReadIniFileKeys(const TIniFile &ini) {
    ForEachMainWindowKey([&ini](const TIniKey &key) {
        std::visit(TByKind{
                       [&](const TIntegerKey &k) {
                           SetInteger(k.Variable, HeldToRange(k, ini.ReadInteger(key.Section, key.Name, k.Default)));
                       },
                       [&](const TBooleanKey &k) { *k.Variable = ini.ReadBool(key.Section, key.Name, k.Default); },
                       [&](const TStringKey &k) { *k.Variable = ini.ReadString(key.Section, key.Name, k.Default); },
                   },
                   key.Value);
    });
}

void WriteIniFileKeys(TIniFile &ini) {
    ForEachMainWindowKey([&ini](const TIniKey &key) {
        std::visit(TByKind{
                       [&](const TIntegerKey &k) { ini.WriteInteger(key.Section, key.Name, IntegerOf(k.Variable)); },
                       [&](const TBooleanKey &k) { ini.WriteBool(key.Section, key.Name, *k.Variable); },
                       [&](const TStringKey &k) { ini.WriteString(key.Section, key.Name, *k.Variable); },
                   },
                   key.Value);
    });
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

void ReadIniFile(const QString &IniFileSpec) {
    TIniFile ini;
    LoadIniFile(IniFileSpec, ini); // missing or unreadable: every key takes its default
    ReadAllIniFileKeys(ini);
}

TIniFileWriteResult WriteIniFile(const QString &IniFileSpec) { return UpdateIniFile(IniFileSpec, WriteAllIniFileKeys); }
