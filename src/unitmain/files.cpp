// The main window's files: its sections of the settings file.
#include "files.h"

#include "state.h"

#include <algorithm>

namespace {
// Sections and keys as the settings file spells them; names compare without regard to case.
constexpr QStringView General = u"General";
// Each constant names a section in both the reading and the writing function, so the two cannot
// drift apart. Changing the spelling of one would cut existing settings files off from their
// values, which would then fall back to the defaults.
constexpr QStringView FormMain = u"FormMain";
constexpr QStringView FourierCoefficients = u"FourierCoefficients";
constexpr QStringView FourierCoefficientSetFile = u"FourierCoefficientSetFile";
// This is the section's name; the file location of the same name is reached as a member,
// f.DataFile. The same holds for the other file sections.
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

// Colours are kept as plain integers in the Graphics section, the only one this helper reads. The
// default goes through the same cast as a stored value, so both take one path back to TColor.
TColor ReadColor(const TIniFile &ini, QStringView key, TColor defaultValue) {
    return static_cast<TColor>(ini.ReadInteger(Graphics, key, static_cast<int>(defaultValue)));
}
// Counterpart of ReadColor: section and cast must match it, or a saved colour would not be found
// again or would come back changed.
void WriteColor(TIniFile &ini, QStringView key, TColor value) {
    ini.WriteInteger(Graphics, key, static_cast<int>(value));
}
} // namespace

