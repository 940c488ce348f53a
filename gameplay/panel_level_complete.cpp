// The level-complete panel's buttons and music switch.
#include "gameplay/panel_level_complete.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "levels/game_manager.h"
#include "localisation/localization_manager.h"
#include "localisation/string_table_error.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"
#include "sound/sound_controller.h"

namespace torva {

void PanelLevelComplete::OnEnable() {
  clicks_.AddClick(ButtonNext, this, &PanelLevelComplete::OnButtonNextClick);
  clicks_.AddClick(ButtonHome, this, &PanelLevelComplete::OnButtonHomeClick);
  clicks_.AddClick(buttonMusic, this, &PanelLevelComplete::OnbuttonMusicClick);
  SetAudioState();
  if (Text* title = TextTitle.get()) {
    try {
      if (auto text = LocalizationManager::Instance()->GetLocalizedElement("LEVEL COMPLETED !"))
        title->SetText(*text);
    } catch (const StringKeyNotFound&) {
      // The scene's own English text stays.
    }
  }
}

void PanelLevelComplete::OnDisable() {
  clicks_.Clear();
}

void PanelLevelComplete::Show(bool show) {
  game_object().SetActive(show);
  if (Button* next = ButtonNext.get()) next->game_object().SetActive(!GameManager::IsDailyLevel);
  if (show)
    if (GameObject* confetti = ObjConfetti.get()) confetti->SetActive(true);
}

void PanelLevelComplete::SetAudioState() {
  const bool music = Progress::settings().IsMusic;
  if (GameObject* on = OnMusic.get()) on->SetActive(music);
  if (GameObject* off = OffMusic.get()) off->SetActive(!music);
}

void PanelLevelComplete::OnbuttonMusicClick() {
  SoundController::FlipMusicSetting();
  SetAudioState();
}

void PanelLevelComplete::OnButtonNextClick() {
  if (!GameManager::NextLevelExists())
    engine().scenes().LoadScene(LevelNavigation::kMenuScene);
  else
    LevelNavigation::LoadNextLevel();
}

void PanelLevelComplete::OnButtonHomeClick() {
  engine().scenes().LoadScene(LevelNavigation::kMenuScene);
}

}  // namespace torva
