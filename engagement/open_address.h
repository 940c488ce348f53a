// Hands an address to the operating system: only web pages (https:) and mail addresses
// (mailto:), so nothing the game holds can make it open a file or run a program.
#pragma once

#include <string_view>

namespace torva {

class Engine;

// Opens url through the engine's platform when it starts with "https:" or "mailto:" (in any
// case); anything else is refused with one warning line. True when the platform opened it; a
// platform that could not says so in its own log.
bool OpenAddress(Engine& engine, std::string_view url);

}  // namespace torva
