// Trim: a text without the spaces, tabs and line ends around it, for every reader of numbers
// and notation (the hint solver's input, the board notation, the XML records).
#pragma once

#include <string_view>

namespace torva {

// The view inside s without leading or trailing ' ', '\t', '\r' or '\n'; empty when nothing
// else is left. Other characters (NUL included) are kept.
std::string_view Trim(std::string_view s);

}  // namespace torva
