// SPDX-License-Identifier: GPL-3.0-or-later
// Button and menu pictures that the program draws itself, in place of the desktop's icon theme: one small
// picture of each waveform, a gear for the settings, and the pictures of the main window's reset, help,
// sound, sound-file, open and save buttons (the debug window's clear and save buttons show the reset and
// save pictures too); the graph menu's copy and save commands; OK and Cancel of the settings dialog. An
// icon draws its picture only when a button or menu first shows it, at the pixel size asked.
#pragma once

#include "unitmain/engine/state.h"

#include <QIcon>

QIcon WaveformGlyph(TFourierCoefficientSet set);
QIcon SettingsGlyph();
QIcon ResetGlyph();
QIcon HelpGlyph();
QIcon SoundGlyph();
QIcon SoundFileGlyph();
QIcon OpenFileGlyph();
QIcon SaveFileGlyph();
QIcon CopyGraphicGlyph();
QIcon SaveGraphicGlyph();
QIcon SaveFunctionValuesGlyph();
QIcon OkGlyph();
QIcon CancelGlyph();

// How many glyph pictures have been drawn in this run, at any size: making an icon draws none.
int GlyphPicturesDrawn();
