// SPDX-License-Identifier: GPL-3.0-or-later
// The help launcher's commands: which help page belongs to a language and how the viewer is started
// on it. The main window's language change rebuilds them; its help button and F1 start them.
#pragma once

#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QString>
#include <QStringList>

#include <functional>

// The help step of the language change: HelpCommandTemplate from the viewer's command,
// HelpFileSpec := ExeFilePath + the language's English name + ".html", and HelpCommand.
void ChangeHelpLanguage(TLanguage L);

// The template with its first "%1" (case-sensitive, once) replaced by the file spec in double quotes:
// the command line as a user would read it.
QString HelpCommandFromTemplate(const QString &helpCommandTemplate, const QString &helpFileSpec);

// The same command as the program runs it: the template split into program and arguments as a shell
// would split it, then the first "%1" inside them replaced by the file spec, so the file is always
// (part of) one argument whatever blanks or quotes its name holds. Empty for an empty template.
QStringList HelpCommandProgramAndArguments(const QString &helpCommandTemplate, const QString &helpFileSpec);

// Starts the help command of the current HelpCommandTemplate and HelpFileSpec without waiting. When
// there is no viewer, or it cannot be started, or it ends reporting a failure (a browser that refuses
// to run, a page it cannot open), tellUser is given the message that says so and names the page, in
// the language of that moment, so that the user can open it by hand.
void StartHelpCommand(const std::function<void(const QString &message)> &tellUser);

// That message: how the viewer failed, and the help page.
QString HelpViewerFailedText(TLanguage L, const QString &failure, const QString &helpFileSpec);
extern const TMultilingualString HelpViewerMissing;
extern const TMultilingualString HelpViewerNotStarted;
extern const TMultilingualString HelpViewerExitCode;
extern const TMultilingualString HelpViewerCrashed;
