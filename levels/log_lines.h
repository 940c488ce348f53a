// A text of several lines into the log, which takes one line per entry.
#pragma once

#include <string_view>

#include "engine/log.h"

namespace torva {

// One Info entry per line of text, a line end ("\n" or "\r\n") closing each; an empty text
// is one empty entry, and a final line end adds none.
void LogLines(Log& log, std::string_view text);

}  // namespace torva
