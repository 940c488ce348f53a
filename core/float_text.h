// Floating-point numbers as text: the shortest text that reads back as the same number, and
// the reader of such text, the same on every standard library and in every locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torva {

// The fewest significant digits that read back exactly, written plainly ("0.25", "100") or
// with an exponent ("1e+20", "1.5e-07"), whichever is shorter, plainly on a tie. Infinities
// are "inf" and "-inf", a NaN is "nan" (or "-nan").
std::string FormatFloat(float value);
std::string FormatFloat(double value);

// The number that all of text spells: an optional '-', then digits with at most one point
// (at least one digit) and an optional exponent, or "inf", "infinity", "nan" in any case. No
// blanks and no '+' in front, no hexadecimal. Text that is not such a number, or whose value is
// too large or too small (but not zero) for T, gives none.
template <class T>
std::optional<T> ParseFloat(std::string_view text);

extern template std::optional<float> ParseFloat<float>(std::string_view);
extern template std::optional<double> ParseFloat<double>(std::string_view);

}  // namespace torva
