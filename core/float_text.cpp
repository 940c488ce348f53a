// Float text through printf's exponent form and strtod, both given text with no decimal point
// so that the locale cannot change what is read or written.
#include "core/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace torva {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Lower(text[i]) != lower[i]) return false;
  return true;
}

// "nan(" letters, digits and underscores ")", the form C's readers accept.
bool IsNanWithPayload(std::string_view text) {
  if (text.size() < 5 || !SameLetters(text.substr(0, 4), "nan(") || text.back() != ')')
    return false;
  for (const char c : text.substr(4, text.size() - 5))
    if (!IsDigit(c) && !(Lower(c) >= 'a' && Lower(c) <= 'z') && c != '_') return false;
  return true;
}

template <class T>
T ReadBack(const char* text) {
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

template <class T>
std::string Format(T value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  if (value == 0) return std::signbit(value) ? "-0" : "0";

  // The first precision whose exponent form reads back: the nearest text of that many
  // digits, so the shortest and closest there is.
  char buffer[64];
  int length = 0;
  for (int precision = 0; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
    length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
    if (ReadBack<T>(buffer) == value) break;
  }
  // buffer is "[-]d[<point>ddd]e<sign>dd": take the digits and the exponent apart.
  const std::string_view text(buffer, static_cast<std::size_t>(length));
  const bool negative = text.front() == '-';
  std::string digits;
  std::size_t i = negative ? 1 : 0;
  for (; i < text.size() && text[i] != 'e'; ++i)
    if (IsDigit(text[i])) digits += text[i];
  const int exponent = std::atoi(text.data() + i + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int count = static_cast<int>(digits.size());

  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  scientific += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) scientific += '0';
  scientific += std::to_string(magnitude);

  std::string plain;
  if (exponent < 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (count < exponent + 1) {
    // A whole number past its shortest digits is written exactly, as to_chars does; only
    // worth writing when it can be the shorter form.
    const auto places = static_cast<std::size_t>(exponent + 1);
    if (places > scientific.size()) return negative ? "-" + scientific : scientific;
    length = std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(static_cast<double>(value)));
    plain.assign(buffer, static_cast<std::size_t>(length));
  } else if (count == exponent + 1) {
    plain = digits;
  } else {
    plain = digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
            digits.substr(static_cast<std::size_t>(exponent + 1));
  }
  const std::string& shorter = plain.size() <= scientific.size() ? plain : scientific;
  return negative ? "-" + shorter : shorter;
}

}  // namespace

std::string FormatFloat(float value) {
  return Format(value);
}

std::string FormatFloat(double value) {
  return Format(value);
}

template <class T>
std::optional<T> ParseFloat(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const T sign = negative ? T(-1) : T(1);
  if (SameLetters(text, "inf") || SameLetters(text, "infinity"))
    return sign * std::numeric_limits<T>::infinity();
  if (SameLetters(text, "nan") || IsNanWithPayload(text))
    return sign * std::numeric_limits<T>::quiet_NaN();

  // Digits and point, then the exponent, rewritten as "<digits>e<exponent>" with no point.
  std::string digits;
  long long exponent = 0;
  bool point = false;
  bool nonZero = false;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (IsDigit(c)) {
      if (c != '0') nonZero = true;
      // Leading zeros carry nothing but, after the point, the place of the digits.
      if (!digits.empty() || c != '0') digits += c;
      if (point) --exponent;
    } else {
      break;
    }
  }
  const std::size_t mantissaLength = i - (point ? 1 : 0);
  if (mantissaLength == 0) return std::nullopt;
  if (i < text.size()) {
    if (Lower(text[i]) != 'e') return std::nullopt;
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    long long written = 0;
    for (; i < text.size(); ++i) {
      if (!IsDigit(text[i])) return std::nullopt;
      // Far beyond any float's range the value is settled; the count must not overflow.
      if (written < 1'000'000) written = written * 10 + (text[i] - '0');
    }
    exponent += negativeExponent ? -written : written;
  }
  if (!nonZero) return sign * T(0);

  const std::string exact = digits + "e" + std::to_string(exponent);
  const T value = ReadBack<T>(exact.c_str());
  if (std::isinf(value) || value == 0) return std::nullopt;  // out of T's range
  return sign * value;
}

template std::optional<float> ParseFloat<float>(std::string_view);
template std::optional<double> ParseFloat<double>(std::string_view);

}  // namespace torva
