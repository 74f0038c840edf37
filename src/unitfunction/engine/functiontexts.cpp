// SPDX-License-Identifier: GPL-3.0-or-later
// The function module's texts in both languages.
#include "unitfunction/engine/functiontexts.h"

// Holds the constant texts the module shows, each as an English text followed by its German one,
// and computes nothing. The header's extern declarations give these const objects external
// linkage; without that include each would be private to this file and its users would not link.
// Texts with %1 or %2 are patterns to be filled in where they are shown, so both languages of an
// entry must carry the same placeholders.
const TMultilingualString PopupMenuItemFunctionFromFormulaCaption{{"Function from formula ...", "Funktion aus Formel ..."}};
const TMultilingualString PopupMenuItemDrawFunctionCaption{{"Draw function with the mouse", "Funktion mit der Maus zeichnen"}};

const TMultilingualString FormFunctionCaption{{"Function f(x)", "Funktion f(x)"}};
const TMultilingualString LabelFormulaCaption{{"f(x) =", "f(x) ="}};
// Names the period itself, so it fits only while 0 to 2π is chosen;
// EditFormulaCentredAccessibleName is its counterpart for −π to π.
const TMultilingualString EditFormulaAccessibleName{{"Formula of f(x) over one period from 0 to 2π",
                                                      "Formel von f(x) über eine Periode von 0 bis 2π"}};
const TMultilingualString LabelFormulaIntervalCaption{{"Period:", "Periode:"}};
// Half-open, because 2π is already the 0 of the next period.
const TMultilingualString RadioButtonIntervalZeroToTwoPiCaption{{"0 ≤ x < 2π", "0 ≤ x < 2π"}};
// The minus is the typographic sign, for display only; the settings file writes "[-pi, pi)" from
// its own constants.
const TMultilingualString RadioButtonIntervalMinusPiToPiCaption{{"−π ≤ x < π", "−π ≤ x < π"}};
const TMultilingualString EditFormulaCentredAccessibleName{{"Formula of f(x) over one period from −π to π",
                                                            "Formel von f(x) über eine Periode von −π bis π"}};
const TMultilingualString LabelFormulaNamesCaption{{"Allowed:", "Erlaubt:"}};
const TMultilingualString LabelFormulaErrorAccessibleName{{"Message about the formula", "Meldung zur Formel"}};
const TMultilingualString ButtonOkCaption{{"OK", "OK"}};
const TMultilingualString ButtonCancelCaption{{"Cancel", "Abbrechen"}};

const TMultilingualString DrawFunctionInstruction{
    {"Draw f(x) with the left mouse button; Enter takes it, Esc cancels",
     "f(x) mit der linken Maustaste zeichnen; Enter übernimmt, Esc bricht ab"}};
const TMultilingualString DrawFunctionAreaAccessibleName{{"Drawing area for f(x)", "Zeichenfläche für f(x)"}};

// The trailing space is part of the text: with the formula "x" and the centred suffix the name
// becomes "f(x) = x on [−π, π)".
const TMultilingualString FunctionNamePrefix{{"f(x) = ", "f(x) = "}};
// Brings its own "f(x) = ", so it must not be put after FunctionNamePrefix.
const TMultilingualString DrawnFunctionName{{"f(x) = drawn", "f(x) = gezeichnet"}};
const TMultilingualString FunctionNameCentredSuffix{{" on [−π, π)", " auf [−π, π)"}};

const TMultilingualString FormulaMessageEmpty{{"The formula is empty", "Die Formel ist leer"}};
// %1 is the limit here, not the length that was entered.
const TMultilingualString FormulaMessageTooLong{
    {"The formula is longer than %1 characters", "Die Formel ist länger als %1 Zeichen"}};
const TMultilingualString FormulaMessageTooDeep{
    {"Parentheses are nested deeper than %1 levels", "Klammern sind tiefer als %1 Ebenen verschachtelt"}};
const TMultilingualString FormulaMessageInvalidCharacter{
    {"Invalid character '%1' at position %2", "Ungültiges Zeichen '%1' an Position %2"}};
const TMultilingualString FormulaMessageUnknownName{
    {"Unknown name '%1' at position %2", "Unbekannter Name '%1' an Position %2"}};
const TMultilingualString FormulaMessageInvalidNumber{
    {"Invalid number '%1' at position %2", "Ungültige Zahl '%1' an Position %2"}};
const TMultilingualString FormulaMessageNumberTooLarge{
    {"The number '%1' at position %2 is too large", "Die Zahl '%1' an Position %2 ist zu groß"}};
const TMultilingualString FormulaMessageMissingClosingParenthesis{{"Missing ')'", "')' fehlt"}};
// Placeholders are numbered by meaning, not by place, so a translation may arrange the words
// around them freely, as the German does by ending on the missing '('.
const TMultilingualString FormulaMessageMissingOpeningParenthesis{
    {"Missing '(' after '%1' at position %2", "Nach '%1' an Position %2 fehlt '('"}};
const TMultilingualString FormulaMessageUnexpectedEnd{{"The formula ends too early", "Die Formel endet zu früh"}};
const TMultilingualString FormulaMessageUnexpected{
    {"Unexpected '%1' at position %2", "Unerwartetes '%1' an Position %2"}};
const TMultilingualString FormulaMessageMissingOperator{
    {"Missing operator before '%1' at position %2", "Vor '%1' an Position %2 fehlt ein Operator"}};
const TMultilingualString FormulaMessageTooFewArguments{
    {"Too few arguments for '%1' at position %2", "Zu wenige Argumente für '%1' an Position %2"}};
const TMultilingualString FormulaMessageTooManyArguments{
    {"Too many arguments for '%1' at position %2", "Zu viele Argumente für '%1' an Position %2"}};
const TMultilingualString FormulaMessageMissingElse{{"Missing ':' after '?'", "Nach '?' fehlt ':'"}};
// The piece is known to be ':', so the position moves up to %1.
const TMultilingualString FormulaMessageMisplacedColon{
    {"':' without '?' at position %1", "':' ohne '?' an Position %1"}};
const TMultilingualString FormulaMessageUnreadable{
    {"The formula cannot be read at position %1", "Die Formel ist an Position %1 nicht lesbar"}};
// %1 is an x value, the first sample where f failed: 1/x on 0 ≤ x < 2π fails at x = 0.
const TMultilingualString FormulaMessageNotFinite{{"f(x) is not finite at x = %1", "f(x) ist bei x = %1 nicht endlich"}};
// Finite values can end here too: 1e13 is above MaxFunctionValue, 1e12.
const TMultilingualString FormulaMessageTooLarge{{"f(x) is too large at x = %1", "f(x) ist bei x = %1 zu groß"}};
