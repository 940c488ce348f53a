// The level's HUD on every phone shape, from the reference 9 : 16 to the tall 9 : 21 and a wide
// tablet: each button and label lies inside the screen and clear of the board, and the 1080 x
// 1920 reference keeps its layout to the pixel.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "engine/canvas.h"
#include "engine/screen_placement.h"
#include "tests/gameplay/game_scene_fixture.h"

namespace torva::testing {
namespace {

struct Shape {
  int width;
  int height;
};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

constexpr std::array<const char*, 4> kButtons{"ButtonHint", "ButtonUndo", "ButtonRestart",
                                              "ButtonHome"};

class HudFit : public GameSceneTest {
 protected:
  // The shipped first level on a screen of this shape.
  void Show(Shape s) {
    shape = s;
    Play(Difficulty::PRACTICE, 0, false, /*shipped=*/true);
    game->platform().SetScreenSize({s.width, s.height});
    game->RunFrames(2);
  }
  // Where the frame draws an object, in the screen's pixels.
  PixelRect Drawn(const std::string& object) const {
    const DisplayItem* item = game->display_list().FindByObject(object);
    if (item == nullptr) throw std::runtime_error(object + " is not drawn");
    return PlaceOnScreen(*item, game->display_list().camera_view(),
                         {0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)})
        .rect;
  }
  bool Inside(const PixelRect& r) const {
    return r.x >= 0 && r.y >= 0 && r.Right() <= shape.width && r.Bottom() <= shape.height;
  }

  Shape shape{1080, 1920};
};

class HudShapes : public HudFit, public ::testing::WithParamInterface<Shape> {};

TEST_P(HudShapes, EveryButtonAndLabelLiesInsideTheScreenAndClearOfTheBoard) {
  Show(GetParam());
  const PixelRect board = Drawn("Board");
  EXPECT_TRUE(Inside(board)) << "the board";
  for (const char* name : kButtons) {
    const PixelRect r = Drawn(name);
    EXPECT_TRUE(Inside(r)) << name << " at " << r.x << "," << r.y << " " << r.width << "x"
                           << r.height;
    EXPECT_FALSE(r.Overlaps(board)) << name << " over the board";
    EXPECT_TRUE(Inside(Drawn(std::string(name) + "Text"))) << name << "'s caption";
  }
  for (const char* label : {"TextLevel", "TextMoves"}) {
    const PixelRect r = Drawn(label);
    EXPECT_TRUE(Inside(r)) << label;
    EXPECT_FALSE(r.Overlaps(board)) << label << " over the board";
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, HudShapes,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2280}, Shape{1080, 2340},
                                           Shape{1080, 2520}, Shape{720, 1680}, Shape{1440, 1920},
                                           Shape{1920, 1080}));

TEST_F(HudFit, TheReferenceScreenKeepsItsLayoutToThePixel) {
  Show({1080, 1920});
  // A canvas unit is a pixel: the row of buttons 260 units over the bottom, 240 apart.
  EXPECT_EQ(Drawn("ButtonHint"), (PixelRect{80, 1560, 200, 200}));
  EXPECT_EQ(Drawn("ButtonHome"), (PixelRect{800, 1560, 200, 200}));
}

TEST(CanvasFit, TheHeightRulesDownToTheReferenceShapeAndTheWidthOnNarrowerScreens) {
  EXPECT_EQ(Canvas::ScaleFor(1080, 1920), 1.0);
  EXPECT_EQ(Canvas::HeightFor(1080, 1920), 1920.0);
  EXPECT_EQ(Canvas::ScaleFor(720, 1680), 720.0 / 1080);
  EXPECT_DOUBLE_EQ(Canvas::HeightFor(720, 1680), 2520.0);
  EXPECT_EQ(Canvas::ScaleFor(1920, 1080), 1080.0 / 1920);
  EXPECT_EQ(Canvas::HeightFor(1920, 1080), 1920.0);
  EXPECT_EQ(Canvas::ScaleFor(0, 0), 1.0);
}

}  // namespace
}  // namespace torva::testing
