// A label naming the difficulty being chosen from, in the player's language: the level list's
// title.
#pragma once

#include <string>

#include "engine/component.h"
#include "levels/difficulty.h"

namespace torva {

// Put it beside a Text. Each frame it compares the catalogue's difficulty and the language with
// what it last wrote, so a panel shown for another difficulty names that one at once.
class DifficultyTitle : public Component {
 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();

  Difficulty shown_ = Difficulty::PRACTICE;
  std::string language_;
  bool valid_ = false;
};

}  // namespace torva
