// SPDX-License-Identifier: GPL-3.0-or-later
// The hearing module's texts, English and German.
#pragma once

#include "unithearing/engine/hearingstate.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <array>

// The speaker button's menu.
extern const std::array<TMultilingualString, SpeakerPlaysCount> SpeakerPlaysCaption;
// A const at namespace scope is private to its source file unless declared extern, so the
// definitions are visible elsewhere only because their source file includes this header.
extern const TMultilingualString MenuItemCompareWithPartialSumCaption;
extern const TMultilingualString MenuItemVolumeCaption;
extern const TMultilingualString SpeakerMenuName;
// Lists the choices in the order of TSpeakerPlays; a new choice needs its words here as well as a
// caption.
extern const TMultilingualString SpeakerMenuHint;

// The graph menu.
extern const TMultilingualString PopupMenuItemBuildUpCaption;
extern const TMultilingualString PopupMenuItemOpenSoundFileCaption;
extern const TMultilingualString PopupMenuItemRecordCaption;

// The volume dialog.
extern const TMultilingualString FormVolumeCaption;
extern const TMultilingualString LabelVolumeCaption;
extern const TMultilingualString SliderVolumeHint;
// Counts steps a second, as the setting does; BuildUpInterval turns the rate into a delay, so 4
// steps a second are 250 ms apart.
extern const TMultilingualString LabelBuildUpRateCaption;
extern const TMultilingualString SpinBuildUpRateHint;

// The sound dialog.
extern const TMultilingualString FormSoundCaption;
extern const TMultilingualString RecordingName;
extern const TMultilingualString LabelRecordSecondsCaption;
extern const TMultilingualString SpinRecordSecondsHint;
extern const TMultilingualString ButtonRecordCaption;
extern const TMultilingualString ButtonRecordHint;
extern const TMultilingualString ButtonStopRecordingCaption;
extern const TMultilingualString LevelMeterName;
extern const TMultilingualString LevelMeterHint;
extern const TMultilingualString LabelFrequencyCaption;
extern const TMultilingualString EditFrequencyHint;
extern const TMultilingualString LabelPeriodsCaption;
extern const TMultilingualString SpinPeriodsHint;
// The markers are numbered by meaning, so a translation may reorder them but must keep each
// number's meaning.
extern const TMultilingualString SoundDescriptionText;     // %1 name, %2 format, %3 seconds, %4 rate, %5 channels
extern const TMultilingualString SoundCutText;             // %1 seconds of the whole sound
extern const TMultilingualString RecordingNowText;
extern const TMultilingualString RecordingPromptText;
// The limits are filled in when the text is used, unlike those in SpinRecordSecondsHint, which are
// part of the text.
extern const TMultilingualString FrequencyInvalidText;     // %1 lowest, %2 highest

// The messages.
extern const TMultilingualString OpenDialogTitleSoundFile;
extern const TMultilingualString OpenDialogFilterSoundFile; // %1 the formats' names, %2 their patterns
// This and the next two tell apart a file that cannot be read, a file in no format that is opened,
// and sound files that cannot be opened at all; the last therefore has no marker for a file.
extern const TMultilingualString MessageBoxTextSoundFileNotReadable;    // %1 file, %2 why
extern const TMultilingualString MessageBoxTextNoSoundFile;             // %1 file, %2 formats, %3 why
extern const TMultilingualString MessageBoxTextNoSoundDecoder;          // %1 why
extern const TMultilingualString MessageBoxTextSoundSampleRate;         // %1 name, %2 rate
// This and the next two open with the same words, "No period found", and differ in the cause they
// give: no sound, silence, or no repetition within the range.
extern const TMultilingualString MessageBoxTextSoundEmpty;              // %1 name
extern const TMultilingualString MessageBoxTextSoundSilent;             // %1 name
extern const TMultilingualString MessageBoxTextSoundNotPeriodic;        // %1 name, %2 lowest, %3 highest
extern const TMultilingualString MessageBoxTextNoRecording;             // %1 why
extern const TMultilingualString MessageBoxCaptionSound;
