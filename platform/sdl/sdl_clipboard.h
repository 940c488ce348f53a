// The window's clipboard, for the desktop platform's CopyToClipboard.
#pragma once

#include <string_view>

namespace torva {

// Puts text on the clipboard of the SDL video system; false without a window system to take it.
bool SdlCopyToClipboard(std::string_view text);

}  // namespace torva
