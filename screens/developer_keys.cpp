// The developer's keys: the progress wipe and the language switch.
#include "screens/developer_keys.h"

#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/key.h"
#include "localisation/localization_manager.h"
#include "persistence/progress.h"

namespace torva {

void DeveloperKeys::Awake() {
  game_object().DontDestroyOnLoad();
}

void DeveloperKeys::Update() {
  if (!engine().developer_mode()) return;
  const Input& input = engine().input();
  if (input.KeyWentDown(Key::End)) Progress::ResetProgress();
  // The last digit of a frame wins; the choice is for this run only, never stored.
  for (const auto& [key, language] :
       {std::pair{Key::Digit1, "English"}, {Key::Digit2, "Ukrainian"}, {Key::Digit3, "Russian"}})
    if (input.KeyWentDown(key)) LocalizationManager::Instance()->ChangeLanguage(language);
}

}  // namespace torva
