// A sound the audio device can play: its resource path and its length.
#pragma once

#include <string>

namespace torva {

struct AudioClip {
  std::string name;          // resource path without extension, such as "Sounds/Car_Click"
  std::string file;          // where the backend finds the data
  float length_seconds = 0;  // 0 when the backend could not tell

  bool operator==(const AudioClip&) const = default;
};

}  // namespace torva
