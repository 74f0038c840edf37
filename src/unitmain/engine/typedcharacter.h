// SPDX-License-Identifier: GPL-3.0-or-later
// The character that a key press types, as the program's number fields judge it; used by the grid
// editor and the fore-factor field.
#pragma once

#include <QChar>

class QKeyEvent;

// Control keys by their character code (Enter 13, Esc 27, Backspace 8, Ctrl+Backspace 127, Ctrl+letter
// 1..26, so Ctrl+C is 3 and Ctrl+V 22), printable keys by their text, also with Alt held (AltGr);
// null for keys that type nothing (arrows, Delete, function keys). Tab types TAB only where the field sees it
// (tabTypes); elsewhere it moves the focus first and types nothing.
QChar TypedCharacter(const QKeyEvent *event, bool tabTypes);
