// Outside text made safe to print on a terminal or in a log line.
#pragma once

#include <string>
#include <string_view>

namespace torva {

// The text with every byte that a terminal could take as a command, or that would break the
// line, written out: \n, \r and \t, \\ for a backslash, and \xNN for any other control byte (C0,
// DEL, the C1 range in UTF-8) and for each byte of no UTF-8 sequence. Printable UTF-8 stays.
std::string EscapedText(std::string_view text);

}  // namespace torva
