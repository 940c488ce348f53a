// The one door from the game to the operating system's opening of addresses.
#include "engagement/open_address.h"

#include <string>

#include "core/text.h"
#include "engine/engine.h"

namespace torva {
bool OpenAddress(Engine& engine, std::string_view url) {
  if (!StartsWithNoCase(url, "https:") && !StartsWithNoCase(url, "mailto:")) {
    engine.log().Warning("Not opening \"" + Excerpt(url) +
                         "\": only https: and mailto: addresses are opened");
    return false;
  }
  return engine.platform().OpenUrl(url);
}

}  // namespace torva
