// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program state of the main module: constants, fixed tables and one record of each group of
// variables. Every part of the program reads and writes these instances directly on the GUI thread.
#pragma once

#include "unitmain/engine/programreset.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QString>

#include <array>
#include <cstdint>

// ---------------------------------------------------------------------------------------------------------
// Enumerations

enum TFourierCoefficientSet : int {
    FourierCoefficientSetCosine = 0,
    FourierCoefficientSetSine = 1,
    FourierCoefficientSetSineAbsolute = 2,
    FourierCoefficientSetTriangle = 3,
    FourierCoefficientSetSawtooth = 4,
    FourierCoefficientSetSquareWave = 5,
    FourierCoefficientSetUserFunction = 6,
};
constexpr int FourierCoefficientSetCount = 7;

enum TFourierCoefficientSetFileType : int { InvalidFourierCoefficientSetFileType = 0, FourierCoefficientSetFileTypeCsv = 1 };
enum TDataFileType : int { InvalidDataFileType = 0, DataFileTypeCsv = 1 };
enum TSoundFileType : int { InvalidSoundFileType = 0, SoundFileTypeWav = 1 };
enum TGraphFileType : int {
    InvalidGraphFileType = 0,
    GraphFileTypeBmp = 1,
    GraphFileTypePng = 2,
    GraphFileTypePnm = 3,
    GraphFileTypeJpg = 4,
};

// Colours are kept as the 32-bit values of the settings file: $00BBGGRR, red in the low byte, plus two
// special values. They become QColor only where something is painted.
using TColor = std::uint32_t;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clWindow = 0x80000005;

// ---------------------------------------------------------------------------------------------------------
// Named constants

constexpr int NMax = 999;
constexpr int NumFunctionValues = 1000;
inline constexpr const char *FloatFormatStr = "%16.10f";
constexpr TColor ClLightGray = 0xE8E8E8;
constexpr int MaxMaxHarmonicsGraphCount = 10;
constexpr int MinCsvSeparatorCharIndex = 0;
constexpr int MaxCsvSeparatorCharIndex = 3;
constexpr int MaxFrequencyIndex = 3;
constexpr int MaxSampleRateIndex = 3;
constexpr int MinXZoomFactorIndex = 1;
constexpr int MaxXZoomFactorIndex = 7;
// The line widths the settings dialog offers: the axes up to 3 pixels, the curves up to 5.
constexpr int MinLineWidth = 1;
constexpr int MaxAxesWidth = 3;
constexpr int MaxCurveWidth = 5;
// The graph text size in percent of the designed one: the graph's labels and its approximation error,
// and the texts of the analysis window, larger for a projector.
constexpr int MinGraphTextSize = 100;
constexpr int MaxGraphTextSize = 300;
constexpr int DefaultGraphTextSize = 100;
// The largest window the program makes, each way: beyond any screen, and a graph bitmap of that size
// can still be allocated.
constexpr int MaxFormMainSize = 8192;
inline constexpr const char *ManufacturerName = "Brindlewick";
constexpr bool CopyIniFileTemplateFlag = true;

constexpr char NULL_ = 0; // the character code NUL; NULL itself is the C library's macro
constexpr char BS = 8;
constexpr char TAB = 9;
constexpr char LF = 10;
constexpr char CR = 13;
constexpr char ESC = 27;

// Defaults: what the settings reader takes for a missing key.
constexpr int DefaultCsvSeparatorCharIndex = 0;
constexpr bool DefaultCsvFilesContainHeaderLineFlag = true;
constexpr bool DefaultInvertMouseWheelFlag = false;
constexpr int DefaultFrequencyIndex = 1;
constexpr int DefaultSampleRateIndex = 2;
constexpr std::uint16_t DefaultSoundFilePlayTime = 1;
constexpr int DefaultFormMainWindowState = 0;
constexpr int DefaultAxesWidth = 2;
constexpr int DefaultFunctionWidth = 1;
constexpr int DefaultFourierSeriesWidth = 2;
constexpr int DefaultHarmonicsWidth = 1;
constexpr int DefaultHighlightedHarmonicWidth = 2;
constexpr bool DefaultGridLineDotted = true;
constexpr bool DefaultGraphFontBold = false;
constexpr TColor DefaultBackgroundColor = 0xFFFFFF;
constexpr TColor DefaultAxesColor = 0x000000;
constexpr TColor DefaultGridLineColor = 0x808080;
constexpr TColor DefaultFunctionColor = 0x008000;
constexpr TColor DefaultFourierSeriesColor = 0x000000;
constexpr TColor DefaultHarmonicsColor = 0xA4A0A0;
constexpr TColor DefaultHighlightedHarmonicColor = 0x0000FF;
constexpr int DefaultMaxHarmonicsGraphCount = 10;
constexpr TFourierCoefficientSet DefaultFourierCoefficientSet = FourierCoefficientSetSquareWave;
constexpr bool DefaultShowFunctionFlag = true;
constexpr bool DefaultShowFourierSeriesFlag = true;
constexpr bool DefaultShowHarmonicsFlag = true;
constexpr bool DefaultHighlightSelectedHarmonicFlag = true;
constexpr bool DefaultShowApproximationErrorFlag = true;
constexpr int DefaultXZoomFactorIndex = 1;
constexpr int DefaultMaxHarmonic = NMax;

