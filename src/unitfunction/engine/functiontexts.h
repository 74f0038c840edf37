// SPDX-License-Identifier: GPL-3.0-or-later
// The function module's texts in both languages: the two items of the graph menu, the function
// dialog, the drawing mode's instruction, the names of the user-defined set made from a function, and
// the formula messages. Looked up with the current language where they are shown.
#pragma once

#include "StdUnits/UnitLanguage/unitlanguage.h"

// The graph menu's items after its third separator.
extern const TMultilingualString PopupMenuItemFunctionFromFormulaCaption;
extern const TMultilingualString PopupMenuItemDrawFunctionCaption;

// The function dialog: its title after the program's (" Sinuflex - Function f(x)"), the label of the
// formula field, the field's accessible name, the start of the line that names what may be used, the
// accessible description of the message line (its name is its message), and the two buttons.
extern const TMultilingualString FormFunctionCaption;
extern const TMultilingualString LabelFormulaCaption;
extern const TMultilingualString EditFormulaAccessibleName;
// The period the formula is read on: its label, the two choices, and the formula field's name for the
// second (the first is EditFormulaAccessibleName).
extern const TMultilingualString LabelFormulaIntervalCaption;
extern const TMultilingualString RadioButtonIntervalZeroToTwoPiCaption;
extern const TMultilingualString RadioButtonIntervalMinusPiToPiCaption;
extern const TMultilingualString EditFormulaCentredAccessibleName;
extern const TMultilingualString LabelFormulaNamesCaption;
extern const TMultilingualString LabelFormulaErrorAccessibleName;
extern const TMultilingualString ButtonOkCaption;
extern const TMultilingualString ButtonCancelCaption;

// The drawing mode: the one-line instruction on the graph, and the drawing area's accessible name.
extern const TMultilingualString DrawFunctionInstruction;
extern const TMultilingualString DrawFunctionAreaAccessibleName;

// The user-defined set's name: "f(x) = " followed by the formula, or the drawn function's name; for a
// function given on [−π, π) followed by the suffix that says so.
extern const TMultilingualString FunctionNamePrefix;
extern const TMultilingualString DrawnFunctionName;
extern const TMultilingualString FunctionNameCentredSuffix;

// Formula messages. "%1" is the piece of the formula named (or the position where only a position is
// named, or the limit), "%2" its position; x values take the user's decimal separator.
extern const TMultilingualString FormulaMessageEmpty;
extern const TMultilingualString FormulaMessageTooLong;
extern const TMultilingualString FormulaMessageTooDeep;
extern const TMultilingualString FormulaMessageInvalidCharacter;
extern const TMultilingualString FormulaMessageUnknownName;
extern const TMultilingualString FormulaMessageInvalidNumber;
extern const TMultilingualString FormulaMessageNumberTooLarge;
extern const TMultilingualString FormulaMessageMissingClosingParenthesis;
extern const TMultilingualString FormulaMessageMissingOpeningParenthesis;
extern const TMultilingualString FormulaMessageUnexpectedEnd;
extern const TMultilingualString FormulaMessageUnexpected;
extern const TMultilingualString FormulaMessageMissingOperator;
extern const TMultilingualString FormulaMessageTooFewArguments;
extern const TMultilingualString FormulaMessageTooManyArguments;
extern const TMultilingualString FormulaMessageMissingElse;
extern const TMultilingualString FormulaMessageMisplacedColon;
extern const TMultilingualString FormulaMessageUnreadable;
extern const TMultilingualString FormulaMessageNotFinite;
extern const TMultilingualString FormulaMessageTooLarge;
