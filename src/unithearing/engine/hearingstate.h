// SPDX-License-Identifier: GPL-3.0-or-later
// The hearing module's state without its windows: what the speaker plays, the comparison with the
// partial sum, the volume, the rate of the build-up, the length of a recording, where sound files were
// last opened, and the module's sections of the settings file, which come after the designed ones.
#pragma once

#include "unitmain/engine/state.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"

// What the speaker plays; the partial sum is the designed tone.
enum TSpeakerPlays : int {
    SpeakerPlaysPartialSum = 0,
    SpeakerPlaysSelectedHarmonic = 1,        // the selected row's harmonic alone
    SpeakerPlaysWithoutSelectedHarmonic = 2, // s(x) without it
    SpeakerPlaysFunction = 3,                // f(x), where f is known
    SpeakerPlaysResidual = 4,                // f(x) − s(x), where f is known
    SpeakerPlaysRecording = 5,               // the recorded sound itself, while the set comes from one
};
constexpr int SpeakerPlaysCount = 6;

constexpr int DefaultVolume = 100;
constexpr int MinBuildUpRate = 1;
constexpr int MaxBuildUpRate = 10;
constexpr int DefaultBuildUpRate = 4;
constexpr int MinRecordSeconds = 1;
constexpr int MaxRecordSeconds = 5;
constexpr int DefaultRecordSeconds = 3;

struct THearingSettings {
    TSpeakerPlays SpeakerPlays = SpeakerPlaysPartialSum;
    // The playback's volume in percent, counted as a desktop's volume control counts it.
    int Volume = DefaultVolume;
    // Steps of the build-up a second.
    int BuildUpRate = DefaultBuildUpRate;
    int RecordSeconds = DefaultRecordSeconds;
};
extern THearingSettings Hearing;
// Ctrl+B: the speaker plays the partial sum instead of the choice until it is pressed again. Not kept.
extern bool ComparingWithPartialSum;
// The folder, file and filter of the last sound file opened.
extern TFileLocation SoundInputFile;

// The factor of full scale that a volume in percent plays at: (percent/100)³, as desktop volume
// controls count, so that 50 % sounds about half as loud.
double VolumeGain(int percent);

void ResetHearingModuleState();

namespace UnitHearing {
// The sections [Hearing] and [SoundInputFile]. A settings file without the choice of the speaker but with
// the residual tone switched on in [Analysis] (where it was kept before it came here) plays the residual.
void ReadIniFileKeys(const TIniFile &ini);
void WriteIniFileKeys(TIniFile &ini);
} // namespace UnitHearing
