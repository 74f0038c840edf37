// UnitAuxFiles: helpers for file names and program files, used by every file dialog and at start-up.
#pragma once

#include <QString>

// The five parts of a file spec. Path is the folder with its trailing "/"; Drive is empty on Linux;
// Dir is the folder without the trailing "/" (the root stays "/"); Name is the file name without its
// extension; Ext is the part from the last dot of the file name on, dot included, or empty.
struct TFileSpecParts {
    QString Path;
    QString Drive;
    QString Dir;
    QString Name;
    QString Ext;
};

TFileSpecParts SplitFileSpec(const QString &FileSpec);
