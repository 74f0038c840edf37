// Button pictures that the program draws itself: one small picture of each waveform.
#pragma once

#include "state.h"

#include <QIcon>

QIcon WaveformGlyph(TFourierCoefficientSet set);