// Copies the settings into the global state, one key at a time, with a default for each key that
// is absent. Files.IniFilePath must be set before the call, because it is the default folder of
// all four file families. Of each file location only Path, Spec and FilterIndex are filled; Drive,
// Dir, Name and Ext stay as they were until the spec is split elsewhere.
void ReadIniFileKeys(const TIniFile &ini) {
    // These must be references: with a plain auto the values would land in local copies and be
    // lost on return.
    auto &s = Settings;
    auto &v = View;
    auto &c = Coefficients;
    auto &f = Files;
    auto &w = MainWindow;

    // The limits are converted to int because std::clamp takes one type for all three arguments.
    // Clamping comes before the conversion to TLanguage, so an index beyond the last language
    // gives the last one.
    Language = TLanguage(std::clamp(ini.ReadInteger(General, u"LanguageIndex", DefaultLanguage), int(MinLanguage),
                                    int(MaxLanguage)));
    s.CsvSeparatorCharIndex = ini.ReadInteger(General, u"CsvSeparatorCharIndex", DefaultCsvSeparatorCharIndex);
    s.CsvFilesContainHeaderLineFlag =
        ini.ReadBool(General, u"CsvFilesContainHeaderLineFlag", DefaultCsvFilesContainHeaderLineFlag);
    s.InvertMouseWheelFlag = ini.ReadBool(General, u"InvertMouseWheelFlag", DefaultInvertMouseWheelFlag);

    // Each of the four bounds falls back by itself. A file that holds only FormMainLeft keeps that
    // value and takes 569, 766 and 456 for the rest.
    w.FormMainLeft = ini.ReadInteger(FormMain, u"FormMainLeft", DefaultFormMainLeft);
    w.FormMainTop = ini.ReadInteger(FormMain, u"FormMainTop", DefaultFormMainTop);
    w.FormMainWidth = ini.ReadInteger(FormMain, u"FormMainWidth", DefaultFormMainWidth);
    w.FormMainHeight = ini.ReadInteger(FormMain, u"FormMainHeight", DefaultFormMainHeight);
    w.FormMainWindowState = ini.ReadInteger(FormMain, u"FormMainWindowState", DefaultFormMainWindowState);

    const int set = ini.ReadInteger(FourierCoefficients, u"FourierCoefficientSet", DefaultFourierCoefficientSet);
    // A set number out of range is not moved to the nearest valid one, as the clamped settings
    // are, since neighbouring sets are unrelated. Both -1 and FourierCoefficientSetCount give the
    // square wave.
    c.FourierCoefficientSet = set >= 0 && set < FourierCoefficientSetCount ? TFourierCoefficientSet(set)
                                                                          : FourierCoefficientSetSquareWave;
    // Zero is a valid highest harmonic here. A stored -3 becomes 0, and anything above NMax
    // becomes NMax.
    c.N = std::clamp(ini.ReadInteger(FourierCoefficients, u"MaxHarmonic", DefaultMaxHarmonic), 0, NMax);

    // Path and Spec are separate keys: with no file used yet, the spec is empty while the path
    // still gives a folder, the one of the settings file.
    f.FourierCoefficientSetFile.Path =
        ini.ReadString(FourierCoefficientSetFile, u"FourierCoefficientSetFilePath", f.IniFilePath);
    f.FourierCoefficientSetFile.Spec = ini.ReadString(FourierCoefficientSetFile, u"FourierCoefficientSetFileSpec", {});
    f.FourierCoefficientSetFile.FilterIndex =
        ini.ReadInteger(FourierCoefficientSetFile, u"FourierCoefficientSetFileFilterIndex", 1);
    f.DataFile.Path = ini.ReadString(DataFile, u"DataFilePath", f.IniFilePath);
    f.DataFile.Spec = ini.ReadString(DataFile, u"DataFileSpec", {});
    f.DataFile.FilterIndex = ini.ReadInteger(DataFile, u"DataFileFilterIndex", 1);

    // The number of harmonic curves is held to the curve slots there are.
    s.MaxHarmonicsGraphCount = std::clamp(
        ini.ReadInteger(Graphics, u"MaxHarmonicsGraphCount", DefaultMaxHarmonicsGraphCount), 0, MaxMaxHarmonicsGraphCount);
    s.AxesWidth = ini.ReadInteger(Graphics, u"AxesWidth", DefaultAxesWidth);
    s.FunctionWidth = ini.ReadInteger(Graphics, u"FunctionWidth", DefaultFunctionWidth);
    s.FourierSeriesWidth = ini.ReadInteger(Graphics, u"FourierSeriesWidth", DefaultFourierSeriesWidth);
    s.HarmonicsWidth = ini.ReadInteger(Graphics, u"HarmonicsWidth", DefaultHarmonicsWidth);
    s.HighlightedHarmonicWidth = ini.ReadInteger(Graphics, u"HighlightedHarmonicWidth", DefaultHighlightedHarmonicWidth);
    s.GridLineDotted = ini.ReadBool(Graphics, u"GridLineDotted", DefaultGridLineDotted);
    s.GraphFontBold = ini.ReadBool(Graphics, u"GraphFontBold", DefaultGraphFontBold);
    s.AxesColor = ReadColor(ini, u"AxesColor", DefaultAxesColor);
    s.FunctionColor = ReadColor(ini, u"FunctionColor", DefaultFunctionColor);
    s.FourierSeriesColor = ReadColor(ini, u"FourierSeriesColor", DefaultFourierSeriesColor);
    s.HarmonicsColor = ReadColor(ini, u"HarmonicsColor", DefaultHarmonicsColor);
    s.HighlightedHarmonicColor = ReadColor(ini, u"HighlightedHarmonicColor", DefaultHighlightedHarmonicColor);
    s.GridLineColor = ReadColor(ini, u"GridLineColor", DefaultGridLineColor);
    s.BackgroundColor = ReadColor(ini, u"BackgroundColor", DefaultBackgroundColor);
    // From here on the section fills View rather than Settings. The keys of these switches lack
    // the "Flag" that the fields carry, so a key cannot be derived from its field's name.
    v.ShowFunctionFlag = ini.ReadBool(Graphics, u"ShowFunction", DefaultShowFunctionFlag);
    v.ShowFourierSeriesFlag = ini.ReadBool(Graphics, u"ShowFourierSeries", DefaultShowFourierSeriesFlag);
    v.ShowHarmonicsFlag = ini.ReadBool(Graphics, u"ShowHarmonics", DefaultShowHarmonicsFlag);
    v.HighlightSelectedHarmonicFlag =
        ini.ReadBool(Graphics, u"HighlightSelectedHarmonic", DefaultHighlightSelectedHarmonicFlag);
    v.ShowApproximationErrorFlag = ini.ReadBool(Graphics, u"ShowApproximationError", DefaultShowApproximationErrorFlag);
    // A stored step is moved to the nearest end of 1..7: 0 becomes 1 and 9 becomes 7.
    v.XZoomFactorIndex = std::clamp(ini.ReadInteger(Graphics, u"xZoomFactorIndex", DefaultXZoomFactorIndex), 1, 7);

    f.GraphFile.Path = ini.ReadString(GraphFile, u"GraphFilePath", f.IniFilePath);
    f.GraphFile.Spec = ini.ReadString(GraphFile, u"GraphFileSpec", {});
    f.GraphFile.FilterIndex = ini.ReadInteger(GraphFile, u"GraphFileFilterIndex", 1);

    // Both sound settings are positions in lists that start at 0, hence the lower limit of 0 and
    // the highest index, not the count, as the upper one.
    s.FrequencyIndex = std::clamp(ini.ReadInteger(Sound, u"FrequencyIndex", DefaultFrequencyIndex), 0, MaxFrequencyIndex);
    s.SampleRateIndex =
        std::clamp(ini.ReadInteger(Sound, u"SampleRateIndex", DefaultSampleRateIndex), 0, MaxSampleRateIndex);

    // Only the low 16 bits count, read as an unsigned number.
    s.SoundFilePlayTime = static_cast<std::uint16_t>(ini.ReadInteger(SoundFile, u"SoundFilePlayTime", DefaultSoundFilePlayTime));
    f.SoundFile.Path = ini.ReadString(SoundFile, u"SoundFilePath", f.IniFilePath);
    f.SoundFile.Spec = ini.ReadString(SoundFile, u"SoundFileSpec", {});
    f.SoundFile.FilterIndex = ini.ReadInteger(SoundFile, u"SoundFileFilterIndex", 1);
}

