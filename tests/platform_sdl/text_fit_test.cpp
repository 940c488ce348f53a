// Every label of every screen fits its box in every language, measured with the game's own font
// as the painter draws it: no line runs past the box's sides, no word is broken between lines, no
// text wraps onto more lines than the box is high, and the level's titles stay within the board's
// width. A button's caption box is inset from the button, so a caption that fits keeps a margin.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/engine.h"
#include "engine/headless/headless_game.h"
#include "engine/screen_placement.h"
#include "gameplay/block_movement.h"
#include "levels/game_manager.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/text_measure.h"
#include "scenes/game_scenes.h"

namespace torva::testing {
namespace {

constexpr ScreenArea kScreen{0, 0, 1080, 1920};

struct Screen {
  const char* name;
  const char* scene;
  std::vector<const char*> presses;  // buttons tapped in turn, each followed by a second of play
  Difficulty difficulty = Difficulty::PRACTICE;
  int level = 0;  // the catalogue's index
  bool daily = false;
  bool solve = false;  // flick the level's one car out and wait for the panel
};

void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.name;
}

const TextMeasure& Font() {
  static const TextMeasure measure(FindFontFile({}));
  return measure;
}

class TextFitTest : public ::testing::TestWithParam<Screen> {
 protected:
  ~TextFitTest() override { GameManager::ResetSelection(); }

  std::unique_ptr<HeadlessGame> Show(const std::string& language, LocalDateTime now) const {
    const Screen& s = GetParam();
    GameManager::CurrentDifficulty = s.difficulty;
    GameManager::CurrentLevel = s.level;
    GameManager::IsDailyLevel = s.daily;
    HeadlessGame::Options options;
    options.resources_root = TORVA_RESOURCES_DIR;
    auto game = std::make_unique<HeadlessGame>(options);
    game->platform().SetSystemLanguage(language);
    game->platform().SetNow(now);
    RegisterGameScenes(game->engine().scenes());
    game->Boot(s.scene);
    game->RunFrames(60);
    for (const char* press : s.presses) {
      game->PressButton(press);
      game->RunFrames(60);
    }
    if (s.solve) {
      const std::vector<BlockMovement*> cars = game->engine().FindComponents<BlockMovement>(false);
      if (cars.size() != 1) throw std::runtime_error("the level to solve has more than one car");
      // Pressed in its first cell (a block's position is its top-left corner), pulled to the exit.
      const Vector3 corner = cars[0]->transform().position();
      const Vector2 from = game->ScreenPointOfWorld({corner.x + 0.38f, corner.y - 0.38f, 0});
      game->Press(from);
      game->DragTo({from.x + 700, from.y}, 10);
      game->RunFrames(90);
      game->Release();
      game->RunSeconds(5);
    }
    return game;
  }
};

// The first word wider than the box: the painter would break it between two of its letters,
// which keeps the text inside the box but not readable.
std::string WordBrokenInTwo(const std::string& text, const ScreenPlacement& at) {
  std::istringstream words(text);
  std::string word;
  while (words >> word)
    if (Font().Measure(word, at.font_size, 0).width > at.rect.width) return word;
  return {};
}

// One line per text that does not fit.
std::string Misfits(const DisplayList& list) {
  std::ostringstream out;
  std::optional<PixelRect> board;
  for (const DisplayItem& item : list.items())
    if (item.object == "Board") board = PlaceOnScreen(item, list.camera_view(), kScreen).rect;
  for (const DisplayItem& item : list.items()) {
    if (item.kind != DisplayItem::Kind::Text || item.name.empty() || item.alpha <= 0) continue;
    const ScreenPlacement at = PlaceOnScreen(item, list.camera_view(), kScreen);
    if (!at.visible) continue;
    const TextMeasure::Size size = Font().Measure(item.name, at.font_size, at.wrap_width);
    const bool title = item.object == "TextLevel" || item.object == "TextLevelCompleted";
    if (size.width > at.rect.width || size.height > at.rect.height)
      out << item.object << " \"" << item.name << "\": " << size.width << " x " << size.height
          << " in " << size.lines << " lines, box " << at.rect.width << " x " << at.rect.height
          << "\n";
    else if (const std::string word = WordBrokenInTwo(item.name, at); !word.empty())
      out << item.object << " \"" << item.name << "\": the word \"" << word << "\" is "
          << Font().Measure(word, at.font_size, 0).width << " wide, box " << at.rect.width << "\n";
    else if (title && board && size.width > board->width)
      out << item.object << " \"" << item.name << "\": " << size.width << " wide, the board "
          << board->width << "\n";
  }
  return out.str();
}

TEST_P(TextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
  for (const char* language : {"English", "Ukrainian", "Russian"}) {
    // The daily title carries the date: every month, on a day of two digits.
    const int months = GetParam().daily ? 12 : 1;
    for (int month = 1; month <= months; ++month) {
      SCOPED_TRACE(std::string(language) + ", month " + std::to_string(month));
      const auto game = Show(language, {2024, month, 28, 12, 0, 0});
      std::size_t texts = 0;
      for (const DisplayItem& item : game->display_list().items())
        texts += item.kind == DisplayItem::Kind::Text && !item.name.empty() ? 1 : 0;
      ASSERT_GT(texts, 0u) << "the screen drew no text";
      if (GetParam().solve)
        ASSERT_NE(game->display_list().FindByObject("TextLevelCompleted"), nullptr)
            << "the level-complete panel is not shown";
      EXPECT_EQ(Misfits(game->display_list()), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TextFitTest,
    ::testing::Values(Screen{"MainMenu", "Menu", {}},
                      Screen{"DifficultyChoice", "Menu", {"ButtonLevels"}},
                      Screen{"LevelList", "Menu", {"ButtonLevels", "ButtonALIEN"}},
                      Screen{"FirstPractice", "GameLevel", {}},
                      Screen{"LastNormal", "GameLevel", {}, Difficulty::NORMAL, 569},
                      Screen{"LastAlien", "GameLevel", {}, Difficulty::ALIEN, 1699},
                      Screen{"Daily", "GameLevel", {}, Difficulty::PRACTICE, 0, true},
                      Screen{
                          "LevelComplete", "GameLevel", {}, Difficulty::PRACTICE, 0, false, true},
                      Screen{"RateUs", "RateUs", {}}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torva::testing
