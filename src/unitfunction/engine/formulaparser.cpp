// SPDX-License-Identifier: GPL-3.0-or-later
// The formula reader over muParser. The text is checked first for what the library handles badly or
// not at all (empty text, length, nesting, characters it would stop at such as NUL, the assignment
// "x = 3" that would write into x, several results "1, 2"); then muParser reads it with exactly the
// names the dialog lists, and its error codes become the program's own messages.
#include "unitfunction/engine/formulaparser.h"

#include "unitfunction/engine/functiontexts.h"
#include "StdUnits/UnitCharConv/unitcharconv.h"

#include <muParser.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

namespace {

bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool IsOperatorCharacter(char16_t c) {
    return QStringView(u"+-*/^().,<>=!&|?:").contains(QChar(c));
}

// A character as a message names it: control characters (NUL among them) by their code.
QString CharacterName(const QString &text, qsizetype at) {
    const QChar c = text[at];
    if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return text.mid(at, 2);
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate() || c.category() == QChar::Other_Format)
        return QStringLiteral("U+%1").arg(uint(c.unicode()), 4, 16, QChar(u'0')).toUpper();
    return QString(c);
}

// A piece of the formula as a message quotes it: long pieces are cut short.
QString Quoted(const QString &piece) {
    constexpr int MaxQuoted = 24;
    return piece.size() > MaxQuoted ? piece.left(MaxQuoted - 4) + QStringLiteral("…") : piece;
}

TFormulaError ErrorAt(TFormulaErrorKind kind, qsizetype index, const QString &token = {}) {
    return TFormulaError{kind, static_cast<int>(index) + 1, token, 0};
}

// The functions a formula may call.
constexpr const char *FunctionNames[] = {"abs",  "sign", "sqrt", "exp",   "ln",   "log10", "sin",  "cos",
                                         "tan",  "asin", "acos", "atan",  "sinh", "cosh",  "tanh", "floor",
                                         "ceil", "round", "min", "max",   "mod"};

bool IsFunctionName(const QString &name) {
    for (const char *function : FunctionNames) {
        if (name == QLatin1String(function))
            return true;
    }
    return false;
}

// Functions the dialog names beyond muParser's own: the library has no floor, ceil, round or mod.
// round takes halves away from zero; mod(a, b) = a − b·floor(a/b) has the sign of b, so mod(x, pi)
// repeats a shape every π whatever the sign of x.
double Floor(double v) { return std::floor(v); }
double Ceil(double v) { return std::ceil(v); }
double Round(double v) { return std::round(v); }
double Mod(double a, double b) { return a - b * std::floor(a / b); }
double Abs(double v) { return std::abs(v); }
double Sign(double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; }
double Sqrt(double v) { return std::sqrt(v); }
double Exp(double v) { return std::exp(v); }
double Ln(double v) { return std::log(v); }
double Log10(double v) { return std::log10(v); }
double Sin(double v) { return std::sin(v); }
double Cos(double v) { return std::cos(v); }
double Tan(double v) { return std::tan(v); }
double Asin(double v) { return std::asin(v); }
double Acos(double v) { return std::acos(v); }
double Atan(double v) { return std::atan(v); }
double Sinh(double v) { return std::sinh(v); }
double Cosh(double v) { return std::cosh(v); }
double Tanh(double v) { return std::tanh(v); }
double Min(const double *values, int count) {
    double m = values[0];
    for (int i = 1; i < count; ++i)
        m = std::min(m, values[i]);
    return m;
}
double Max(const double *values, int count) {
    double m = values[0];
    for (int i = 1; i < count; ++i)
        m = std::max(m, values[i]);
    return m;
}

// A parsed formula: muParser keeps a pointer to the variable, so each parser has its own x.
struct TReader {
    mu::Parser Parser;
    double X = 0;
};

