// SPDX-License-Identifier: GPL-3.0-or-later
// Where the hearing module meets the main module's computation: what the speaker plays in place of the
// designed tone, through its extension of the series (unitmain/engine/seriesextension.h), which the
// module's start registers; the commands that change it; and the steps of the build-up of the series.
// Saved sound files are never changed: they stay the partial sum.
#pragma once

#include "unithearing/engine/hearingstate.h"

// The start step of the module's computation: registers its extension of the series and its sections of
// the settings file. Without it the speaker plays exactly as designed.
void InitializeHearingModule();

// Whether a choice can be played now: f known (the function, the residual), a harmonic selected in the
// grid, the set coming from a sound (the recorded sound).
bool SpeakerPlaysAvailable(TSpeakerPlays plays);
// What the speaker plays now: the partial sum while it is compared (Ctrl+B) or while the choice cannot
// be played, else the choice.
TSpeakerPlays EffectiveSpeakerPlays();

// The values of one period of what the speaker plays at the sample points (at zoom step 1, where they
// are one whole period): s(x), the selected harmonic's term c·w·(a·cos kx + b·sin kx) alone or s(x)
// without it, f(x), f(x) − s(x).
const TSampleValues &SpeakerValues(TSpeakerPlays plays);

// The commands; a playing tone glides to what it plays now.
void SetSpeakerPlays(TSpeakerPlays plays);
void SetComparingWithPartialSum(bool comparing);
void SetVolume(int percent);
// The selected cell or the set changed what the speaker plays: a playing tone follows.
void SpeakerSelectionChanged();

// The build-up of the series: the highest harmonic runs from its first value up to the one it had,
// one step at a time, the tone gliding from each to the next.
struct TBuildUpState {
    bool Running = false;
    bool Paused = false;
    int TargetN = 0; // the highest harmonic when it started, where it ends
    int CurrentN = 0;
};
extern TBuildUpState BuildUp;
// The first value: 0 for a set with a constant term, else 1 (N cannot go below its field's minimum).
int BuildUpFirstN();
// The value after n on the way to target: one harmonic at a time up to 10, then a tenth more each step,
// so that 999 is reached in about 60 steps.
int NextBuildUpN(int n, int target);
// Milliseconds between two steps at the rate of the settings.
int BuildUpInterval();

// Forgets the kept images; part of the module's reset.
void ForgetHearingCaches();
