// Where the game keeps its files for this user.
#pragma once

#include <filesystem>

#include "platform/desktop/environment.h"

namespace torva {

// $XDG_DATA_HOME/torva when that is an absolute path, else <home>/.local/share/torva, where home
// is $HOME (absolute) or the user's entry in the password database. The folder is not created
// here. Throws std::runtime_error when no home folder can be found.
std::filesystem::path UserDataFolder(const EnvironmentLookup& environment);

// The progress database of the real game (an SqliteKeyValueStore): progress.db in that folder.
std::filesystem::path ProgressDatabaseFile(const EnvironmentLookup& environment);

}  // namespace torva