// A number of the formula: digits with at most one ".", at least one digit, and an optional exponent
// ("e" or "E", an optional sign, digits), read as far as it goes. muParser's own reading goes through
// the C++ library's streams, which read "3x" as "3" in one library and refuse it in another: the
// program reads its numbers itself, so that "3x" is a missing operator everywhere. A sign is an
// operator of the formula, never part of the number.
int ReadNumber(const char *text, int *position, double *value) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char *end = text;
    int digits = 0;
    for (; isDigit(*end); ++end)
        ++digits;
    if (*end == '.')
        for (++end; isDigit(*end); ++end)
            ++digits;
    if (digits == 0)
        return 0;
    if (*end == 'e' || *end == 'E') {
        const char *exponent = end + 1;
        if (*exponent == '+' || *exponent == '-')
            ++exponent;
        if (isDigit(*exponent)) {
            while (isDigit(*exponent))
                ++exponent;
            end = exponent;
        }
    }
    // A number a double cannot hold (1e999, 1e-999) is no number: the formula is refused for it.
    double converted = 0;
    const auto [stop, error] = UnitCharConv::FromChars(text, end, converted);
    if (error != std::errc() || stop != end)
        return 0;
    *position += int(end - text);
    *value = converted;
    return 1;
}

std::unique_ptr<TReader> NewReader() {
    auto reader = std::make_unique<TReader>();
    mu::Parser &p = reader->Parser;
    // Exactly the names the dialog lists: the library's own (log2, rint, sum, avg, _pi, ...) go.
    p.ClearFun();
    p.ClearConst();
    p.AddValIdent(ReadNumber);
    p.DefineConst("pi", std::numbers::pi);
    p.DefineConst("e", std::numbers::e);
    p.DefineFun("abs", Abs);
    p.DefineFun("sign", Sign);
    p.DefineFun("sqrt", Sqrt);
    p.DefineFun("exp", Exp);
    p.DefineFun("ln", Ln);
    p.DefineFun("log10", Log10);
    p.DefineFun("sin", Sin);
    p.DefineFun("cos", Cos);
    p.DefineFun("tan", Tan);
    p.DefineFun("asin", Asin);
    p.DefineFun("acos", Acos);
    p.DefineFun("atan", Atan);
    p.DefineFun("sinh", Sinh);
    p.DefineFun("cosh", Cosh);
    p.DefineFun("tanh", Tanh);
    p.DefineFun("floor", Floor);
    p.DefineFun("ceil", Ceil);
    p.DefineFun("round", Round);
    p.DefineFun("mod", Mod);
    p.DefineFun("min", Min);
    p.DefineFun("max", Max);
    p.DefineVar("x", &reader->X);
    return reader;
}

} // namespace

struct TFormulaParser::TImpl {
    std::unique_ptr<TReader> Reader;
    TFormulaError Error;
    mutable std::mutex Lock; // muParser's evaluation is not re-entrant
};

namespace {

// The checks before the parser, and the text as the parser reads it (decimal point, "," between
// arguments; one character for one, so that positions stay).
bool CheckText(const QString &text, TFormulaNotation notation, TFormulaError &error, std::string &canonical) {
    if (text.trimmed().isEmpty()) {
        error = {TFormulaErrorKind::Empty, 0, {}, 0};
        return false;
    }
    if (text.size() > MaxFormulaLength) {
        error = {TFormulaErrorKind::TooLong, 0, QString::number(MaxFormulaLength), 0};
        return false;
    }
    const bool comma = notation == TFormulaNotation::DecimalComma;
    canonical.clear();
    canonical.reserve(std::size_t(text.size()));
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool allowed = IsAsciiLetterOrDigit(c) || c == u' ' || IsOperatorCharacter(c) || (comma && c == u';');
        if (!allowed) {
            error = ErrorAt(TFormulaErrorKind::InvalidCharacter, i, CharacterName(text, i));
            return false;
        }
        char out = static_cast<char>(c);
        if (comma && c == u',')
            out = '.';
        else if (comma && c == u';')
            out = ',';
        canonical.push_back(out);
        if (c == u'(' && ++depth > MaxFormulaDepth) {
            error = {TFormulaErrorKind::TooDeep, 0, QString::number(MaxFormulaDepth), 0};
            return false;
        }
        if (c == u')')
            --depth;
    }
    // "=" only within "<=", ">=", "==" and "!=": alone it would assign to x. An argument separator
    // outside the parentheses of a function's arguments would make several results of one formula.
    std::vector<bool> arguments; // for each open parenthesis: does it hold a function's arguments?
    char previous = 0;           // the last character that is no blank
    for (std::size_t i = 0; i < canonical.size(); ++i) {
        const char c = canonical[i];
        if ((c == '<' || c == '>' || c == '!' || c == '=') && i + 1 < canonical.size() && canonical[i + 1] == '=') {
            previous = canonical[++i];
            continue;
        }
        if (c == '=') {
            error = ErrorAt(TFormulaErrorKind::Unexpected, qsizetype(i), QStringLiteral("="));
            return false;
        }
        if (c == '(') {
            arguments.push_back(IsAsciiLetterOrDigit(char16_t(previous)));
        } else if (c == ')') {
            if (!arguments.empty())
                arguments.pop_back();
        } else if (c == ',' && (arguments.empty() || !arguments.back())) {
            error = ErrorAt(TFormulaErrorKind::Unexpected, qsizetype(i), text.mid(qsizetype(i), 1));
            return false;
        }
        if (c != ' ')
            previous = c;
    }
    return true;
}

