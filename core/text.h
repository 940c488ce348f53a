// Small text helpers for every reader of outside text (the hint solver's input, the board
// notation, the XML records, the tools): trimming, and quoting a piece of it in a message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace torva {

// The view inside s without leading or trailing ' ', '\t', '\r' or '\n'; empty when nothing
// else is left. Other characters (NUL included) are kept.
std::string_view Trim(std::string_view s);

// Whether text begins with prefix, ASCII letters compared without regard to case ("HTTPS:" and
// "https:" alike).
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// The length of the well-formed UTF-8 sequence at the start of text (1 for ASCII), or 0 when it
// is none: a stray continuation byte, an overlong form, a surrogate, a code point above
// U+10FFFF, a sequence cut short, or no text at all.
std::size_t Utf8SequenceLength(std::string_view text);

// s with every byte that a terminal could take as a command, or that would break a line or a C
// string, written out: \0, \n, \r and \t, \\ for a backslash, and \xNN for any other control
// byte (C0, DEL, the C1 range in UTF-8) and for each byte of no UTF-8 sequence. Printable UTF-8
// stays.
std::string Escaped(std::string_view s);

// s as it may stand in an error message: at most the first `limit` bytes (never cutting a
// UTF-8 character), then "..." when there was more, Escaped, so a huge or binary field never
// becomes a huge or truncated line.
std::string Excerpt(std::string_view s, std::size_t limit = 40);

}  // namespace torva
