// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's texts.
#include "unitsettings/engine/settingstexts.h"

// Constant wording of the dialog, looked up by language when the dialog is shown and again when
// another language is picked in it. In each pair the English text comes first and the German
// second. The item arrays at the end are tied by position to the indices kept in the settings, so
// reordering them changes what a stored index means on the screen.
const TMultilingualString TextSettings{{"Settings", "Einstellungen"}};
const TMultilingualString GroupBoxGeneralCaption{{" General ", " Allgemein "}};
const TMultilingualString LabelCsvSeparatorCharCaption{{"CSV separator character", "CSV-Trennzeichen"}};
// Shown on CheckBoxCsvFilesContainHeaderLineFlag, whose name differs from that of this text.
const TMultilingualString CheckBoxSaveCsvHeaderFlagCaption{
    {"CSV files contain header lines", "CSV-Dateien enthalten Kopfzeilen"}};
const TMultilingualString CheckBoxInvertMouseWheelFlagCaption{{"Invert mouse wheel", "Mausrad invertieren"}};
// The label has 300 - 4 - 8 = 288 pixels before its spin edit; SetLabelText shrinks the font when
// a text is wider than that.
const TMultilingualString LabelMaxHarmonicsGraphCountCaption{
    {"max. number of harmonics to be drawn", "max. Anzahl der grafisch darstellbaren Harmonischen"}};
const TMultilingualString GroupBoxGraphicCaption{{" Graphic ", " Grafik "}};
// The blanks at both ends are for the box title. They are trimmed where the title starts an
// accessible name, as in "Line widths: Axes".
const TMultilingualString GroupBoxLineWidthsCaption{{" Line widths ", " Linienbreiten "}};
const TMultilingualString LabelAxesWidthCaption{{"Axes", "Achsen"}};
const TMultilingualString LabelFunctionWidthCaption{{"Exact function curve", "Exakte Funktions-Kurve"}};
const TMultilingualString LabelFourierSeriesWidthCaption{{"Fourier series curve", "Fourier-Reihen-Kurve"}};
const TMultilingualString LabelHarmonicsWidthCaption{{"Harmonics curves", "Harmonischen-Kurven"}};
const TMultilingualString LabelHighlightedHarmonicWidthCaption{{"Highlighted harmonic", "Markierte Harmonische"}};
const TMultilingualString GroupBoxProjectorCaption{{" Projector ", " Beamer "}};
const TMultilingualString LabelGraphTextSizeCaption{{"Graph text size", "Schriftgröße der Grafik"}};
const TMultilingualString LabelFullScreenCaption{{"F11: full screen", "F11: Vollbild"}};
const TMultilingualString CheckBoxGridLinesDottedCaption{{"Gridlines dotted", "Gitterlinien punktiert"}};
const TMultilingualString CheckBoxGraphFontBoldCaption{{"Axes labelling bold", "Achsenbeschriftung fett"}};
const TMultilingualString GroupBoxColorsCaption{{" Colors ", " Farben "}};
const TMultilingualString LabelAxesColorCaption{{"Axes", "Achsen"}};
const TMultilingualString LabelFunctionColorCaption{{"Exact function curve", "Exakte Funktions-Kurve"}};
const TMultilingualString LabelFourierSeriesColorCaption{{"Fourier series curve", "Fourier-Reihen-Kurve"}};
const TMultilingualString LabelHarmonicsColorCaption{{"Harmonics curves", "Harmonischen-Kurven"}};
const TMultilingualString LabelHighlightedHarmonicColorCaption{{"Highlighted harmonic", "Markierte Harmonische"}};
const TMultilingualString LabelGridLineColorCaption{{"Gridlines", "Gitterlinien"}};
const TMultilingualString LabelBackgroundColorCaption{{"Background", "Hintergrund"}};
const TMultilingualString GroupBoxSoundCaption{{" Sound ", " Sound "}};
const TMultilingualString LabelSoundFilePlayTimeCaption{
    {"Saved sound file play time in seconds", "Abspieldauer der gespeicherten Sound-Dateien in Sekunden"}};
const TMultilingualString RadioGroupFrequencyCaption{{" Fundamental frequency ", " Grundfrequenz "}};
const TMultilingualString RadioGroupSampleRateCaption{{" Sample rate ", " Abtastrate "}};
const TMultilingualString GroupBoxLanguageCaption{{" User language ", " Benutzersprache "}};
// The ampersand makes O the button's shortcut key in Qt and is not displayed.
const TMultilingualString BitBtnOkCaption{{"&Ok", "&Ok"}};
const TMultilingualString BitBtnCancelCaption{{"Cancel", "Abbrechen"}};

// The position in this list is what gets staged and later picks the character from
// CsvSeparatorChars; the character at the start of a text is for the reader and is not parsed.
const std::array<TMultilingualString, 4> ComboBoxCsvSeparatorCharItems{{
    {{";         Semicolon", ";         Semikolon"}},
    {{",         Comma", ",         Komma"}},
    {{"|         vertical bar", "|         senkrechter Strich"}},
    {{"TAB  Tabulator character", "TAB  Tabulatorzeichen"}},
}};

// Each row doubles from left to right. Column 3 reads 800 Hz in row 0 but 1600 Hz in row 2, so a
// frequency index has a meaning only together with its sample-rate index. Leading blanks reach the
// button unchanged.
const std::array<std::array<const char *, 4>, 4> SoundFrequencyStrings{{
    {"100 Hz", "200 Hz", "400 Hz", "800 Hz"},
    {"110 Hz", "220 Hz", "440 Hz", "880 Hz"},
    {"200 Hz", "  400 Hz", "800 Hz", "1600 Hz"},
    {"220 Hz", "  440 Hz", "880 Hz", "1760 Hz"},
}};
// In the order of the rows above. Both tables are converted with fromLatin1, so plain ASCII is the
// simple rule for new texts.
const std::array<const char *, 4> SampleRateStrings{"20 kHz", "22 kHz", "40 kHz", "44 kHz"};

const char *const ColorDialogTitleAxes = "Achsen-Farbe";
const char *const ColorDialogTitleFunction = "Funktions-Farbe";
const char *const ColorDialogTitleFourierSeries = "Kurven-Farbe";
const char *const ColorDialogTitleHarmonics = "Harmonischen-Farbe";
// The same words as for the ordinary harmonics, so the two colour dialogs carry the same title.
const char *const ColorDialogTitleHighlightedHarmonic = "Harmonischen-Farbe";
const char *const ColorDialogTitleGridLines = "Gitterlinien-Farbe";
const char *const ColorDialogTitleBackground = "Hintergrund-Farbe";
