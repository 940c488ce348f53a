// Resources read from a folder on disk (the repository's resources/ in tests).
#pragma once

#include <filesystem>

#include "engine/resource_folder.h"
#include "engine/resources.h"

namespace torva {

class FolderResources : public Resources {
 public:
  // Text files are .xml or .txt; sprites .png; clips .wav, .ogg or .mp3.
  explicit FolderResources(std::filesystem::path root) : folder_(std::move(root)) {}

  std::optional<std::string> LoadText(std::string_view path) override;
  std::vector<TextAsset> LoadTexts(std::string_view folder) override;
  std::optional<Sprite> LoadSprite(std::string_view path) override;
  std::optional<AudioClip> LoadAudioClip(std::string_view path) override;

  const std::filesystem::path& root() const { return folder_.root(); }

 private:
  ResourceFolder folder_;
};

}  // namespace torva
