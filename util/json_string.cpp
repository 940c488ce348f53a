// JSON string escaping with UTF-8 validation.
#include "util/json_string.h"

#include <cstdint>

#include "core/text.h"

namespace torva {
namespace {

// Builds the quoted literal in one left-to-right pass, consuming the view from the front as it
// goes. Plain bytes are copied or escaped one at a time, while a byte of 0x80 or above goes
// through Utf8SequenceLength so that a whole sequence moves at once.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  while (!text.empty()) {
    const auto c = static_cast<std::uint8_t>(text.front());
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text);
      if (length == 0) {
        out += kReplacement;
        // Dropping just one byte lets the scan pick up again at the very next one, so valid text
        // after a bad byte survives.
        text.remove_prefix(1);
        continue;
      }
      const std::string_view sequence = text.substr(0, length);
      // Line and paragraph separators are legal JSON but break line-based readers.
      if (sequence == "\xE2\x80\xA8")
        out += "\\u2028";
      else if (sequence == "\xE2\x80\xA9")
        out += "\\u2029";
      else
        out += sequence;
      text.remove_prefix(length);
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += static_cast<char>(c);
        }
    }
    text.remove_prefix(1);
  }
  out += '"';
  return out;
}

}  // namespace torva
