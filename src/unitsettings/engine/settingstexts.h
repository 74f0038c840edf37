// SPDX-License-Identifier: GPL-3.0-or-later
// The settings dialog's texts in both languages; its ChangeLanguage applies them in the order listed.
#pragma once

#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <array>

extern const TMultilingualString TextSettings;
extern const TMultilingualString GroupBoxGeneralCaption;
extern const TMultilingualString LabelCsvSeparatorCharCaption;
extern const TMultilingualString CheckBoxSaveCsvHeaderFlagCaption;
extern const TMultilingualString CheckBoxInvertMouseWheelFlagCaption;
extern const TMultilingualString LabelMaxHarmonicsGraphCountCaption;
extern const TMultilingualString GroupBoxGraphicCaption;
extern const TMultilingualString GroupBoxLineWidthsCaption;
extern const TMultilingualString LabelAxesWidthCaption;
extern const TMultilingualString LabelFunctionWidthCaption;
extern const TMultilingualString LabelFourierSeriesWidthCaption;
extern const TMultilingualString LabelHarmonicsWidthCaption;
extern const TMultilingualString LabelHighlightedHarmonicWidthCaption;
extern const TMultilingualString CheckBoxGridLinesDottedCaption;
extern const TMultilingualString CheckBoxGraphFontBoldCaption;
// Beyond the designed controls: the box for a projector, with the graph text size in percent and the
// full-screen key.
extern const TMultilingualString GroupBoxProjectorCaption;
extern const TMultilingualString LabelGraphTextSizeCaption;
extern const TMultilingualString LabelFullScreenCaption;
extern const TMultilingualString GroupBoxColorsCaption;
extern const TMultilingualString LabelAxesColorCaption;
extern const TMultilingualString LabelFunctionColorCaption;
extern const TMultilingualString LabelFourierSeriesColorCaption;
extern const TMultilingualString LabelHarmonicsColorCaption;
extern const TMultilingualString LabelHighlightedHarmonicColorCaption;
extern const TMultilingualString LabelGridLineColorCaption;
extern const TMultilingualString LabelBackgroundColorCaption;
extern const TMultilingualString GroupBoxSoundCaption;
extern const TMultilingualString LabelSoundFilePlayTimeCaption;
extern const TMultilingualString RadioGroupFrequencyCaption;
extern const TMultilingualString RadioGroupSampleRateCaption;
extern const TMultilingualString GroupBoxLanguageCaption;
extern const TMultilingualString BitBtnOkCaption;
extern const TMultilingualString BitBtnCancelCaption;

// The CSV separator list, index 0 to 3 as in CsvSeparatorChars: the character, then its name.
extern const std::array<TMultilingualString, 4> ComboBoxCsvSeparatorCharItems;

// The texts of the fundamental frequencies, first index the sample-rate index, second the frequency
// index (as SoundFrequencies); the same in both languages.
extern const std::array<std::array<const char *, 4>, 4> SoundFrequencyStrings;
// The sample-rate items.
extern const std::array<const char *, 4> SampleRateStrings;

// The colour dialog's titles, German in both user languages.
extern const char *const ColorDialogTitleAxes;
extern const char *const ColorDialogTitleFunction;
extern const char *const ColorDialogTitleFourierSeries;
extern const char *const ColorDialogTitleHarmonics;
extern const char *const ColorDialogTitleHighlightedHarmonic;
extern const char *const ColorDialogTitleGridLines;
extern const char *const ColorDialogTitleBackground;
