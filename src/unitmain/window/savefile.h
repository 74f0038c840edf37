// SPDX-License-Identifier: GPL-3.0-or-later
// The one way a window asks for a file and saves it: the platform's file dialog prepared from the file
// family's location, the confirmed answer stored in that location at once, the type decided by the
// extension alone and refused with the family's message, the file written by the family's writer in
// the computation (through a QSaveFile), and the beeps and message of its outcome. Every save of the
// main window and the debug window's log go through it; the coefficient file's open button shares its
// dialog, type check and outcome.
#pragma once

#include "unitmain/engine/fileoutcome.h"
#include "unitmain/engine/state.h"

#include <QString>

#include <functional>

// A file family as its dialog asks for it.
struct TFileRequest {
    QString Title;
    // The name the dialog offers: the whole spec, or only the name where the family offers that.
    QString FileName;
    QString Filter;     // "description|pattern|description|pattern..."
    QString DefaultExt; // with its dot, ".csv"
    // Decides the type by the extension, keeps it in the family's type variable and says whether it
    // is accepted. Empty where every extension is.
    std::function<bool(const QString &Ext)> TakeFileType;
    // The message for any other type; its first "%1" stands for the extension, dot included.
    QString FileTypeRefusedText;
};

// The type check of a family: typeOf gives the type of an extension, kept in the family's variable;
// every type but the invalid one (0) is accepted.
template <typename TType>
std::function<bool(const QString &Ext)> FileTypeCheck(TType &variable, TType (*typeOf)(const QString &)) {
    return [&variable, typeOf](const QString &extension) {
        variable = typeOf(extension);
        return variable != TType{};
    };
}

// What became of the question for a file.
enum class TFileChoice { Cancelled, TypeRefused, Accepted };

// Shows the save dialog in location's folder with location's filter index. A confirmed answer goes into
// location at once (filter index, spec and its five parts), also when its type is then refused: with
// the error beep and a modal error box. A cancelled dialog changes nothing.
TFileChoice AskForFileToSave(TFileLocation &location, const TFileRequest &request);

// The same steps with the open dialog, whose answer may come later (a browser's file picker answers
// when the user has picked a file, and not at all when the picker is closed): chosen receives the
// choice once the answer has gone into location. location is one of the program's file locations,
// which live as long as the program.
void AskForFileToOpen(TFileLocation &location, const TFileRequest &request,
                      const std::function<void(TFileChoice)> &chosen);

// The outcome's beeps and message box, in the outcome's order.
void ActOnFileOutcome(const TFileOutcome &outcome);

// The whole save: AskForFileToSave, then, for an accepted type, write with the chosen spec and its
// outcome acted on.
void SaveFileFromDialog(TFileLocation &location, const TFileRequest &request,
                        const std::function<TFileOutcome(const QString &FileSpec)> &write);
