// Trimming and message excerpts of outside text.
#include "core/text.h"

#include <algorithm>
#include <cctype>

namespace torva {

// Prepares outside text for parsing and for messages. Trim returns a view into its argument, so
// the caller's text must outlive the result. Excerpt shortens a text first and then passes it to
// Escaped, which copies what can be shown and writes out the rest, asking PrintableSequence about
// bytes from 0x80 up. Utf8SequenceLength answers on its own, with a separate range for the second
// byte. No state is kept between calls.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter where char is signed: std::tolower is undefined for negative values
           // other than EOF.
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = s.find_first_not_of(kSpace);
  // Text of nothing but spaces ends here; substr with npos as its start would throw. Past this
  // line the search for the last character must succeed.
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kSpace);
  return s.substr(first, last - first + 1);
}

namespace {

unsigned char ByteAt(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

// The length of the UTF-8 sequence that starts text and is no C1 control character; 0 for a
// byte that starts none (a stray continuation byte, a cut or malformed sequence).
std::size_t PrintableSequence(std::string_view text) {
  const unsigned char lead = ByteAt(text, 0);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((ByteAt(text, i) & 0xC0) != 0x80) return 0;
  // 0xC2 0x85 gives 0 here, so Escaped writes \xc2, then meets 0x85 as a stray byte and writes
  // \x85.
  if (lead == 0xC2 && ByteAt(text, 1) < 0xA0) return 0;  // U+0080 to U+009F
  return length;
}

void AppendHexByte(std::string& out, unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  // The narrowed range decides here: 0xED 0xA0 0x80 would encode the surrogate U+D800 and fails
  // because 0xA0 is above 0x9F.
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // The header has no step because a pass consumes one byte or a whole UTF-8 sequence.
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char byte = ByteAt(text, i);
    if (byte >= 0x80) {
      if (const std::size_t length = PrintableSequence(text.substr(i)); length > 0) {
        out += text.substr(i, length);
        i += length;
      } else {
        AppendHexByte(out, byte);
        ++i;
      }
      continue;
    }
    switch (byte) {
      case '\0':
        out += "\\0";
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
      // Doubling keeps a real backslash followed by n distinct from an escaped line break.
      case '\\':
        out += "\\\\";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F)
          AppendHexByte(out, byte);
        else
          out += static_cast<char>(byte);
    }
    ++i;
  }
  return out;
}

// The limit counts bytes of s before escaping, so the result can be longer: 40 bytes of 0x01
// become 160 characters. Cutting first also means an escape such as \x01 is never split.
std::string Excerpt(std::string_view s, std::size_t limit) {
  std::size_t keep = s.size();
  if (keep > limit) {
    keep = limit;
    // Back off to the start of a UTF-8 character (at most three bytes): never half of one.
    for (int i = 0; i < 3 && keep > 0 && (static_cast<unsigned char>(s[keep]) & 0xC0) == 0x80; ++i)
      --keep;
  }
  // With limit 4, "abc" followed by 0xC3 0xA9 has five bytes; s[4] is a continuation byte, so keep
  // drops to 3 and the result is "abc...".
  return Escaped(s.substr(0, keep)) + (keep < s.size() ? "..." : "");
}

}  // namespace torva
