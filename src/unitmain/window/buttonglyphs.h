// SPDX-License-Identifier: GPL-3.0-or-later
// Button pictures that the program draws itself, used by the main window: one small picture of each
// waveform, a gear for the settings, and the pictures of the reset, help, sound, sound-file, open and
// save buttons. An icon draws its picture only when a button first shows it, at the pixel size asked.
#pragma once

#include "state.h"

#include <QIcon>

QIcon WaveformGlyph(TFourierCoefficientSet set);
QIcon SettingsGlyph();
QIcon ResetGlyph();
QIcon HelpGlyph();
QIcon SoundGlyph();
QIcon SoundFileGlyph();
QIcon OpenFileGlyph();
QIcon SaveFileGlyph();

// How many glyph pictures have been drawn in this run, at any size: making an icon draws none.
int GlyphPicturesDrawn();
