// A picture encoded as PNG bytes in memory, so the file is written and checked in one place.
#pragma once

#include <string>

struct SDL_Surface;

namespace torva {

// Throws std::runtime_error ("cannot encode the picture: ...") with SDL_image's reason.
std::string EncodePng(SDL_Surface& surface);

}  // namespace torva
