// Splitting a file family's spec into its five parts, used by every file dialog and at start-up.
#pragma once

#include "state.h"
#include "unitauxfiles.h"

// Path, Drive, Dir, Name and Ext of the location from its Spec.
inline void SplitInto(TFileLocation &location) {
    const TFileSpecParts parts = SplitFileSpec(location.Spec);
    location.Path = parts.Path;
    location.Drive = parts.Drive;
    location.Dir = parts.Dir;
    location.Name = parts.Name;
    location.Ext = parts.Ext;
}