// ---------------------------------------------------------------------------------------------------------
// Fixed tables

constexpr std::array<char, 4> CsvSeparatorChars{';', ',', '|', '\t'};
constexpr std::array<int, 4> SampleRates{20000, 22000, 40000, 44000};
// First index SampleRateIndex, second FrequencyIndex.
constexpr std::array<std::array<int, 4>, 4> SoundFrequencies{{
    {100, 200, 400, 800},
    {110, 220, 440, 880},
    {200, 400, 800, 1600},
    {220, 440, 880, 1760},
}};
constexpr std::uint32_t PlaySoundFlags = 15; // asynchronous, no default sound, from memory, looped

// Derived constants, set once by InitializeMainModule.
extern double TwoPi;
extern double PiOverTwo;
extern double TwoOverPi;
extern double FourOverPi;
extern double EightOverPiSqared;

// ---------------------------------------------------------------------------------------------------------
// Arrays. Each keeps the index range the formulas use: A[0..999], B[1..999] (B[0] unused),
// the sample arrays [0..1000], the harmonic curve arrays [1..11] (entry 0 unused).

constexpr int NumSamplePoints = NumFunctionValues + 1;
constexpr int MaxHarmonicsGraphSlots = MaxMaxHarmonicsGraphCount + 1;

using TCoefficients = std::array<double, NMax + 1>;
using TSampleValues = std::array<double, NumSamplePoints>;
using TSamplePixels = std::array<int, NumSamplePoints>;
using THarmonicsCurves = std::array<TSampleValues, MaxHarmonicsGraphSlots + 1>;
using THarmonicsCells = std::array<int, MaxHarmonicsGraphSlots + 1>;
// cos(k·x_j) and sin(k·x_j), stored harmonic by harmonic: row k holds all 1001 samples of harmonic k.
using TTrigTable = std::array<TSampleValues, NMax + 1>;

// ---------------------------------------------------------------------------------------------------------
// Variables, grouped as one record per group, each with its start values.

struct TSettings {
    int CsvSeparatorCharIndex = 0;
    char CsvSeparatorChar = 0;
    bool CsvFilesContainHeaderLineFlag = true;
    bool InvertMouseWheelFlag = false;
    int MaxHarmonicsGraphCount = 10;
    int AxesWidth = 0;
    int FunctionWidth = 0;
    int FourierSeriesWidth = 0;
    int HarmonicsWidth = 0;
    int HighlightedHarmonicWidth = 0;
    bool GridLineDotted = false;
    bool GraphFontBold = false;
    TColor BackgroundColor = 0;
    TColor AxesColor = 0;
    TColor GridLineColor = 0;
    TColor FunctionColor = 0;
    TColor FourierSeriesColor = 0;
    TColor HarmonicsColor = 0;
    TColor HighlightedHarmonicColor = 0;
    int FrequencyIndex = 0;
    int SampleRateIndex = 0;
    std::uint32_t SoundFrequency = 200;
    std::uint32_t SampleRate = 40000;
    std::uint16_t SoundFilePlayTime = 1;
    int GraphTextSize = DefaultGraphTextSize;
};

struct TViewState {
    bool ShowFunctionFlag = true;
    bool ShowFourierSeriesFlag = true;
    bool ShowHarmonicsFlag = true;
    bool HighlightSelectedHarmonicFlag = true;
    bool ShowApproximationErrorFlag = true;
    int XZoomFactorIndex = 1;
    bool SoundOn = false;
};

struct TCoefficientModel {
    TFourierCoefficientSet FourierCoefficientSet = FourierCoefficientSetCosine;
    bool FourierCoefficientSetIsUserDefined = false;
    bool FourierCoefficientSetFileLoaded = false;
    double ForeFactor = 0;
    double ForeFactorUser = 0;
    TCoefficients A{};
    TCoefficients B{};
    TCoefficients AUser{};
    TCoefficients BUser{};
    int N = 0;
    int LastMaxHarmonic = -1;
    int NextMaxHarmonic = 0;
};

