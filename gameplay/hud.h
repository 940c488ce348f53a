// The in-game buttons (hint, undo, restart, home), the level label and the move count.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/local_date_time.h"
#include "engine/ref.h"
#include "engine/subscriptions.h"
#include "levels/difficulty.h"

namespace torva {

class Button;
class GameController;
class PanelLevelComplete;
class Text;

class HUD : public Component {
 public:
  // Scene data.
  Ref<torva::GameController> GameController;
  Ref<Button> ButtonHint;
  Ref<Button> ButtonUndo;
  Ref<Button> ButtonRestart;
  Ref<Button> ButtonHome;
  Ref<torva::PanelLevelComplete> PanelLevelComplete;
  Ref<Text> TextLevel;
  Ref<Text> TextMoves;  // "12 / 9": the player's moves and the level's perfect count

  void OnButtonHintClick();
  void OnButtonUndoClick();
  void OnButtonRestartClick();
  void OnButtonHomeClick();
  void ShowLevelComplete(bool show);

  // In the player's language: "DAILY LEVEL\n25 DEC" (the day given) on the daily level, else
  // the difficulty and the level's number ("EASY 5").
  static std::string LevelLabel(const LocalDateTime& today);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void PressBack();
  void Refresh();

  Subscriptions clicks_;
  // What the texts were last made from, so a steady frame builds no strings.
  struct Shown {
    bool daily = false;
    Difficulty difficulty = Difficulty::PRACTICE;
    std::int32_t level = -1;
    std::string shared;
    std::string language;
    std::int32_t moves = -1;
    std::int32_t perfect = -1;
    bool valid = false;
  } shown_;
};

}  // namespace torva
