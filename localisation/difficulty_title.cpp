// The level list's title.
#include "localisation/difficulty_title.h"

#include "engine/game_object.h"
#include "engine/text.h"
#include "levels/game_manager.h"
#include "localisation/localization_manager.h"
#include "localisation/localized_names.h"

namespace torva {

void DifficultyTitle::OnEnable() {
  // Forgets what was written before, so enabling rewrites the label even when difficulty and
  // language are unchanged.
  valid_ = false;
  Refresh();
}

void DifficultyTitle::Update() {
  Refresh();
}

void DifficultyTitle::Refresh() {
  const std::string& language = LocalizationManager::Instance()->CurrentLanguageId;
  // Runs every frame, so the lookup and SetText are skipped while both values match the last ones
  // written.
  if (valid_ && shown_ == GameManager::CurrentDifficulty && language_ == language) return;
  if (Text* label = game_object().GetComponent<Text>())
    label->SetText(LocalizedDifficulty(GameManager::CurrentDifficulty));
  shown_ = GameManager::CurrentDifficulty;
  language_ = language;
  valid_ = true;
}

}  // namespace torva
