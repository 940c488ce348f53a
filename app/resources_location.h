// Finding the game's resources from the build tree or from the installed prefix.
#pragma once

#include <filesystem>
#include <vector>

#include "platform/desktop/environment.h"

namespace torva {

// Where an installed game keeps its resources, relative to the prefix.
inline constexpr const char* kInstalledResources = "share/torva/resources";

// The folders to look in, in order: <prefix>/share/torva/resources for an executable in
// <prefix>/bin (an installed copy uses its own), then the build tree's folder, when given.
std::vector<std::filesystem::path> ResourceFolderCandidates(
    const std::filesystem::path& executable, const std::filesystem::path& build_tree);

// TORVA_RESOURCES alone when it is set (as TORVA_FONT is for the font); else the candidates of
// this executable and the build tree.
std::vector<std::filesystem::path> ResourceFolders(const EnvironmentLookup& environment,
                                                   const std::filesystem::path& build_tree);

// The first candidate that holds the game's resources (its level catalogue). Throws
// std::runtime_error naming every folder tried when none does.
std::filesystem::path FindResourceFolder(const std::vector<std::filesystem::path>& candidates);

// This process's executable, from /proc/self/exe; empty when that cannot be read.
std::filesystem::path ExecutableFile();

}  // namespace torva
