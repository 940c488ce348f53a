// The HUD's buttons and labels.
#include "gameplay/hud.h"

#include "engagement/analytics.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/key.h"
#include "engine/text.h"
#include "gameplay/game_controller.h"
#include "gameplay/panel_level_complete.h"
#include "levels/game_manager.h"
#include "localisation/localization_manager.h"
#include "localisation/localized_names.h"

namespace torva {
namespace {

constexpr const char* kDailyLevelKey = "DAILY LEVEL";
constexpr const char* kSharedBoardKey = "SHARED BOARD";

}  // namespace

void HUD::OnEnable() {
  clicks_.AddClick(ButtonHint, this, &HUD::OnButtonHintClick);
  clicks_.AddClick(ButtonUndo, this, &HUD::OnButtonUndoClick);
  clicks_.AddClick(ButtonRestart, this, &HUD::OnButtonRestartClick);
  clicks_.AddClick(ButtonHome, this, &HUD::OnButtonHomeClick);
  shown_.valid = false;
  Refresh();
}

void HUD::OnDisable() {
  // Added again on the next enable; without this a button would act twice per click.
  clicks_.Clear();
}

void HUD::Update() {
  if (engine().input().KeyWentDown(Key::Back)) PressBack();
  Refresh();
}

void HUD::PressBack() {
  // The device's back key is HOME, or the panel's home while the level-complete panel shows:
  // the button's own click, with its sound.
  const torva::PanelLevelComplete* panel = PanelLevelComplete.get();
  Button* home = panel != nullptr && panel->game_object().active_in_hierarchy()
                     ? panel->ButtonHome.get()
                     : ButtonHome.get();
  if (home != nullptr) home->Click();
}

std::string HUD::LevelLabel(const LocalDateTime& today) {
  if (GameManager::IsSharedBoard()) return LocalizationManager::Localized(kSharedBoardKey);
  if (!GameManager::IsDailyLevel)
    return LocalizedDifficulty(GameManager::CurrentDifficulty) + " " +
           std::to_string(std::int64_t{GameManager::GetLevelFromDifficulty()} + 1);
  // The date on a line of its own: title and date together run wider than the board.
  return LocalizationManager::Localized(kDailyLevelKey) + "\n" + LocalizedDayAndMonth(today);
}

void HUD::Refresh() {
  const torva::GameController* controller = GameController.get();
  const std::int32_t moves = controller != nullptr ? controller->PlayerMoves() : 0;
  const std::int32_t perfect = controller != nullptr ? controller->PerfectMoves() : 0;
  // Every label names something in the player's language now, the difficulty too.
  const std::string& language = LocalizationManager::Instance()->CurrentLanguageId;

  const bool labelSame = shown_.valid && shown_.daily == GameManager::IsDailyLevel &&
                         shown_.difficulty == GameManager::CurrentDifficulty &&
                         shown_.level == GameManager::CurrentLevel &&
                         shown_.shared == GameManager::SharedCode && language == shown_.language;
  if (!labelSame) {
    if (Text* label = TextLevel.get()) label->SetText(LevelLabel(engine().platform().Now()));
    shown_.daily = GameManager::IsDailyLevel;
    shown_.difficulty = GameManager::CurrentDifficulty;
    shown_.level = GameManager::CurrentLevel;
    shown_.shared = GameManager::SharedCode;
    shown_.language = language;
  }
  if (!shown_.valid || shown_.moves != moves || shown_.perfect != perfect) {
    if (Text* text = TextMoves.get())
      text->SetText(std::to_string(moves) + " / " + std::to_string(perfect));
    shown_.moves = moves;
    shown_.perfect = perfect;
  }
  shown_.valid = true;
}

void HUD::OnButtonHintClick() {
  if (torva::GameController* c = GameController.get()) c->ButtonHint();
  Analytics::LogEvent(Analytics::kHintUsedEvent, "Click", "1");
}

void HUD::OnButtonUndoClick() {
  if (torva::GameController* c = GameController.get()) c->Undo();
}

void HUD::OnButtonRestartClick() {
  if (torva::GameController* c = GameController.get()) c->ButtonRestart();
}

void HUD::OnButtonHomeClick() {
  if (torva::GameController* c = GameController.get()) c->ButtonHome();
}

void HUD::ShowLevelComplete(bool show) {
  if (torva::PanelLevelComplete* panel = PanelLevelComplete.get()) panel->Show(show);
}

}  // namespace torva
