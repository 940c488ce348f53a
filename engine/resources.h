// The resource service: game data addressed by path without extension.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/sprite.h"

namespace torva {

struct TextAsset {
  std::string name;  // file name without extension
  std::string text;
  bool operator==(const TextAsset&) const = default;
};

class Resources {
 public:
  virtual ~Resources() = default;
  // "LevelsQOR_Sorted/57" names LevelsQOR_Sorted/57.xml. Nothing for a missing file or an
  // unsafe path (absolute, or leaving the resource root).
  virtual std::optional<std::string> LoadText(std::string_view path) = 0;
  // Every text file of a folder ("Daily Levels/"), in name order; empty when there is none.
  virtual std::vector<TextAsset> LoadTexts(std::string_view folder) = 0;
  virtual std::optional<Sprite> LoadSprite(std::string_view path) = 0;
  virtual std::optional<AudioClip> LoadAudioClip(std::string_view path) = 0;
};

}  // namespace torva
