// The number texts of the coefficient grid and the fore-factor field: which characters may be typed,
// the check that a text is a decimal number, and its conversion with the locale's separator. Used by the
// grid editor and the fore-factor field, which must accept exactly the same texts.
#pragma once

#include <QString>
#include <QStringView>

#include <cmath>

// The signs and digits that every number field accepts besides the decimal separator.
inline constexpr QStringView ValidNumKeys = u"+-0123456789";

// A text is a number when, trimmed and with its first "," read as ".", it is an optional sign, digits
// with at most one "." and at least one digit in all, and an optional exponent: "e" or "E", an optional
// sign and at least one digit. Nothing else may follow; the empty text is no number.
inline bool NumberTextIsValid(const QString &text) {
    QString t = text.trimmed();
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0)
        t[comma] = u'.';
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto isDigit = [&t](qsizetype k) { return t[k] >= u'0' && t[k] <= u'9'; };
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        int exponentDigits = 0;
        while (i < n && isDigit(i)) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == n;
}

// Converts a valid number text written with the locale's decimal separator. Fails (false, value
// untouched) for a text written with the other separator, which only pasting can produce, and for a
// number a double cannot hold (1e400, and 1e-400, which would silently become 0). A negative zero
// becomes zero, so that it is shown and stored like every other zero.
inline bool NumberTextToDouble(const QString &text, QChar decimalSeparator, double &value) {
    if (!NumberTextIsValid(text))
        return false;
    QString t = text.trimmed();
    const QChar otherSeparator = decimalSeparator == u'.' ? u',' : u'.';
    if (t.contains(otherSeparator))
        return false;
    t.replace(decimalSeparator, u'.');
    bool ok = false;
    const double converted = t.toDouble(&ok);
    if (!ok || !std::isfinite(converted))
        return false;
    value = converted + 0.0;
    return true;
}
