// Filling a row of the level list and starting the level of a pressed button.
#include "screens/level_item.h"

#include <charconv>
#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "levels/game_manager.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"

namespace torva {
namespace {

// A completed mark only for an entry the completion list has: after a reset of the progress
// the lists stay empty until the next start, and the list then shows every level open.
bool Completed(Difficulty dif, std::int32_t index) {
  const std::vector<bool>* levels = Progress::game().GetLevels(dif);
  return levels != nullptr && index >= 0 && static_cast<std::size_t>(index) < levels->size() &&
         (*levels)[static_cast<std::size_t>(index)];
}

// The stars of the level's best; 0 when it has none.
int StarsOf(Difficulty dif, std::int32_t index) {
  const std::vector<LevelBest>* bests = Progress::records().Bests(dif);
  if (bests == nullptr) return 0;
  const std::optional<LevelBest> best = LevelRecords::Find(*bests, index);
  return best ? best->Stars : 0;
}

// A level number as a label: three digits fit the string's own buffer, so refilling a row
// while the list scrolls takes no memory.
void SetNumber(Text& label, std::int32_t number) {
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
  label.SetText(std::string(digits, error == std::errc{} ? end : digits));
}

}  // namespace

std::array<const Ref<Button>*, LevelItem::kLevelsPerRow> LevelItem::Buttons() const {
  return {&buttonLevel1, &buttonLevel2, &buttonLevel3, &buttonLevel4};
}

std::array<const Ref<Text>*, LevelItem::kLevelsPerRow> LevelItem::Labels() const {
  return {&textNumberLevel1, &textNumberLevel2, &textNumberLevel3, &textNumberLevel4};
}

std::array<const Ref<GameObject>*, LevelItem::kLevelsPerRow> LevelItem::Marks() const {
  return {&Confirm1, &Confirm2, &Confirm3, &Confirm4};
}

void LevelItem::Show(std::int32_t numberLevel, std::int32_t countLevels) {
  const Difficulty dif = GameManager::CurrentDifficulty;
  const auto buttons = Buttons();
  const auto labels = Labels();
  const auto marks = Marks();
  for (int k = 0; k < kLevelsPerRow; ++k) {
    const std::int32_t n = numberLevel + k;
    if (Text* label = labels[k]->get()) SetNumber(*label, n);
    const bool completed = n <= countLevels && Completed(dif, n - 1);
    if (GameObject* mark = marks[k]->get()) mark->SetActive(completed);
    const int stars = completed ? StarsOf(dif, n - 1) : 0;
    for (int s = 0; s < kMaxStars; ++s)
      if (Image* star = Stars[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)].get()) {
        star->game_object().SetActive(stars > 0);
        star->SetSprite(s < stars ? StarFilled : StarEmpty);
      }
    const bool perfect = stars == kMaxStars;
    if (GameObject* crown = PerfectMarks[static_cast<std::size_t>(k)].get())
      crown->SetActive(perfect);
    if (Button* button = buttons[k]->get()) {
      button->game_object().SetActive(n <= countLevels);
      if (Image* face = button->GetComponent<Image>())
        face->SetColor(perfect ? PerfectColour : ButtonColour);
    }
  }
  NumberLevel = numberLevel;
}

void LevelItem::OnEnable() {
  const auto buttons = Buttons();
  for (int k = 0; k < kLevelsPerRow; ++k) {
    Button* button = buttons[k]->get();
    if (button == nullptr) continue;
    listened_[k] = *buttons[k];
    added_[k] = button->on_click().Add([this, k] { OnLevelClick(k); });
  }
}

void LevelItem::OnDisable() {
  for (int k = 0; k < kLevelsPerRow; ++k) {
    if (Button* button = listened_[k].get()) button->on_click().Remove(added_[k]);
    listened_[k] = nullptr;
  }
}

void LevelItem::OnLevelClick(int k) const {
  const std::int32_t n = NumberLevel + k;
  engine().log().Info("Level " + std::to_string(n) + " Click");
  LevelNavigation::LoadLevelFromShop(n);
}

}  // namespace torva
