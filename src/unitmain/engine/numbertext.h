// SPDX-License-Identifier: GPL-3.0-or-later
// The number texts of the coefficient grid and the fore-factor field: which typed characters each field
// takes, the check that a text is a decimal number, and its conversion with the locale's separator. The
// grid editor and the fore-factor field use them, and must accept exactly the same texts.
#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

// The signs and digits that every number field accepts besides the decimal separator.
inline constexpr QStringView ValidNumKeys = u"+-0123456789";

// The syntax check of IsDecimalNumber, on the characters of a QString or the bytes of a file alike.
namespace NumberTextSyntax {
// A character as a number: QChar's code, or a byte taken unsigned (so above 127, never a digit).
inline char16_t CodeOf(QChar c) { return c.unicode(); }
inline char16_t CodeOf(char c) { return static_cast<unsigned char>(c); }

template <typename TChar>
bool IsDecimalSyntax(const TChar *t, qsizetype n) {
    // The character at k, or 0 past the end.
    auto at = [t, n](qsizetype k) -> char16_t { return k < n ? CodeOf(t[k]) : 0; };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    qsizetype i = 0;
    if (at(i) == u'+' || at(i) == u'-')
        ++i;
    int digits = 0;
    for (; isDigit(at(i)); ++i)
        ++digits;
    if (at(i) == u'.')
        for (++i; isDigit(at(i)); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (at(i) == u'e' || at(i) == u'E') {
        ++i;
        if (at(i) == u'+' || at(i) == u'-')
            ++i;
        int exponentDigits = 0;
        for (; isDigit(at(i)); ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}
} // namespace NumberTextSyntax

// The decimal syntax, as the number fields and the coefficient file's reader check it: an optional sign,
// digits with at most one "." and at least one digit in all, and an optional exponent: "e" or "E", an
// optional sign and at least one digit. Nothing else, blanks included; the empty text is no number. A
// file's bytes are taken one by one. Defined here so that the file reader's loop over every number
// inlines it.
inline bool IsDecimalNumber(QStringView text) { return NumberTextSyntax::IsDecimalSyntax(text.data(), text.size()); }
inline bool IsDecimalNumber(QByteArrayView text) { return NumberTextSyntax::IsDecimalSyntax(text.data(), text.size()); }

// A text is a number when, trimmed and with its first "," read as ".", it has the decimal syntax.
bool NumberTextIsValid(const QString &text);

// Converts a valid number text written with the locale's decimal separator. Fails (false, value
// untouched) for a text written with the other separator, which only pasting can produce, and for a
// number a double cannot hold (1e400, and 1e-400, which would silently become 0). A negative zero
// becomes zero, so that it is shown and stored like every other zero.
bool NumberTextToDouble(const QString &text, QChar decimalSeparator, double &value);

// The two number fields: the grid's cell editor, which also takes Ctrl+A, Ctrl+V and Ctrl+X, and the
// fore-factor field, which does not.
enum class TNumberField { CoefficientGrid, ForeFactor };

// A typed character as a number field sees it: the other decimal separator becomes the locale's.
QChar WithLocaleDecimalSeparator(QChar key, QChar decimalSeparator);

// Whether the field takes a typed character at all (after WithLocaleDecimalSeparator): the control
// characters it knows (Ctrl+C 3, Backspace 8, Tab 9, Enter 13, Esc 27, and for the grid Ctrl+A 1,
// Ctrl+V 22, Ctrl+X 24), the locale's decimal separator, the signs and the digits.
bool NumberFieldTakesCharacter(TNumberField field, QChar key, QChar decimalSeparator);

// Whether a sign typed at the caret (the number of characters before it) fits the right-aligned text of
// the fore-factor field: only right in front of its first non-blank character, or into an empty text,
// and only when the text has no sign yet.
bool SignFitsForeFactorText(const QString &text, int caret);
