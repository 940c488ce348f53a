// SDL's clipboard.
#include "platform/sdl/sdl_clipboard.h"

#include <SDL.h>

#include <string>

namespace torva {

// Copies the view into a terminated string for SDL once its video system is running.
bool SdlCopyToClipboard(std::string_view text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

}  // namespace torva