// The sample grid and every result computed on it, except the two large trigonometric tables.
struct TSamplesAndResults {
    double XZoomFactor = 0;
    double XRange = 0;
    double XInterval = 0;
    // The left end of the x window: 0 as designed, −XRange/2 in a window centred on 0 (a function given
    // on [−π, π)). The sample points are x_i = XStart + i·XInterval.
    double XStart = 0;
    TSampleValues XFlt{};
    TSampleValues FFlt{};
    TSampleValues YFlt{};
    double YMin = 0;
    double YMax = 0;
    THarmonicsCurves YHarmonicsFlt{};
    THarmonicsCells HarmonicsGraphCol{};
    THarmonicsCells HarmonicsGraphRow{};
    int HarmonicsGraphCount = 0;
    int EffectiveMaxHarmonicsGraphCount = 10;
    double ApproximationError = 0;
    // How often each row of the cosine and sine tables has been read for the current x values: a row
    // read for the first time is computed in passing, the second time it is stored in the table (the
    // table holds it from then on); see CosineRow, SineRow.
    std::array<std::uint8_t, NMax + 1> CosineRowReads{};
    std::array<std::uint8_t, NMax + 1> SineRowReads{};
};

struct TGraphGeometry {
    int PictureWidth = 0;
    int PictureHeight = 0;
    // Device pixels per logical pixel of the screen that shows the graph; above 1 the graph is painted a
    // second time at that resolution for the screen.
    double PictureDevicePixelRatio = 1;
    TSamplePixels XInt{};
    TSamplePixels YInt{};
    TSamplePixels FInt{};
    // [1..4] under the ticks; [0], under the window's left end, only in a window centred on 0.
    std::array<QString, 5> XAxisLabel;
};

struct TEditorState {
    int HarmonicsCol = 0;
    int HarmonicsRow = 0;
    bool HarmonicsColRowValid = false;
    QString InitialCellText;
    QString LastCellText;
    int LastMouseCol = 0;
    std::array<int, 3> StringGridCoefficientsColWidths{};
    char OtherDecimalSeparator = 0;
    std::uint16_t TimerCycles = 0;
    int MaxStringGridHeight = 0;
    int ScrollBarWidth = 0;
};

// A file family: its full spec, the five parts SplitFileSpec makes of it, and its dialog filter index.
struct TFileLocation {
    QString Spec;
    QString Path;
    QString Drive;
    QString Dir;
    QString Name;
    QString Ext;
    int FilterIndex = 0;
};

struct TFileLocations {
    TFileLocation ExeFile;
    QString IniFileSpec;
    QString IniFilePath;
    TFileLocation FourierCoefficientSetFile;
    TFourierCoefficientSetFileType FourierCoefficientSetFileType = InvalidFourierCoefficientSetFileType;
    TFileLocation DataFile;
    TDataFileType DataFileType = InvalidDataFileType;
    TFileLocation GraphFile;
    TGraphFileType GraphFileType = InvalidGraphFileType;
    TFileLocation SoundFile{{}, {}, {}, {}, {}, {}, 1};
    TSoundFileType SoundFileType = InvalidSoundFileType;
    QString HelpFileSpec;
    QString HelpCommandTemplate;
    QString HelpCommand;
};

// The user locale's number format, as used for every coefficient text.
struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
};

struct TMainWindowState {
    int FormMainLeft = 0;
    int FormMainTop = 0;
    int FormMainWidth = 0;
    int FormMainHeight = 0;
    int FormMainWindowState = 0;
    bool ApplicationInitialized = false;
    std::uint32_t UserDefaultLCID = 0;
    TFormatSettings MyFormatSettings;
};

extern TSettings Settings;
extern TViewState View;
extern TCoefficientModel Coefficients;
extern TSamplesAndResults Samples;
extern TTrigTable Cosine;
extern TTrigTable Sine;
extern TGraphGeometry Geometry;
extern TEditorState Editor;
extern TFileLocations Files;
extern TMainWindowState MainWindow;

// Names of the coefficient sets; the entry of the user-defined set holds the loaded file's name.
extern std::array<TMultilingualString, FourierCoefficientSetCount> FourierCoefficientSetName;

// The module's start step: the derived constants.
void InitializeMainModule();

// Gives every setting, view flag and saved value its default: what start-up has when no settings
// file exists (the sound parameters are derived from the table indices as well).
void ApplyDefaultSettings();