// A number the parser could not take: one that overflows, or one that is malformed ("2e", "1.5.3").
TFormulaErrorKind NumberErrorKind(const QString &token) {
    const QByteArray latin = token.toLatin1();
    char *end = nullptr;
    const double value = std::strtod(latin.constData(), &end);
    const bool whole = end && *end == 0;
    return whole && std::isinf(value) ? TFormulaErrorKind::NumberTooLarge : TFormulaErrorKind::InvalidNumber;
}

TFormulaError ErrorOfParser(const mu::Parser::exception_type &failure, const QString &text, const std::string &canonical) {
    using namespace mu;
    const QString parsed = QString::fromLatin1(canonical.data(), qsizetype(canonical.size()));
    const QString token = QString::fromStdString(failure.GetToken());
    // The token where the user typed it: the parser names the place at or after its start.
    qsizetype at = failure.GetPos();
    if (at < 0 || at > text.size())
        at = text.size();
    if (!token.isEmpty()) {
        const qsizetype found = parsed.lastIndexOf(token, std::min<qsizetype>(at, parsed.size() - 1));
        if (found >= 0)
            at = found;
    }
    const QString typed = !token.isEmpty() && at + token.size() <= text.size() ? text.mid(at, token.size()) : token;
    auto error = [&](TFormulaErrorKind kind) { return ErrorAt(kind, at, Quoted(typed)); };
    // The whole number around the place, for a number the parser read in two pieces ("1.5.3").
    auto number = [&] {
        qsizetype start = std::min(at, text.size());
        qsizetype end = start;
        auto inNumber = [&](qsizetype i) { return text[i].isDigit() || text[i] == u'.' || text[i] == u','; };
        while (start > 0 && inNumber(start - 1))
            --start;
        while (end < text.size() && inNumber(end))
            ++end;
        return ErrorAt(TFormulaErrorKind::InvalidNumber, start, Quoted(text.mid(start, end - start)));
    };

    switch (failure.GetCode()) {
    case ecUNASSIGNABLE_TOKEN:
    case ecIDENTIFIER_TOO_LONG: {
        const QChar first = token.isEmpty() ? QChar() : token[0];
        if (first.isDigit() || first == u'.')
            return error(NumberErrorKind(token));
        if (!IsAsciiLetterOrDigit(first.unicode())) // "&", "!x": the parser takes the rest along
            return ErrorAt(TFormulaErrorKind::Unexpected, at, QString(typed.isEmpty() ? first : typed[0]));
        qsizetype length = 0;
        while (length < typed.size() && IsAsciiLetterOrDigit(typed[length].unicode()))
            ++length;
        const QString name = typed.left(length);
        if (IsFunctionName(name))
            return ErrorAt(TFormulaErrorKind::MissingOpeningParenthesis, at, name);
        return ErrorAt(TFormulaErrorKind::UnknownName, at, Quoted(name));
    }
    case ecUNEXPECTED_EOF: return {TFormulaErrorKind::UnexpectedEnd, 0, {}, 0};
    case ecMISSING_PARENS: return {TFormulaErrorKind::MissingClosingParenthesis, 0, {}, 0};
    case ecUNEXPECTED_VAL:
        // A number right after a number: one malformed number.
        if (at > 0 && (text[at - 1].isDigit() || text[at - 1] == u'.' || text[at - 1] == u','))
            return number();
        return error(TFormulaErrorKind::MissingOperator);
    case ecUNEXPECTED_VAR:
    case ecUNEXPECTED_FUN: return error(TFormulaErrorKind::MissingOperator);
    case ecUNEXPECTED_PARENS:
        return error(token == QLatin1String("(") ? TFormulaErrorKind::MissingOperator : TFormulaErrorKind::Unexpected);
    case ecUNEXPECTED_OPERATOR:
    case ecUNEXPECTED_ARG_SEP:
    case ecUNEXPECTED_ARG:
    case ecUNEXPECTED_CONDITIONAL:
    case ecUNEXPECTED_STR:
        if (typed.isEmpty())
            return ErrorAt(TFormulaErrorKind::Unreadable, at);
        return error(TFormulaErrorKind::Unexpected);
    case ecTOO_FEW_PARAMS: return error(TFormulaErrorKind::TooFewArguments);
    case ecTOO_MANY_PARAMS: return error(TFormulaErrorKind::TooManyArguments);
    case ecMISSING_ELSE_CLAUSE: return {TFormulaErrorKind::MissingElse, 0, {}, 0};
    case ecMISPLACED_COLON: return ErrorAt(TFormulaErrorKind::MisplacedColon, at);
    case ecEXPRESSION_TOO_LONG: return {TFormulaErrorKind::TooLong, 0, QString::number(MaxFormulaLength), 0};
    case ecEMPTY_EXPRESSION: return {TFormulaErrorKind::Empty, 0, {}, 0};
    default: return ErrorAt(TFormulaErrorKind::Unreadable, at);
    }
}

} // namespace

