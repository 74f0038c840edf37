// SPDX-License-Identifier: GPL-3.0-or-later
// UnitAuxFiles: helpers for file names and program files, used by every file dialog, at start-up and by
// the help launcher.
#pragma once

#include <QString>

// The five parts of a file spec. Path is the folder with its trailing "/"; Drive is its drive part
// ("C:" or "//server/share" on Windows, empty on Linux); Dir is the folder without the drive and the
// trailing "/" (the root stays "/"); Name is the file name without its
// extension; Ext is the part from the last dot of the file name on, dot included, or empty.
struct TFileSpecParts {
    QString Path;
    QString Drive;
    QString Dir;
    QString Name;
    QString Ext;
};

TFileSpecParts SplitFileSpec(const QString &FileSpec);

// The help viewer's command template, with "%1" where the help file goes: the platform's viewer
// command, trimmed, accepted only when it holds "%1"; empty when there is none. Its first
// environment variable written as %NAME% is expanded (ExpandFirstEnvironmentVariable).
QString GetHelpCommandTemplate();

// Replaces the first %NAME% of text, NAME being the characters between the first "%" and the next
// one (at least one), by the value of that environment variable, empty when it is not set. Only this
// first pair is expanded; a text whose first "%" has no second one after it is returned unchanged.
QString ExpandFirstEnvironmentVariable(const QString &text);
// The settings file: <per-user folder>/<manufacturerName>/<program name>/<program name>.ini, the folder
// created when missing; the file beside the executable (its name with ".ini") when there is no per-user
// folder or it cannot be created. With copyIniFileTemplateFlag, a settings file beside the executable
// becomes the first settings of a user who has none yet; an existing one is never overwritten.
QString GetIniFileSpec(const QString &manufacturerName, const QString &exeFileSpec, bool copyIniFileTemplateFlag);

// GetIniFileSpec, and what the start tells the user about the place it found.
struct TIniFileLocation {
    QString Spec;
    // No per-user folder could be found or made: the file beside the executable is used.
    bool BesideProgram = false;
    // The file can be saved there: its folder takes new files, and an existing file takes writing.
    bool Writable = true;
};
TIniFileLocation LocateIniFile(const QString &manufacturerName, const QString &exeFileSpec,
                               bool copyIniFileTemplateFlag);

// A save that was cut short (the program killed, the machine off) can leave the save file's temporary
// copy beside its target where the file system cannot hold an unnamed one: the target's name followed
// by a dot and six letters or digits. Before a save, such copies in the target's folder are removed
// when they are the program's own: named after a file of one of the program's types (.csv, .wav,
// .bmp, .png, .pnm, .jpg, .txt, .ini), plain files owned by this user, and last written before this run
// of the program began, so that no save still under way, of this run or of another program, loses its
// file. The number removed.
int RemoveStaleSaveFiles(const QString &targetFileSpec);

// Copies source to destination unless destination exists; the copy appears whole or not at all. Only a
// regular file of at most maxBytes is copied (Platform::ReadRegularFile).
bool CopyFileWithoutOverwriting(const QString &source, const QString &destination, qint64 maxBytes);
