// The screens' backdrop as the painter draws it: white text keeps 4.5 : 1 on its lightest pixel
// under every tint a scene gives it, each difficulty's level has a colour of its own, and the art
// covers the screen in its own shape on every window shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/display_list.h"
#include "engine/headless/headless_game.h"
#include "engine/screen_placement.h"
#include "levels/game_manager.h"
#include "platform/sdl/png_image.h"
#include "scenes/game_scenes.h"

namespace torva::testing {
namespace {

// Boots real scenes without a window, takes the backdrop's item from the display list and checks
// its tint and its place. The contrast test reads the art's lightest pixel from the PNG,
// multiplies it by the item's colour and passes the result through Linear and Luminance. The level
// to show is chosen through static GameManager fields, so they are set before the boot and reset
// when the fixture goes. Each call of Backdrop replaces the game, so what a test reads from it
// belongs to the latest call.
double Linear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Takes sRGB channels in 0..1. The weights add up to 1, so white gives 1 and black gives 0.
double Luminance(double r, double g, double b) {
  return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

// The backdrop's lightest opaque pixel, each channel in 0..1.
std::array<double, 3> LightestPixel() {
  const PngImage art = PngImage::Read(std::string(TORVA_RESOURCES_DIR) + "/Sprites/Backdrop.png");
  std::array<double, 3> best{0, 0, 0};
  for (int y = 0; y < art.height; ++y)
    for (int x = 0; x < art.width; ++x) {
      const PngImage::Pixel p = art.At(x, y);
      const std::array<double, 3> c{p[0] / 255.0, p[1] / 255.0, p[2] / 255.0};
      // Luminance decides, not the sum of the channels: pure green (0.7152) is lighter than
      // magenta (0.2126 + 0.0722 = 0.2848). A pixel with any transparency is passed over.
      if (p[3] == 255 && Luminance(c[0], c[1], c[2]) > Luminance(best[0], best[1], best[2]))
        best = c;
    }
  return best;
}

struct Shown {
  const char* name;
  const char* scene;
  Difficulty difficulty = Difficulty::PRACTICE;
  bool daily = false;
  int width = 1080;
  int height = 1920;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << s.name << " " << s.width << "x" << s.height;
}

class BackdropTest : public ::testing::Test {
 protected:
  ~BackdropTest() override { GameManager::ResetSelection(); }

  // The backdrop's item once the scene has settled.
  DisplayItem Backdrop(const Shown& s) {
    GameManager::CurrentDifficulty = s.difficulty;
    GameManager::CurrentLevel = 0;
    GameManager::IsDailyLevel = s.daily;
    HeadlessGame::Options options;
    options.resources_root = TORVA_RESOURCES_DIR;
    // The new game is constructed before the assignment destroys the previous one.
    game = std::make_unique<HeadlessGame>(options);
    game->platform().SetScreenSize({s.width, s.height});
    RegisterGameScenes(game->engine().scenes());
    game->Boot(s.scene);
    // The start-up scene lives one frame: its backdrop is the one drawn at boot.
    if (std::string(s.scene) != "Startup") game->RunFrames(60);
    const DisplayItem* item = game->display_list().FindByObject("Backdrop");
    // This throws because the ASSERT macros can only be used in functions that return void.
    if (item == nullptr) throw std::runtime_error(std::string(s.name) + " draws no backdrop");
    // Returned as a copy, which stays valid when the next call replaces the game.
    return *item;
  }

  std::unique_ptr<HeadlessGame> game;
};

std::vector<Shown> Levels() {
  std::vector<Shown> out;
  // Relies on the Difficulty values running from 0 without gaps.
  for (int i = 0; i < kDifficultyCount; ++i) {
    const auto dif = static_cast<Difficulty>(i);
    out.push_back({"level", "GameLevel", dif});
  }
  // Shares PRACTICE with one of the entries above; only the flag tells them apart, so a label has
  // to look at daily first.
  out.push_back({"daily level", "GameLevel", Difficulty::PRACTICE, true});
  return out;
}

TEST_F(BackdropTest, WhiteTextReadsOnItsLightestPixelUnderEveryTint) {
  const std::array<double, 3> light = LightestPixel();
  std::vector<Shown> screens{{"start-up", "Startup"}, {"menu", "Menu"}, {"rate us", "RateUs"}};
  for (const Shown& s : Levels()) screens.push_back(s);
  for (const Shown& s : screens) {
    const DisplayItem item = Backdrop(s);
    ASSERT_EQ(item.name, "Backdrop") << s.name;
    ASSERT_EQ(item.alpha, 1) << s.name << ": the black under a see-through backdrop would show";
    const double l =
        Luminance(light[0] * item.color.r, light[1] * item.color.g, light[2] * item.color.b);
    // White has luminance 1, hence 1.05 on top. The bound allows l up to 1.05 / 4.5 - 0.05, about
    // 0.183: a grey of 118 out of 255 still passes and 119 does not.
    EXPECT_GE(1.05 / (l + 0.05), 4.5)
        << s.name << " " << DifficultyName(s.difficulty) << (s.daily ? " daily" : "");
  }
}

TEST_F(BackdropTest, EveryDifficultyAndTheDailyLevelHaveTheirOwnColour) {
  struct Seen {
    std::string what;
    Color colour;
  };
  std::vector<Seen> seen;
  for (const Shown& s : Levels())
    seen.push_back(
        {s.daily ? std::string("daily") : DifficultyName(s.difficulty), Backdrop(s).color});
  const Color menu = Backdrop({"menu", "Menu"}).color;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_NE(seen[i].colour, menu) << seen[i].what << " looks like the menu";
    // Starting at i + 1 compares each pair once and no colour with itself.
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      const Color a = seen[i].colour, b = seen[j].colour;
      // Far enough apart to tell at a glance, not a shade off.
      const double apart = std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
      // The distance is taken over all three channels: a difference of 0.06 in each gives 0.104
      // and passes, 0.05 in each gives 0.087 and fails.
      EXPECT_GT(apart, 0.1) << seen[i].what << " and " << seen[j].what << " share a colour";
    }
  }
}

TEST_F(BackdropTest, CoversTheScreenInItsOwnShapeOnEveryWindowShape) {
  constexpr std::array<std::array<int, 2>, 6> kShapes{
      {{1080, 1920}, {1080, 2400}, {1080, 2520}, {1200, 1920}, {1920, 1080}, {720, 1280}}};
  for (const auto& [w, h] : kShapes)
    for (const char* scene : {"Menu", "GameLevel", "RateUs"}) {
      const DisplayItem item = Backdrop({scene, scene, Difficulty::PRACTICE, false, w, h});
      // The camera view has to be read after Backdrop, which has just replaced the game with one
      // of this window size.
      const ScreenPlacement at =
          PlaceOnScreen(item, game->display_list().camera_view(),
                        {0, 0, static_cast<float>(w), static_cast<float>(h)});
      const PixelRect r = at.rect;
      EXPECT_TRUE(r.x <= 0 && r.y <= 0 && r.Right() >= w && r.Bottom() >= h)
          << scene << " " << w << "x" << h << ": the backdrop lies at " << r.x << "," << r.y << " "
          << r.width << "x" << r.height;
      // The shape is 0.5625 wide to 1 high. In the 1920 x 1080 window a backdrop 1920 wide must
      // therefore be about 3413 high and run well past the top or bottom.
      EXPECT_NEAR(static_cast<double>(r.width) / r.height, 540.0 / 960.0, 0.01)
          << scene << " " << w << "x" << h << ": the backdrop is stretched";
    }
}

}  // namespace
}  // namespace torva::testing
