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

// Copies source to destination unless destination exists; the copy appears whole or not at all.
bool CopyFileWithoutOverwriting(const QString &source, const QString &destination);
