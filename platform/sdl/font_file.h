// Where the game's font is: DejaVu Sans Bold from the system, or the file TORVA_FONT names.
#pragma once

#include <filesystem>

#include "platform/desktop/environment.h"

namespace torva {

// TORVA_FONT, when set, is the only file tried; else the Debian package's DejaVu Sans Bold (or,
// without it, DejaVu Sans). The file found is opened once as a font to be sure it is one. Throws
// std::runtime_error with one line naming what was tried and the package to install, or the file
// that is no font and why.
std::filesystem::path FindFontFile(const EnvironmentLookup& environment);

}  // namespace torva
