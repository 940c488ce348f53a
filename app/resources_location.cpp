// Finding the game's resources.
#include "app/resources_location.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace torva {

// Builds an ordered list of candidate folders from an environment override, or else from the
// executable's path and a build folder, without checking that they exist, and leaves
// FindResourceFolder to probe them in that order.
std::vector<std::filesystem::path> ResourceFolderCandidates(
    const std::filesystem::path& executable, const std::filesystem::path& build_tree) {
  std::vector<std::filesystem::path> out;
  // The two parent steps drop the file name and then its folder: /usr/bin/torva gives
  // /usr/share/torva/resources.
  if (!executable.empty())
    out.push_back(executable.parent_path().parent_path() / kInstalledResources);
  if (!build_tree.empty()) out.push_back(build_tree);
  return out;
}

std::filesystem::path FindResourceFolder(const std::vector<std::filesystem::path>& candidates) {
  std::string tried;
  for (const std::filesystem::path& folder : candidates) {
    std::error_code error;
    // With the error_code overload a missing or unreadable folder counts as a miss instead of
    // throwing, so the next candidate is still tried.
    if (std::filesystem::is_directory(folder / "LevelsQOR_Sorted", error)) return folder;
    tried += (tried.empty() ? "" : ", ") + folder.string();
  }
  throw std::runtime_error("the game's resources are not in " +
                           (tried.empty() ? std::string("any folder") : tried));
}

std::filesystem::path ExecutableFile() {
  std::error_code error;
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : file;
}

std::vector<std::filesystem::path> ResourceFolders(const EnvironmentLookup& environment,
                                                   const std::filesystem::path& build_tree) {
  // An empty value counts as unset; any other becomes the sole candidate, so a wrong path fails in
  // FindResourceFolder with no fallback.
  if (environment)
    if (const std::optional<std::string> chosen = environment("TORVA_RESOURCES");
        chosen && !chosen->empty())
      return {*chosen};
  return ResourceFolderCandidates(ExecutableFile(), build_tree);
}

}  // namespace torva
