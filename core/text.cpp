// Trimming and message excerpts of outside text.
#include "core/text.h"

#include <algorithm>
#include <cctype>

namespace torva {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = s.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kSpace);
  return s.substr(first, last - first + 1);
}

std::string Excerpt(std::string_view s, std::size_t limit) {
  std::size_t keep = s.size();
  if (keep > limit) {
    keep = limit;
    // Back off to the start of a UTF-8 character (at most three bytes): never half of one.
    for (int i = 0; i < 3 && keep > 0 && (static_cast<unsigned char>(s[keep]) & 0xC0) == 0x80; ++i)
      --keep;
  }
  std::string text;
  text.reserve(keep + 3);
  for (const char ch : s.substr(0, keep)) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\0':
        text += "\\0";
        break;
      case '\t':
        text += "\\t";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\\':
        text += "\\\\";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          constexpr char kHex[] = "0123456789abcdef";
          text += "\\x";
          text += kHex[byte >> 4];
          text += kHex[byte & 0xF];
        } else {
          text += ch;
        }
    }
  }
  if (keep < s.size()) text += "...";
  return text;
}

}  // namespace torva
