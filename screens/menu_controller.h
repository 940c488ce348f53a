// The scene "Menu": the main menu, the difficulty choice and the level list sliding over one
// another, the daily level with its countdown, the music switch and the promotion button.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/subscriptions.h"
#include "engine/tween.h"
#include "levels/difficulty.h"
#include "screens/menu_stage.h"

namespace torva {

class Button;
class GameObject;
class RectTransform;
class Text;

// The scene data fills the public fields and binds each handler to its button.
class MenuController : public Component {
 public:
  static constexpr const char* kMenuMusic = "Orvalen - Borealis";
  // Anchored x of a panel in front, beside the view on the right, and on the left.
  static constexpr float kPanelFront = 0;
  static constexpr float kPanelRight = 1300;
  static constexpr float kPanelLeft = -1300;
  static constexpr float kSlideSeconds = 0.8f;
  static constexpr float kStartSeconds = 0.01f;
  // The logo's anchored y on screens at least this wide for their height, and on narrower ones.
  static constexpr float kWideRatio = 0.65f;
  static constexpr float kLogoYWide = 316;
  static constexpr float kLogoYNarrow = 407.32f;

  Ref<Text> TextTimeToNextDaily;
  Ref<Text> TextNotice;  // a line for the player, e.g. a link whose board would not open
  Ref<Button> buttonBack;
  Ref<Button> buttonCurrentLevel;
  Ref<Button> buttonLevels;
  Ref<GameObject> OffMusic;
  Ref<GameObject> OnMusic;
  Ref<GameObject> FirstTimePanel;
  Ref<GameObject> AllTimePanel;
  // One per difficulty, PRACTICE first; each carries a ButtonChooseDifficulty.
  std::vector<Ref<Button>> buttonsDifficulties;
  Ref<RectTransform> MainLogo;
  Ref<RectTransform> panelMenu;
  Ref<RectTransform> panelChooseDifficulty;
  Ref<RectTransform> panelLevels;
  Ref<RectTransform> panelStatistics;  // slides in from the right, as the difficulty choice does

  void OnButtonStartClick();
  void OnButtonCurrentLevelClick();
  void OnButtonDailyLevelClick();
  // Ignored while the slides of the previous step still run, so a panel never stays hidden in
  // front or shown behind.
  void OnbuttonLevelsClick();
  void OnButtonStatisticsClick();
  void OnbuttonsDifficultiesClick(Difficulty difficulty);
  void OnButtonBackClick();
  void OnbuttonMusicClick();
  void OnPromoBntClick();

  // The panel in front.
  MenuStage Stage() const { return stage; }
  // Shows the string-table row `key` in the player's language over the main menu, until the menu
  // is entered again.
  void ShowNotice(std::string_view key);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetAudioState();
  void FixResolution();
  void SetupDifficultyButtons();
  void SetupDailyLevel();
  void ShowCountdown();
  Tween Slide(RectTransform& panel, float x, float seconds);
  bool Sliding() const;
  // The main menu slides out to the left as `panel` slides in from the right.
  void SlideIn(const Ref<RectTransform>& panel, MenuStage to);
  // And back: `panel` out to the right, the main menu in.
  void SlideBack(const Ref<RectTransform>& panel);

  MenuStage stage = MenuStage::Menu;
  float timeMoveScenes = kSlideSeconds;
  std::vector<Tween> slides_;
  // "hh:mm" until the next daily level, kept for a change of language.
  std::string countdown_;
  Subscriptions language_;
};

}  // namespace torva
