// One row of the level list: four level buttons with their numbers, completed marks and stars.
#pragma once

#include <array>
#include <cstdint>

#include "core/star_rating.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/listeners.h"
#include "engine/ref.h"
#include "engine/sprite.h"

namespace torva {

class Button;
class GameObject;
class Image;
class Text;

// The scene data sets every field; the list fills the row with Show.
class LevelItem : public Component {
 public:
  static constexpr int kLevelsPerRow = 4;

  Ref<Button> buttonLevel1;
  Ref<Text> textNumberLevel1;
  Ref<Button> buttonLevel2;
  Ref<Text> textNumberLevel2;
  Ref<Button> buttonLevel3;
  Ref<Text> textNumberLevel3;
  Ref<Button> buttonLevel4;
  Ref<Text> textNumberLevel4;
  Ref<GameObject> Confirm1;
  Ref<GameObject> Confirm2;
  Ref<GameObject> Confirm3;
  Ref<GameObject> Confirm4;
  // Per button: the row of stars under it, and the crown and face colour of a perfect solve
  // (the crown's shape tells it apart, not the colour alone).
  std::array<std::array<Ref<Image>, kMaxStars>, kLevelsPerRow> Stars;
  std::array<Ref<GameObject>, kLevelsPerRow> PerfectMarks;
  Sprite StarFilled;
  Sprite StarEmpty;
  Color ButtonColour;
  Color PerfectColour;

  // Levels numberLevel ... numberLevel + 3 of the current difficulty: numbers on the labels, a
  // completed mark on each completed level, its best's stars when it has one (none for a level
  // completed before bests were kept), and a button only for a level up to countLevels.
  void Show(std::int32_t numberLevel, std::int32_t countLevels);
  // The number (from 1) of the level on the first button.
  std::int32_t number_level() const { return NumberLevel; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Button k (0 to 3) was pressed.
  void OnLevelClick(int k) const;
  std::array<const Ref<Button>*, kLevelsPerRow> Buttons() const;
  std::array<const Ref<Text>*, kLevelsPerRow> Labels() const;
  std::array<const Ref<GameObject>*, kLevelsPerRow> Marks() const;

  std::int32_t NumberLevel = 0;
  // What OnEnable added to each button, so OnDisable removes only that.
  std::array<Ref<Button>, kLevelsPerRow> listened_;
  std::array<ListenerId, kLevelsPerRow> added_{};
};

}  // namespace torva
