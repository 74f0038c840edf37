// SPDX-License-Identifier: GPL-3.0-or-later
// The number texts of the grid and the fore-factor field.
#include "unitmain/engine/numbertext.h"

#include "unitmain/engine/state.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// Checks and converts number texts and filters the characters typed into them; each function works
// from its arguments alone and keeps no state. The conversion first runs the validity check, which
// accepts either separator, and then refuses the one that is not the locale's. A text can
// therefore be valid and still fail to convert.
bool NumberTextIsValid(const QString &text) {
    QString t = text.trimmed();
    const qsizetype comma = t.indexOf(u',');
    // Only the first comma changes, so "1,2,3" becomes "1.2,3" and fails at the second one.
    if (comma >= 0)
        t[comma] = u'.';
    return IsDecimalNumber(QStringView(t));
}

bool NumberTextToDouble(const QString &text, QChar decimalSeparator, double &value) {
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
    // Adding 0.0 turns -0.0 into +0.0 and leaves other values alone.
    value = converted + 0.0;
    return true;
}

QChar WithLocaleDecimalSeparator(QChar key, QChar decimalSeparator) {
    const QChar otherSeparator = decimalSeparator == u'.' ? u',' : u'.';
    return key == otherSeparator ? decimalSeparator : key;
}

bool NumberFieldTakesCharacter(TNumberField field, QChar key, QChar decimalSeparator) {
    static constexpr char16_t BothFields[] = {3, BS, TAB, CR, ESC};
    static constexpr char16_t GridOnly[] = {1, 22, 24}; // Ctrl+A, Ctrl+V, Ctrl+X
    const char16_t code = key.unicode();
    if (std::find(std::begin(BothFields), std::end(BothFields), code) != std::end(BothFields))
        return true;
    if (field == TNumberField::CoefficientGrid &&
        std::find(std::begin(GridOnly), std::end(GridOnly), code) != std::end(GridOnly))
        return true;
    // "e" is not among these keys, so an exponent cannot be typed.
    return key == decimalSeparator || ValidNumKeys.contains(key);
}

// Characters count from 1; p is the number of characters before the caret. A position beyond the end
// of the text counts as not blank.
bool SignFitsForeFactorText(const QString &text, int caret) {
    if (text.contains(u'+') || text.contains(u'-'))
        return false;
    auto isBlank = [&text](int position) {
        return position >= 1 && position <= text.size() && text.at(position - 1) == u' ';
    };
    // In "  12" caret 2 passes both tests; caret 3 fails here, caret 1 below.
    if (caret > 0 && !isBlank(caret))
        return false;
    return !isBlank(caret + 1);
}
