// SPDX-License-Identifier: GPL-3.0-or-later
// The Fourier series of a real sound: the part of it that sounds, the length of its fundamental period
// (found by a normalised difference function over a frame in the middle, then refined over ever more
// periods), and the coefficients of one period or of the average of several aligned periods (a chirp-z
// transform at the exact harmonic frequencies over a whole number of periods, which averages them and
// needs no resampling). Numbers only; FFTW does the transforms.
#pragma once

#include "unitmain/engine/state.h"

#include <vector>

// The lowest and the highest fundamental the search finds: from the lowest piano key to the highest.
constexpr double MinSoundFrequency = 27.5;
constexpr double MaxSoundFrequency = 4200;
// The sounding part is analysed over at most this long; the averaged periods span at most about this
// long at 48 kHz (fewer seconds at higher sample rates).
constexpr double MaxAnalysedSeconds = 5;
constexpr long long MaxAveragedSamples = 131072 - 1024;

// A stretch of the samples.
struct TSoundExcerpt {
    long long Start = 0;
    long long Length = 0;
};

enum class TPeriodResult {
    Found,
    Silent,      // nothing louder than about −80 dB of full scale
    NotPeriodic, // sound, but no period in it (noise, or too short for two periods of the lowest tone)
};

struct TPeriodEstimate {
    TPeriodResult Result = TPeriodResult::Silent;
    // The period in samples (not a whole number) while one was found.
    double Period = 0;
    // The part that sounds (at most MaxAnalysedSeconds long), which the periods are taken from.
    TSoundExcerpt Excerpt;
};

// Finds the fundamental period of the sound.
TPeriodEstimate FindPeriod(const std::vector<float> &samples, int sampleRate);

// How many whole periods of this length the averaging may take from the excerpt: at least 1 when one
// fits, 0 when not even one does.
int MaxPeriodsAveraged(const TSoundExcerpt &excerpt, double period);

// The series of one period of f: a[0..999], b[1..999] (b[0] = 0), of the band-limited sound, the
// harmonics below half the sample rate (the others are 0), the mean of f² over a period.
struct TSoundSeries {
    TCoefficients A{};
    TCoefficients B{};
    int Harmonics = 0;
    double MeanSquare = 0;
    int Periods = 0;
};

// The coefficients of the average of `periods` aligned periods of the given length (whole periods from
// the middle of the excerpt; one period is the single period there). False when the excerpt does not
// hold them or the period is shorter than two samples.
bool SeriesOfPeriods(const std::vector<float> &samples, const TSoundExcerpt &excerpt, double period, int periods,
                     TSoundSeries &series);
