// The menu's panels, buttons and daily level.
#include "screens/menu_controller.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engagement/analytics.h"
#include "engagement/game_links.h"
#include "engagement/open_address.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/key.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "levels/game_manager.h"
#include "levels/level_file.h"
#include "localisation/localization_manager.h"
#include "navigation/level_navigation.h"
#include "persistence/progress.h"
#include "screens/button_choose_difficulty.h"
#include "sound/sound_controller.h"

namespace torva {
namespace {

// An unset or dead reference is skipped, so a menu built without some widget still works. The type
// test is made at compile time: a GameObject is switched itself, while a component switches the
// object it sits on.
template <class T>
void Show(const Ref<T>& widget, bool show) {
  if (T* w = widget.get()) {
    if constexpr (std::is_same_v<T, GameObject>)
      w->SetActive(show);
    else
      w->game_object().SetActive(show);
  }
}

}  // namespace

// Every entry to the menu starts from the same state, whatever panel was in front when it was
// left. The music and its icons come first, then the panels, and the daily countdown last.
void MenuController::OnEnable() {
  SoundController::Instance()->PlayMusic(kMenuMusic, Progress::settings().VolumeMusic);
  SetAudioState();

  // -1 stands for no level played yet. It decides between the first-time panel and the usual one,
  // and hides the button that resumes the last level.
  const bool played = Progress::game().LastLevelPlayed != -1;
  Show(TextNotice, false);
  Show(FirstTimePanel, !played);
  Show(AllTimePanel, played);
  Show(buttonCurrentLevel, played);

  FixResolution();
  SetupDifficultyButtons();

  stage = MenuStage::Menu;
  // Clearing only forgets the handles. The short slides started next are recorded again, so the
  // buttons that test Sliding() ignore presses until the panels are in place.
  slides_.clear();
  if (RectTransform* menu = panelMenu.get()) Slide(*menu, kPanelFront, kStartSeconds);
  if (RectTransform* choose = panelChooseDifficulty.get())
    Slide(*choose, kPanelRight, kStartSeconds);
  if (RectTransform* statistics = panelStatistics.get())
    Slide(*statistics, kPanelRight, kStartSeconds);
  Show(panelMenu, true);
  Show(panelChooseDifficulty, false);
  Show(panelStatistics, false);
  Show(panelLevels, false);

  // The countdown label is joined from a translated phrase and a time, so it has to be composed
  // again when the language changes. The listener captures this object, which is why OnDisable
  // drops it.
  language_.Add(MakeRef(*LocalizationManager::Instance()), &LocalizationManager::OnLanguageChanged,
                [this] { ShowCountdown(); });
  SetupDailyLevel();
}

void MenuController::OnDisable() {
  language_.Clear();
}

void MenuController::Update() {
  // The device's back key is the back button.
  if (engine().input().KeyWentDown(Key::Back)) OnButtonBackClick();
}

void MenuController::SetAudioState() {
  const bool music = Progress::settings().IsMusic;
  Show(OnMusic, music);
  Show(OffMusic, !music);
}

void MenuController::FixResolution() {
  RectTransform* logo = MainLogo.get();
  if (logo == nullptr) return;
  const ScreenSize screen = engine().platform().screen_size();
  // The casts matter, because an integer division would give 0 for every portrait screen. A 1080
  // by 1920 screen gives 0.5625 and takes the narrow position; 1536 by 2048 gives 0.75 and takes
  // the wide one.
  const float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
  logo->SetAnchoredY(ratio >= kWideRatio ? kLogoYWide : kLogoYNarrow);
}

void MenuController::SetupDifficultyButtons() {
  // The loop turns each index into a Difficulty, so a surplus button would name a difficulty that
  // does not exist. Fewer buttons than difficulties are accepted.
  if (buttonsDifficulties.size() > static_cast<std::size_t>(kDifficultyCount))
    throw std::out_of_range("The menu has " + std::to_string(buttonsDifficulties.size()) +
                            " difficulty buttons; there are " + std::to_string(kDifficultyCount) +
                            " difficulties");
  for (std::size_t i = 0; i < buttonsDifficulties.size(); ++i) {
    Button& button = *buttonsDifficulties[i];
    // The button reports the difficulty its own component passes on, and that value reaches the
    // click handler unchanged. Scene data has to keep it in step with the button's place in the
    // list, or the counts shown belong to another difficulty than the one opened.
    button.game_object().RequireComponent<ButtonChooseDifficulty>().Init(
        [this](Difficulty d) { OnbuttonsDifficultiesClick(d); });

    // The count belongs to the button's place in the list, not to its own difficulty field.
    const auto dif = static_cast<Difficulty>(i);
    const int completed = Progress::game().CompletedLevels(dif);
    // A difficulty missing from the table throws here instead of showing a total of 0.
    const int total = GameManager::LevelsCount.at(dif);

    Transform* label = button.transform().Find("Image/Text");
    if (label == nullptr)
      throw std::logic_error("The difficulty button '" + button.game_object().name() +
                             "' has no label Image/Text");
    label->game_object().RequireComponent<Text>().SetText(std::to_string(completed) + "/" +
                                                          std::to_string(total));
    // A menu built without the perfect count shows the completed count alone.
    if (Transform* perfect = button.transform().Find("Image/Perfect"))
      perfect->game_object().RequireComponent<Text>().SetText(
          std::to_string(Progress::records().PerfectLevels(dif)));
  }
}

void MenuController::SetupDailyLevel() {
  const LocalDateTime now = engine().platform().Now();
  const int today = now.DayOfYear();
  engine().log().Info("Today = " + std::to_string(today));

  Progress::Game& game = Progress::game();
  // The completed mark holds only for the day it was earned. On another day it is dropped before
  // the label is shown or hidden, so the countdown never appears for a level that is open again.
  if (game.DailyLevelCompleted && today != game.DailyLevelCompletedDay)
    game.DailyLevelCompleted = false;
  Show(TextTimeToNextDaily, game.DailyLevelCompleted);
  // Emptied before the early return, so that a later change of language finds no countdown from an
  // earlier visit to show.
  countdown_.clear();
  if (!game.DailyLevelCompleted) return;

  // Until the next local midnight; the seconds are cut off, not rounded.
  const int left = 24 * 3600 - (now.hour * 3600 + now.minute * 60 + now.second);
  char hhmm[16];
  // At 21:30:15 there are 86400 - 77415 = 8985 seconds left, which gives 2 hours and 1785 / 60 =
  // 29 minutes, shown as "02:29". Exactly at midnight it reads "24:00". The text is made once per
  // entry to the menu and does not tick.
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", left / 3600, left % 3600 / 60);
  countdown_ = hhmm;
  ShowCountdown();
}

void MenuController::ShowCountdown() {
  // The language listener can call this while the daily level is still open; the empty text means
  // there is nothing to count down to.
  if (countdown_.empty()) return;
  if (Text* label = TextTimeToNextDaily.get())
    label->SetText(LocalizationManager::Localized("resets in") + " " + countdown_);
}

Tween MenuController::Slide(RectTransform& panel, float x, float seconds) {
  Tween t = engine().tweens().AnchorPosX(panel, x, seconds);
  // The handle is kept for Sliding() and also returned, so that a caller can attach what should
  // happen at the end.
  slides_.push_back(t);
  return t;
}

bool MenuController::Sliding() const {
  // Ended slides stay in the list until the next step clears it, so the test is whether one is
  // active and not whether the list is empty.
  for (const Tween& t : slides_)
    if (t.IsActive()) return true;
  return false;
}

void MenuController::ShowNotice(std::string_view key) {
  if (Text* notice = TextNotice.get()) {
    // The text is translated at this moment. The language listener refreshes only the countdown,
    // so a notice already shown keeps its language.
    notice->SetText(LocalizationManager::Localized(key));
    notice->game_object().SetActive(true);
  }
}

void MenuController::OnButtonStartClick() {
  // The start button plays practice. After another difficulty or the daily level the
  // selection points elsewhere, and PRACTICE has no level of that number.
  const int practice = GameManager::LevelsCount.at(Difficulty::PRACTICE);
  // Level numbers count from 0. With 50 practice levels, 49 is kept and 50 falls back to 0.
  if (GameManager::IsDailyLevel || GameManager::CurrentLevel < 0 ||
      GameManager::CurrentLevel >= practice)
    GameManager::CurrentLevel = 0;
  LevelNavigation::LoadLevel(Difficulty::PRACTICE, GameManager::CurrentLevel);
}

void MenuController::OnButtonCurrentLevelClick() {
  LevelNavigation::LoadLastLevel();
}

void MenuController::OnButtonDailyLevelClick() {
  const std::vector<TextAsset> daily = engine().resources().LoadTexts(kDailyFolder);
  if (daily.empty()) {
    engine().log().Warning("The folder \"" + std::string(kDailyFolder) +
                           "\" holds no daily level; the daily button does nothing");
    return;
  }
  std::string names;
  for (const TextAsset& asset : daily) names += (names.empty() ? "" : "+") + asset.name;
  engine().log().Info(names);
  const int day = engine().platform().Now().DayOfYear();
  // The list is walked one level a day and starts over at its end: day 200 with 30 levels gives
  // 200 % 30 = 20. The empty folder was turned away above, so the divisor is not 0.
  const int index = day % static_cast<int>(daily.size());
  engine().log().Info("DailyLevel => " + std::to_string(day) + " " + std::to_string(index) + " " +
                      daily[static_cast<std::size_t>(index)].name);
  LevelNavigation::LoadDailyLevel(index);
}

void MenuController::SlideIn(const Ref<RectTransform>& panel, MenuStage to) {
  // The callers have checked that nothing slides any more, so no running slide is lost from the
  // list here.
  slides_.clear();
  Show(panel, true);
  if (RectTransform* menu = panelMenu.get()) {
    // The callback runs after this function has returned, so it holds its own copy of the
    // reference. The menu is hidden only at the end, or it would vanish before it had slid out.
    Ref<RectTransform> hide = panelMenu;
    Slide(*menu, kPanelLeft, timeMoveScenes).OnComplete([hide] { Show(hide, false); });
  }
  if (RectTransform* in = panel.get()) Slide(*in, kPanelFront, timeMoveScenes);
  Show(buttonBack, true);
  // The stage changes at once, while the panels still move. Handlers that must wait for the
  // movement therefore test Sliding() as well.
  stage = to;
}

void MenuController::SlideBack(const Ref<RectTransform>& panel) {
  slides_.clear();
  // SlideIn left the menu hidden at the left, so it has to be shown before it moves back.
  Show(panelMenu, true);
  if (RectTransform* menu = panelMenu.get()) Slide(*menu, kPanelFront, timeMoveScenes);
  if (RectTransform* out = panel.get()) {
    Ref<RectTransform> hide = panel;
    Slide(*out, kPanelRight, timeMoveScenes).OnComplete([hide] { Show(hide, false); });
  }
  Show(buttonBack, false);
  stage = MenuStage::Menu;
}

void MenuController::OnbuttonLevelsClick() {
  if (stage != MenuStage::Menu || Sliding()) return;
  SlideIn(panelChooseDifficulty, MenuStage::ChooseDifficulty);
}

void MenuController::OnButtonStatisticsClick() {
  if (stage != MenuStage::Menu || Sliding()) return;
  SlideIn(panelStatistics, MenuStage::Statistics);
}

void MenuController::OnbuttonsDifficultiesClick(Difficulty difficulty) {
  // Only from the difficulty choice: a press while it slides away would show the list over
  // the main menu.
  if (stage != MenuStage::ChooseDifficulty) return;
  // Set before the level panel is shown, because showing it starts the build of the list for the
  // chosen difficulty.
  GameManager::CurrentDifficulty = difficulty;
  Show(panelLevels, true);
  Show(panelChooseDifficulty, false);
  Show(buttonBack, true);
  stage = MenuStage::Levels;
}

void MenuController::OnButtonBackClick() {
  if (Sliding()) return;
  switch (stage) {
    case MenuStage::Levels:
      // The choice was only hidden, not moved, when the list opened. It is still in front and
      // needs no slide.
      Show(panelChooseDifficulty, true);
      Show(panelLevels, false);
      Show(buttonBack, true);
      stage = MenuStage::ChooseDifficulty;
      break;
    case MenuStage::ChooseDifficulty:
      SlideBack(panelChooseDifficulty);
      break;
    case MenuStage::Statistics:
      SlideBack(panelStatistics);
      break;
    case MenuStage::Menu:
      break;
  }
}

void MenuController::OnbuttonMusicClick() {
  // The setting must be flipped first, since the icons are then drawn from its new value.
  SoundController::FlipMusicSetting();
  SetAudioState();
}

void MenuController::OnPromoBntClick() {
  // Logged before the page is tried, so a press counts even when the page does not open.
  Analytics::LogEvent("Promo", "Click", "1");
  // The rate-us detour ends only for a player who did reach the page.
  if (!OpenAddress(engine(), GameLinks::kPromotedAppPage)) return;
  Progress::game().IsRateUs = true;
  Progress::SaveNow();
}

}  // namespace torva
