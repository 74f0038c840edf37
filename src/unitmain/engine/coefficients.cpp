// SPDX-License-Identifier: GPL-3.0-or-later
// The coefficient sets and their assignment. The presets are the classical Fourier series of the six
// waveforms on [0, 2π], written with a fore factor c so that the coefficients stay simple fractions:
//   |sin x|   = 4/π  · (1/2 − Σ_{i even} cos(i·x) / (i² − 1))
//   triangle  = 8/π² · Σ_{i odd} (−1)^((i−1)/2) sin(i·x) / i²
//   sawtooth  = 2/π  · Σ_i −sin(i·x) / i                 (x/π − 1 on (0, 2π))
//   square    = 4/π  · Σ_{i odd} sin(i·x) / i
#include "unitmain/engine/coefficients.h"

#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/texts.h"
#include "unitmain/engine/mainnotices.h"
#include "StdUnits/UnitCharConv/unitcharconv.h"

#include <algorithm>
#include <cmath>

QString ForeFactorLabelText(TFourierCoefficientSet FourierCoefficientSet) {
    switch (FourierCoefficientSet) {
    case FourierCoefficientSetCosine:
    case FourierCoefficientSetSine: return QStringLiteral("c = 1.00 =");
    case FourierCoefficientSetSineAbsolute:
    case FourierCoefficientSetSquareWave: return QStringLiteral("c = 4/π =");
    case FourierCoefficientSetTriangle: return QStringLiteral("c = 8/π² =");
    case FourierCoefficientSetSawtooth: return QStringLiteral("c = 2/π =");
    case FourierCoefficientSetUserFunction: break;
    }
    return QStringLiteral("c      =");
}

QString MainWindowTitle(TFourierCoefficientSet FourierCoefficientSet, TLanguage language) {
    QString title = QStringLiteral(" ") + ApplicationTitle[language];
    if (Coefficients.FourierCoefficientSetFileLoaded || UserExactFunction)
        title += QStringLiteral(" - ") + FourierCoefficientSetName[FourierCoefficientSet][language];
    return title;
}

void UpdateUserFunctionName(TLanguage language) {
    const TFileLocation &file = Files.FourierCoefficientSetFile;
    QString &name = FourierCoefficientSetName[FourierCoefficientSetUserFunction][language];
    if (Coefficients.FourierCoefficientSetFileLoaded)
        name = file.Name + file.Ext;
    else if (UserExactFunction)
        name = UserExactFunction->Name(language); // "f(x) = ..."
    else
        name.clear();
}

QString FormattedFloatStr(double FloatValue) {
    // std::to_chars gives the same correctly rounded digits as "%16.10f", several times faster (a
    // coefficient file holds 1999 of them); the padding to 16 characters is added here. Zero is
    // written without a sign, also where it is the rounding of a tiny negative value (-1e-12 is
    // "0.0000000000", not "-0.0000000000").
    if (FloatValue == 0)
        FloatValue = 0;
    QString text;
    char digits[400];
    const auto [end, error] = UnitCharConv::ToCharsFixed(digits, digits + sizeof digits, FloatValue, 10);
    if (error == std::errc() && std::isfinite(FloatValue)) {
        const char *first = digits;
        const char *last = end;
        if (*first == '-' && std::all_of(first + 1, last, [](char c) { return c == '0' || c == '.'; }))
            ++first;
        const qsizetype length = last - first;
        text.reserve(std::max<qsizetype>(16, length));
        for (qsizetype pad = length; pad < 16; ++pad)
            text += u' ';
        text += QLatin1String(first, length);
    } else {
        text = QString::asprintf(FloatFormatStr, FloatValue);
    }
    const QChar separator = MainWindow.MyFormatSettings.DecimalSeparator;
    if (separator != u'.')
        text.replace(u'.', separator);
    return text;
}

void PresetCoefficients(TFourierCoefficientSet set, TCoefficients &a, TCoefficients &b, double &foreFactor) {
    a.fill(0);
    b.fill(0);
    foreFactor = 1;
    switch (set) {
    case FourierCoefficientSetCosine: a[1] = 1; break;
    case FourierCoefficientSetSine: b[1] = 1; break;
    case FourierCoefficientSetSineAbsolute:
        foreFactor = FourOverPi;
        a[0] = 0.5;
        for (int i = 2; i <= NMax; i += 2)
            a[i] = -1.0 / (double(i) * i - 1);
        break;
    case FourierCoefficientSetTriangle: {
        foreFactor = EightOverPiSqared;
        double sign = -1;
        for (int i = 1; i <= NMax; i += 2) {
            sign = -sign;
            b[i] = sign / (double(i) * i);
        }
        break;
    }
    case FourierCoefficientSetSawtooth:
        foreFactor = TwoOverPi;
        for (int i = 1; i <= NMax; ++i)
            b[i] = -1.0 / i;
        break;
    case FourierCoefficientSetSquareWave:
        foreFactor = FourOverPi;
        for (int i = 1; i <= NMax; i += 2)
            b[i] = 1.0 / i;
        break;
    case FourierCoefficientSetUserFunction: break;
    }
}

void AssignFourierCoefficients(TFourierCoefficientSet FourierCoefficientSet) {
    auto &c = Coefficients;
    if (FourierCoefficientSet == FourierCoefficientSetUserFunction) {
        c.ForeFactor = c.ForeFactorUser;
        c.A = c.AUser;
        c.B = c.BUser;
        c.B[0] = 0;
    } else {
        PresetCoefficients(FourierCoefficientSet, c.A, c.B, c.ForeFactor);
    }

    UpdateUserFunctionName(Language);
    c.LastMaxHarmonic = -1;

    Announce(&TMainListener::FourierCoefficientSetAssigned, FourierCoefficientSet);
}

void ResetFourierCoefficientSetUserFunction() {
    auto &c = Coefficients;
    c.ForeFactorUser = 1;
    c.AUser.fill(0);
    c.BUser.fill(0);
    c.FourierCoefficientSetFileLoaded = false;
    UserExactFunction.reset(); // the set no longer comes from a function
    Announce(&TMainListener::WindowTitleChanged, QStringLiteral(" ") + ApplicationTitle[Language]);
}
