// SPDX-License-Identifier: GPL-3.0-or-later
// The file locations of the main module: every file dialog and the start-up keep a file family's spec
// together with the five parts SplitFileSpec makes of it.
#pragma once

#include "unitmain/engine/state.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"

// Splits location.Spec into location.Path, Drive, Dir, Name and Ext.
inline void SplitFileLocation(TFileLocation &location) {
    const TFileSpecParts parts = SplitFileSpec(location.Spec);
    location.Path = parts.Path;
    location.Drive = parts.Drive;
    location.Dir = parts.Dir;
    location.Name = parts.Name;
    location.Ext = parts.Ext;
}
