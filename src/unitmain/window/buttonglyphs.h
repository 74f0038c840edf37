// SPDX-License-Identifier: GPL-3.0-or-later
// Button pictures that the program draws itself: one small picture of each waveform, and a gear for
// the settings.
#pragma once

#include "state.h"

#include <QIcon>

QIcon WaveformGlyph(TFourierCoefficientSet set);
QIcon SettingsGlyph();