// Mirror image of ReadIniFileKeys: each key must have the same section, name and kind in both, or
// the setting is written but returns to its default at the next reading. A new setting therefore
// needs a line in each function. Only the ini object changes; the global state is read through
// const references. Values are written as they are held, since the limits are applied on reading.
void WriteIniFileKeys(TIniFile &ini) {
    const auto &s = Settings;
    const auto &v = View;
    const auto &c = Coefficients;
    const auto &f = Files;
    const auto &w = MainWindow;

    ini.WriteInteger(General, u"LanguageIndex", Language);
    ini.WriteInteger(General, u"CsvSeparatorCharIndex", s.CsvSeparatorCharIndex);
    ini.WriteBool(General, u"CsvFilesContainHeaderLineFlag", s.CsvFilesContainHeaderLineFlag);
    ini.WriteBool(General, u"InvertMouseWheelFlag", s.InvertMouseWheelFlag);

    // The bounds come from the MainWindow record, not from the window itself, so the record must
    // be brought up to date before the file is written.
    ini.WriteInteger(FormMain, u"FormMainLeft", w.FormMainLeft);
    ini.WriteInteger(FormMain, u"FormMainTop", w.FormMainTop);
    ini.WriteInteger(FormMain, u"FormMainWidth", w.FormMainWidth);
    ini.WriteInteger(FormMain, u"FormMainHeight", w.FormMainHeight);
    ini.WriteInteger(FormMain, u"FormMainWindowState", w.FormMainWindowState);

    ini.WriteInteger(FourierCoefficients, u"FourierCoefficientSet", c.FourierCoefficientSet);
    // The key MaxHarmonic holds the field N.
    ini.WriteInteger(FourierCoefficients, u"MaxHarmonic", c.N);

    ini.WriteString(FourierCoefficientSetFile, u"FourierCoefficientSetFilePath", f.FourierCoefficientSetFile.Path);
    ini.WriteString(FourierCoefficientSetFile, u"FourierCoefficientSetFileSpec", f.FourierCoefficientSetFile.Spec);
    ini.WriteInteger(FourierCoefficientSetFile, u"FourierCoefficientSetFileFilterIndex",
                     f.FourierCoefficientSetFile.FilterIndex);
    ini.WriteString(DataFile, u"DataFilePath", f.DataFile.Path);
    ini.WriteString(DataFile, u"DataFileSpec", f.DataFile.Spec);
    ini.WriteInteger(DataFile, u"DataFileFilterIndex", f.DataFile.FilterIndex);

    ini.WriteInteger(Graphics, u"MaxHarmonicsGraphCount", s.MaxHarmonicsGraphCount);
    ini.WriteInteger(Graphics, u"AxesWidth", s.AxesWidth);
    ini.WriteInteger(Graphics, u"FunctionWidth", s.FunctionWidth);
    ini.WriteInteger(Graphics, u"FourierSeriesWidth", s.FourierSeriesWidth);
    ini.WriteInteger(Graphics, u"HarmonicsWidth", s.HarmonicsWidth);
    ini.WriteInteger(Graphics, u"HighlightedHarmonicWidth", s.HighlightedHarmonicWidth);
    ini.WriteBool(Graphics, u"GridLineDotted", s.GridLineDotted);
    ini.WriteBool(Graphics, u"GraphFontBold", s.GraphFontBold);
    // The colours have to go through WriteColor, in step with ReadColor on the other side.
    WriteColor(ini, u"AxesColor", s.AxesColor);
    WriteColor(ini, u"FunctionColor", s.FunctionColor);
    WriteColor(ini, u"FourierSeriesColor", s.FourierSeriesColor);
    WriteColor(ini, u"HarmonicsColor", s.HarmonicsColor);
    WriteColor(ini, u"HighlightedHarmonicColor", s.HighlightedHarmonicColor);
    WriteColor(ini, u"GridLineColor", s.GridLineColor);
    WriteColor(ini, u"BackgroundColor", s.BackgroundColor);
    ini.WriteBool(Graphics, u"ShowFunction", v.ShowFunctionFlag);
    ini.WriteBool(Graphics, u"ShowFourierSeries", v.ShowFourierSeriesFlag);
    ini.WriteBool(Graphics, u"ShowHarmonics", v.ShowHarmonicsFlag);
    ini.WriteBool(Graphics, u"HighlightSelectedHarmonic", v.HighlightSelectedHarmonicFlag);
    ini.WriteBool(Graphics, u"ShowApproximationError", v.ShowApproximationErrorFlag);
    ini.WriteInteger(Graphics, u"xZoomFactorIndex", v.XZoomFactorIndex);

    ini.WriteString(GraphFile, u"GraphFilePath", f.GraphFile.Path);
    ini.WriteString(GraphFile, u"GraphFileSpec", f.GraphFile.Spec);
    ini.WriteInteger(GraphFile, u"GraphFileFilterIndex", f.GraphFile.FilterIndex);

    ini.WriteInteger(Sound, u"FrequencyIndex", s.FrequencyIndex);
    ini.WriteInteger(Sound, u"SampleRateIndex", s.SampleRateIndex);

    // Reading keeps the low 16 bits of this number, so 0 to 65535 survive the round trip; 65546 in
    // the file would come back as 10.
    ini.WriteInteger(SoundFile, u"SoundFilePlayTime", s.SoundFilePlayTime);
    ini.WriteString(SoundFile, u"SoundFilePath", f.SoundFile.Path);
    ini.WriteString(SoundFile, u"SoundFileSpec", f.SoundFile.Spec);
    ini.WriteInteger(SoundFile, u"SoundFileFilterIndex", f.SoundFile.FilterIndex);
}

// Starts from an empty ini object, so nothing of an earlier load remains. A call replaces the
// whole state that ReadIniFileKeys covers: a key missing from the file resets its setting to the
// default and does not keep the current value.
void ReadIniFile(const QString &IniFileSpec) {
    TIniFile ini;
    LoadIniFile(IniFileSpec, ini); // missing or unreadable: every key takes its default
    ReadIniFileKeys(ini);
}

// Hands WriteIniFileKeys over as a callback, to be run on the ini object that UpdateIniFile
// supplies, so its signature must stay as that function expects. The outcome goes back to the
// caller unchanged; nothing is reported to the user here.
TIniFileWriteResult WriteIniFile(const QString &IniFileSpec) { return UpdateIniFile(IniFileSpec, WriteIniFileKeys); }
