// The desktop game's resources: files under one folder, images measured by the SDL backend.
#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/resource_folder.h"
#include "engine/resources.h"

namespace torva {

class SdlResources : public Resources {
 public:
  // Width and height of an image file, or none when it cannot be read as an image.
  using ImageSize = std::function<std::optional<std::pair<int, int>>(const std::filesystem::path&)>;

  // Text files are .xml or .txt; sprites .png; clips .mp3, .ogg or .wav. A root without its Sprites
  // or Sounds folder is said once, here; the game goes on with plain rectangles, or silently.
  // The log must outlive the resources.
  SdlResources(std::filesystem::path root, ImageSize image_size, Log& log);

  std::optional<std::string> LoadText(std::string_view path) override;
  std::vector<TextAsset> LoadTexts(std::string_view folder) override;
  std::optional<Sprite> LoadSprite(std::string_view path) override;
  // None, with one line the first time, for a clip that is not there.
  std::optional<AudioClip> LoadAudioClip(std::string_view path) override;

  const std::filesystem::path& root() const { return folder_.root(); }
  // The file of a resource path with one of the extensions, if it is there and inside the root.
  std::optional<std::filesystem::path> Locate(std::string_view path,
                                              std::initializer_list<const char*> extensions) const {
    return folder_.Locate(path, extensions);
  }

 private:
  ResourceFolder folder_;
  ImageSize image_size_;
  Log& log_;
  bool sounds_folder_ = false;
  std::set<std::string, std::less<>> missing_clips_;  // said once each
};

}  // namespace torva
