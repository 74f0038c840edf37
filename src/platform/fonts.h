// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts the program asks for by name ("Arial", "Arial Narrow", "Courier New", "Lucida Console",
// "MS Sans Serif") and the faces that stand for them. A Linux desktop's fontconfig maps the names to
// the metric-compatible Liberation faces, and the two without such a twin to DejaVu Sans; a browser has
// none of them, so the page brings the same faces along and the program maps the names itself.
#pragma once

namespace Platform {

struct TFontSubstitute {
    const char *Family; // as the program asks for it
    const char *Face;   // the family that stands for it
};

inline constexpr TFontSubstitute ProgramFontSubstitutes[] = {
    {"Arial", "Liberation Sans"},  {"Arial Narrow", "Liberation Sans Narrow"}, {"Courier New", "Liberation Mono"},
    {"Lucida Console", "DejaVu Sans"}, {"MS Sans Serif", "DejaVu Sans"},
};

// Makes the named fonts available where the home does not: nothing on a desktop; in a browser the faces
// the page has put into the program's file system are installed and the names mapped to them. Called
// once at start, before the first window.
void InstallProgramFonts();

// Reads the home's font configuration, so that the first text of the first window does not wait for it:
// on Linux fontconfig's configuration files (a few milliseconds); elsewhere there is nothing to read.
// Safe on any thread: the start does it ahead (workahead.h).
void ReadFontConfiguration();

} // namespace Platform
