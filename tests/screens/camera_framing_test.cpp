// The level's camera keeps the board, its exit and the cell beyond the exit (where the player's
// car stands once out, and where the first practice level's ghost shows) on the screen, whatever
// the window's shape, also when the window changes shape during play.
#include "screens/camera_framing.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/display_list.h"
#include "engine/headless/headless_game.h"
#include "levels/game_manager.h"
#include "scenes/game_level_scene.h"
#include "scenes/game_scenes.h"

namespace torva::testing {
namespace {

// One window for one run of the test. In six of the seven shapes both sizes are equal; only
// NarrowedDuringPlay makes the camera frame the level again while it runs.
struct Shape {
  const char* name;
  ScreenSize at_start;
  ScreenSize later;  // the window after a second of play
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Shape.
void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

class CameraFramingTest : public ::testing::TestWithParam<Shape> {
 protected:
  // The chosen difficulty and level are static and outlive the game, so they are put back for the
  // next test, also when an assertion ended this one early.
  ~CameraFramingTest() override { GameManager::ResetSelection(); }
};

// Touching edges count as inside, and there is no tolerance for rounding.
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.Left() >= outer.Left() && inner.Right() <= outer.Right() &&
         inner.Bottom() >= outer.Bottom() && inner.Top() <= outer.Top();
}

std::string Describe(const Rect& r) {
  return "[" + std::to_string(r.Left()) + ", " + std::to_string(r.Right()) + "] x [" +
         std::to_string(r.Bottom()) + ", " + std::to_string(r.Top()) + "]";
}

TEST_P(CameraFramingTest, TheBoardItsExitAndTheCellBeyondStayInTheView) {
  GameManager::CurrentDifficulty = Difficulty::PRACTICE;
  GameManager::CurrentLevel = 0;  // the ghost stands one cell past the exit
  HeadlessGame::Options options;
  options.resources_root = TORVA_RESOURCES_DIR;
  HeadlessGame game(options);
  // Set before the boot, so that the scene starts in this window; the later size arrives only
  // after the 60 frames.
  game.platform().SetScreenSize(GetParam().at_start);
  RegisterGameScenes(game.engine().scenes());
  game.Boot(GameLevelLayout::kSceneName);
  game.RunFrames(60);
  game.platform().SetScreenSize(GetParam().later);
  game.RunFrames(2);

  const DisplayList& list = game.display_list();
  const Rect view = list.camera_view();
  // The aspect is that of the later window. For NarrowedDuringPlay it is 900 / 2100, about 0.43,
  // against 1080 / 1920, about 0.56, at the start, so a view that kept its first shape fails here.
  const float aspect =
      static_cast<float>(GetParam().later.width) / static_cast<float>(GetParam().later.height);
  EXPECT_NEAR(view.width / view.height, aspect, 1e-4f) << "the view is not the screen's shape";
  // The layout's size is half the height of the view, hence the division. The camera may step back
  // to fit a narrow window, but not come closer than this.
  EXPECT_GE(view.height / 2, GameLevelLayout::kCameraSize - 1e-4f)
      << "the view is closer than the layout's size";
  for (const char* object : {"Exit", "Board", "HintGhost", "PrevLevelButton", "NextLevelButton"}) {
    SCOPED_TRACE(object);
    const DisplayItem* item = list.FindByObject(object);
    ASSERT_NE(item, nullptr) << "nothing drawn";
    EXPECT_TRUE(Inside(item->rect, view))
        << Describe(item->rect) << " outside the view " << Describe(view);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraFramingTest,
                         ::testing::Values(Shape{"Phone9by16", {540, 960}, {540, 960}},
                                           Shape{"TallPhone9by19", {1080, 2280}, {1080, 2280}},
                                           Shape{"TallerPhone9by21", {1080, 2520}, {1080, 2520}},
                                           Shape{"Tablet3by4", {1536, 2048}, {1536, 2048}},
                                           Shape{"Square", {1000, 1000}, {1000, 1000}},
                                           Shape{"Landscape", {1920, 1080}, {1920, 1080}},
                                           Shape{"NarrowedDuringPlay", {1080, 1920}, {900, 2100}}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           // This becomes part of the test's name, so each shape needs a name of
                           // its own without spaces or punctuation.
                           return std::string(info.param.name);
                         });

TEST(CameraFramingSize, ARectangleOrScreenThatIsNotPositiveIsRefused) {
  const Rect board = Rect::FromEdges(-2, -2, 3, 2);
  // The first pair joins an empty rectangle to a good aspect; the others join a good rectangle to
  // an aspect of zero, below zero and infinity (1.0f / 0.0f in IEEE floats). Each refusal so has a
  // single cause.
  for (const auto& [framed, aspect] : {std::pair{Rect{}, 0.5f}, std::pair{board, 0.0f},
                                       std::pair{board, -1.0f}, std::pair{board, 1.0f / 0.0f}})
    EXPECT_THROW(CameraFraming::SizeFor(framed, 5, aspect), std::invalid_argument);
}

}  // namespace
}  // namespace torva::testing