TFormulaParser::TFormulaParser() : Impl(std::make_unique<TImpl>()) {}
TFormulaParser::~TFormulaParser() = default;

bool TFormulaParser::SetFormula(const QString &text, TFormulaNotation notation) {
    TFormulaError error;
    std::string canonical;
    if (!CheckText(text, notation, error, canonical)) {
        Impl->Error = error;
        return false;
    }
    // A new reader for every formula: a refused one leaves the one in force untouched.
    auto reader = NewReader();
    try {
        reader->Parser.SetExpr(canonical);
        reader->X = 0;
        reader->Parser.Eval(); // reads the formula
        if (reader->Parser.GetNumResults() != 1) {
            const qsizetype at = text.indexOf(notation == TFormulaNotation::DecimalComma ? u';' : u',');
            Impl->Error = at >= 0 ? ErrorAt(TFormulaErrorKind::Unexpected, at, text.mid(at, 1))
                                  : TFormulaError{TFormulaErrorKind::Unreadable, 1, {}, 0};
            return false;
        }
    } catch (const mu::Parser::exception_type &failure) {
        Impl->Error = ErrorOfParser(failure, text, canonical);
        return false;
    } catch (const std::exception &) {
        Impl->Error = {TFormulaErrorKind::Unreadable, 1, {}, 0};
        return false;
    }
    const std::lock_guard<std::mutex> lock(Impl->Lock);
    Impl->Reader = std::move(reader);
    Impl->Error = {};
    return true;
}

const TFormulaError &TFormulaParser::Error() const { return Impl->Error; }

bool TFormulaParser::HasFormula() const { return Impl->Reader != nullptr; }

double TFormulaParser::Evaluate(double x) const {
    double f = 0;
    Evaluate(&x, &f, 1);
    return f;
}

