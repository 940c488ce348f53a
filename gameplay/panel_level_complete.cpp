// The level-complete panel's result, stars, buttons and music switch.
#include "gameplay/panel_level_complete.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "levels/game_manager.h"
#include "localisation/localization_manager.h"
#include "localisation/string_table_error.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"
#include "sound/sound_controller.h"

namespace torva {

// Fills the level-complete panel from a stored LevelResult and handles its buttons. SetResult only
// stores the result; the texts and stars are built in OnEnable, so the result must be set before
// Show(true) activates the object. RevealStars then raises the filled count through ShowStars, one
// star per wait. OnDisable drops the click and language subscriptions, so showing the panel again
// does not add a second set of handlers.
void PanelLevelComplete::OnEnable() {
  clicks_.AddClick(ButtonNext, this, &PanelLevelComplete::OnButtonNextClick);
  clicks_.AddClick(ButtonHome, this, &PanelLevelComplete::OnButtonHomeClick);
  clicks_.AddClick(buttonMusic, this, &PanelLevelComplete::OnbuttonMusicClick);
  SetAudioState();
  ShowTitle();
  ShowTexts();
  // A change of language while the panel shows (the developer's keys) reaches its texts too.
  language_.Add(MakeRef(*LocalizationManager::Instance()), &LocalizationManager::OnLanguageChanged,
                [this] {
                  ShowTitle();
                  ShowTexts();
                });
  // Clears the fill left from an earlier showing before the reveal starts; with no result, or one
  // without stars, it also hides the star images.
  ShowStars(0);
  if (result_ && result_->stars > 0) StartRoutine(RevealStars());
}

void PanelLevelComplete::SetResult(const LevelResult& result) {
  result_ = result;
}

// Both strings start empty, so a panel without a result clears its texts rather than keeping old
// ones. With 9 moves, a par of 7 and an earlier best of 8, the lines read "MOVES 9   PAR 7" and
// "BEST 8".
void PanelLevelComplete::ShowTexts() {
  std::string moves, best;
  if (result_) {
    moves = LocalizationManager::Localized("MOVES") + " " + std::to_string(result_->moves);
    if (result_->par > 0)
      moves += "   " + LocalizationManager::Localized("PAR") + " " + std::to_string(result_->par);
    // Tested before earlierBest, because a new best still carries the record it beat and would
    // otherwise show that old number.
    if (result_->newBest)
      best = LocalizationManager::Localized("NEW BEST");
    else if (result_->earlierBest)
      best = LocalizationManager::Localized("BEST") + " " + std::to_string(*result_->earlierBest);
  }
  if (Text* text = TextMoves.get()) text->SetText(moves);
  if (Text* text = TextBest.get()) {
    text->SetText(best);
    text->SetColor(result_ && result_->newBest ? NewBestColour : BestColour);
  }
}

void PanelLevelComplete::ShowStars(int filled) {
  starsShown_ = filled;
  // A level without a par earns no stars, so its panel shows none rather than three empty ones.
  const bool rated = result_ && result_->stars > 0;
  // An unset image is skipped, so the remaining stars still update. With filled at 2, images 0 and
  // 1 get the filled sprite and image 2 the empty one.
  for (int k = 0; k < kMaxStars; ++k) {
    Image* star = Stars[static_cast<std::size_t>(k)].get();
    if (star == nullptr) continue;
    star->game_object().SetActive(rated);
    star->SetSprite(k < filled ? StarFilled : StarEmpty);
  }
}

Routine PanelLevelComplete::RevealStars() {
  // k is a count of filled stars, so it starts at 1. The condition reads result_ again after each
  // wait; three stars fill about 0.4, 0.8 and 1.2 seconds after the start.
  for (int k = 1; result_ && k <= result_->stars; ++k) {
    co_await WaitSeconds{kStarSeconds};
    ShowStars(k);
    SoundController::Instance()->PlaySound(kStarSound, kStarVolume, false);
  }
}

void PanelLevelComplete::OnDisable() {
  clicks_.Clear();
  language_.Clear();
}

void PanelLevelComplete::ShowTitle() {
  if (Text* title = TextTitle.get()) {
    try {
      // An empty answer also leaves the title as it is, just as a missing key does.
      if (auto text = LocalizationManager::Instance()->GetLocalizedElement("LEVEL COMPLETED !"))
        title->SetText(*text);
    } catch (const StringKeyNotFound&) {
      // The scene's own English text stays.
    }
  }
}

void PanelLevelComplete::Show(bool show) {
  game_object().SetActive(show);
  // A shared board stands alone: it has no next level.
  if (Button* next = ButtonNext.get())
    next->game_object().SetActive(!GameManager::IsDailyLevel && !GameManager::IsSharedBoard());
  if (show)
    if (GameObject* confetti = ObjConfetti.get()) confetti->SetActive(true);
}

void PanelLevelComplete::SetAudioState() {
  const bool music = Progress::settings().IsMusic;
  if (GameObject* on = OnMusic.get()) on->SetActive(music);
  if (GameObject* off = OffMusic.get()) off->SetActive(!music);
}

void PanelLevelComplete::OnbuttonMusicClick() {
  // The setting has to flip first, since SetAudioState reads it back to choose which of the two
  // icons is active.
  SoundController::FlipMusicSetting();
  SetAudioState();
}

void PanelLevelComplete::OnButtonNextClick() {
  // After the last ALIEN level there is nothing to load, so the button leads to the menu instead.
  if (!GameManager::NextLevelExists())
    engine().scenes().LoadScene(LevelNavigation::kMenuScene);
  else
    LevelNavigation::LoadNextLevel();
}

void PanelLevelComplete::OnButtonHomeClick() {
  LevelNavigation::LoadHome();
}

}  // namespace torva
