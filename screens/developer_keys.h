// The developer's keys, read in one place.
#pragma once

#include "engine/component.h"

namespace torva {

// In the engine's developer mode End wipes all progress and the digit keys 1, 2 and 3 switch to
// English, Ukrainian and Russian; in normal play a stray key must never do either, so they do
// nothing. The start-up scene puts one on an object that survives scene loads.
class DeveloperKeys : public Component {
 public:
  static constexpr const char* kObjectName = "DeveloperKeys";

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace torva
