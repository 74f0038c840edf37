// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions of UnitCharConv: the C++ library's where it has them for double, else the C library's
// printf and strtod, which are exact there too.
#include "StdUnits/UnitCharConv/unitcharconv.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace UnitCharConv {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::to_chars_result ToCharsFixed(char *first, char *last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::fixed, precision);
}

std::to_chars_result ToCharsScientific(char *first, char *last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::scientific, precision);
}

std::from_chars_result FromChars(const char *first, const char *last, double &value) {
    return std::from_chars(first, last, value);
}

#else

namespace {
std::to_chars_result Printed(char *first, char *last, const char *format, double value, int precision) {
    // snprintf ends its text with a zero that to_chars does not write: it prints into a buffer first
    // (the longest "%.10f" of a double has 320 characters).
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
    if (length < 0 || length >= int(sizeof buffer) || length > last - first)
        return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, std::size_t(length));
    return {first + length, std::errc()};
}
} // namespace

std::to_chars_result ToCharsFixed(char *first, char *last, double value, int precision) {
    return Printed(first, last, "%.*f", value, precision);
}

std::to_chars_result ToCharsScientific(char *first, char *last, double value, int precision) {
    return Printed(first, last, "%.*e", value, precision);
}

std::from_chars_result FromChars(const char *first, const char *last, double &value) {
    // from_chars reads only a decimal number; strtod would also skip blanks and take "+", "0x…".
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char *p = first;
    if (p != last && *p == '-')
        ++p;
    const bool hexadecimal = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (p == last || hexadecimal || !(isDigit(*p) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    char *end = nullptr;
    errno = 0;
    const double converted = std::strtod(text.c_str(), &end);
    const char *stop = first + (end - text.c_str());
    if (stop == first)
        return {first, std::errc::invalid_argument};
    if (errno == ERANGE)
        return {stop, std::errc::result_out_of_range};
    value = converted;
    return {stop, std::errc()};
}

#endif

} // namespace UnitCharConv