// One value at a time through Eval(): muParser's bulk mode, built with OpenMP in Debian's package,
// measured 2 to 40 times slower here for 8192 points (thread start-up and its general interpreter),
// while Eval() on a parsed formula runs its compact byte code at 20 to 60 ns a value.
void TFormulaParser::Evaluate(const double *x, double *f, int count) const {
    const std::lock_guard<std::mutex> lock(Impl->Lock);
    TReader *reader = Impl->Reader.get();
    if (!reader) {
        for (int j = 0; j < count; ++j)
            f[j] = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    try {
        for (int j = 0; j < count; ++j) {
            reader->X = x[j];
            f[j] = reader->Parser.Eval();
        }
    } catch (const mu::Parser::exception_type &) {
        for (int j = 0; j < count; ++j)
            f[j] = std::numeric_limits<double>::quiet_NaN();
    }
}

QString FormulaInNotation(const QString &text, TFormulaNotation from, TFormulaNotation to) {
    if (from == to)
        return text;
    QString out = text;
    for (QChar &c : out) {
        if (to == TFormulaNotation::DecimalPoint) {
            if (c == u',')
                c = u'.';
            else if (c == u';')
                c = u',';
        } else {
            if (c == u',')
                c = u';';
            else if (c == u'.')
                c = u',';
        }
    }
    return out;
}

QString FormulaNamesText(TLanguage language, TFormulaNotation notation) {
    const bool comma = notation == TFormulaNotation::DecimalComma;
    const QString sep = comma ? QStringLiteral("; ") : QStringLiteral(", ");
    return LabelFormulaNamesCaption[language] + QStringLiteral(" x, pi, e, ") +
           (comma ? QStringLiteral("1,5") : QStringLiteral("1.5")) +
           QStringLiteral("; + - * / ^ ( ); abs sign sqrt exp ln log10 sin cos tan asin acos atan sinh cosh tanh "
                          "floor ceil round; min(a") +
           sep + QStringLiteral("b) max(a") + sep + QStringLiteral("b) mod(a") + sep +
           QStringLiteral("b); < <= > >= == != && ||; x < pi ? 1 : -1");
}

QString FormulaErrorText(const TFormulaError &error, TLanguage L, QChar decimalSeparator) {
    const QString position = QString::number(error.Position);
    auto xText = [&] {
        QString number = QString::number(error.X, 'f', 3);
        number.replace(u'.', decimalSeparator);
        return number;
    };
    switch (error.Kind) {
    case TFormulaErrorKind::None: return {};
    case TFormulaErrorKind::Empty: return FormulaMessageEmpty[L];
    case TFormulaErrorKind::TooLong: return FormulaMessageTooLong[L].arg(MaxFormulaLength);
    case TFormulaErrorKind::TooDeep: return FormulaMessageTooDeep[L].arg(MaxFormulaDepth);
    case TFormulaErrorKind::InvalidCharacter: return FormulaMessageInvalidCharacter[L].arg(error.Token, position);
    case TFormulaErrorKind::UnknownName: return FormulaMessageUnknownName[L].arg(error.Token, position);
    case TFormulaErrorKind::InvalidNumber: return FormulaMessageInvalidNumber[L].arg(error.Token, position);
    case TFormulaErrorKind::NumberTooLarge: return FormulaMessageNumberTooLarge[L].arg(error.Token, position);
    case TFormulaErrorKind::MissingClosingParenthesis: return FormulaMessageMissingClosingParenthesis[L];
    case TFormulaErrorKind::MissingOpeningParenthesis:
        return FormulaMessageMissingOpeningParenthesis[L].arg(error.Token, position);
    case TFormulaErrorKind::UnexpectedEnd: return FormulaMessageUnexpectedEnd[L];
    case TFormulaErrorKind::Unexpected: return FormulaMessageUnexpected[L].arg(error.Token, position);
    case TFormulaErrorKind::MissingOperator: return FormulaMessageMissingOperator[L].arg(error.Token, position);
    case TFormulaErrorKind::TooFewArguments: return FormulaMessageTooFewArguments[L].arg(error.Token, position);
    case TFormulaErrorKind::TooManyArguments: return FormulaMessageTooManyArguments[L].arg(error.Token, position);
    case TFormulaErrorKind::MissingElse: return FormulaMessageMissingElse[L];
    case TFormulaErrorKind::MisplacedColon: return FormulaMessageMisplacedColon[L].arg(position);
    case TFormulaErrorKind::Unreadable: return FormulaMessageUnreadable[L].arg(position);
    case TFormulaErrorKind::NotFinite: return FormulaMessageNotFinite[L].arg(xText());
    case TFormulaErrorKind::TooLarge: return FormulaMessageTooLarge[L].arg(xText());
    }
    return {};
}
