// The XDG data folder of the game.
#include "platform/desktop/user_data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace torva {
namespace {

// The XDG rules ignore relative paths: they would depend on the working folder.
std::optional<std::filesystem::path> AbsolutePath(const std::optional<std::string>& value) {
  // Unset, empty and relative values all give none, so callers have a single case to fall back
  // from.
  if (!value || value->empty()) return std::nullopt;
  std::filesystem::path path(*value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::optional<std::filesystem::path> PasswordHome() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when the system states no size; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry is reported as 0 with found left null, so both are tested. The entry's
  // strings live in buffer and are copied before it goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return std::nullopt;
  return AbsolutePath(found->pw_dir != nullptr ? std::optional<std::string>(found->pw_dir)
                                               : std::nullopt);
}

}  // namespace

// XDG_DATA_HOME=/data gives /data/torva; otherwise HOME=/home/u gives /home/u/.local/share/torva.
// The password database is asked only when HOME is unusable.
std::filesystem::path UserDataFolder(const EnvironmentLookup& environment) {
  if (auto data_home = AbsolutePath(environment("XDG_DATA_HOME"))) return *data_home / "torva";
  std::optional<std::filesystem::path> home = AbsolutePath(environment("HOME"));
  if (!home) home = PasswordHome();
  if (!home) throw std::runtime_error("No home folder: set HOME or XDG_DATA_HOME");
  return *home / ".local" / "share" / "torva";
}

std::filesystem::path ProgressDatabaseFile(const EnvironmentLookup& environment) {
  return UserDataFolder(environment) / "progress.db";
}

}  // namespace torva
