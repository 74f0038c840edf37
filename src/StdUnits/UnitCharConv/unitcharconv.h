// SPDX-License-Identifier: GPL-3.0-or-later
// UnitCharConv: the number conversions of the C++ library that the program's texts and files rely on
// (correctly rounded, independent of the C locale), and the bit copy of a number. Every standard
// library the program is built with has std::bit_cast and the floating-point std::to_chars and
// std::from_chars except the browser build's, which gets the same results from the C library's
// exact conversions instead.
#pragma once

#include <charconv>
#include <cstring>
#include <type_traits>

namespace UnitCharConv {

// The bits of from, read as a To of the same size (std::bit_cast).
template <typename To, typename From>
constexpr To BitCast(const From &from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

// value with precision decimals ("%.*f"), as std::to_chars with std::chars_format::fixed writes it.
std::to_chars_result ToCharsFixed(char *first, char *last, double value, int precision);
// value as d.ddddde±XX with precision decimals ("%.*e"), as std::to_chars with
// std::chars_format::scientific writes it.
std::to_chars_result ToCharsScientific(char *first, char *last, double value, int precision);
// The decimal number at first, as std::from_chars reads it (no leading blanks or "+", no hexadecimal);
// value stays untouched when the text is no number or the number is out of a double's range.
std::from_chars_result FromChars(const char *first, const char *last, double &value);

} // namespace UnitCharConv
