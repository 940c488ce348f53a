// The desktop's interface language, as the game names languages.
#pragma once

#include <string>

#include "platform/desktop/environment.h"

namespace torva {

// "Ukrainian" for a uk locale, "Russian" for ru, "English" for anything else (C, POSIX, other
// languages, nothing set). LANGUAGE (its first entry) wins over LC_ALL, LC_MESSAGES and LANG,
// in that order; the first one that is set and not empty decides.
std::string SystemLanguage(const EnvironmentLookup& environment);

}  // namespace torva
