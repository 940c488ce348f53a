// Display items onto screen pixels: the mapping both painters draw through.
#include "engine/screen_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace torva {

// Checks how PlaceOnScreen turns a display item, the camera's view and a screen area into whole
// pixels. World and canvas items have y growing upwards while pixel rows grow downwards, so the
// expected rows are measured from the top of the area. Tables of cases cover rectangles, clips and
// text sizes; further tests check that neighbouring tiles meet without gaps and that PixelRect's
// own arithmetic holds. This printer sits outside the unnamed namespace, beside PixelRect, where
// GoogleTest finds it by argument-dependent lookup and can show readable rectangles on failure.
void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
}

namespace {

using Space = DisplayItem::Space;
using Kind = DisplayItem::Kind;

// 10 world units high over 1920 pixels: 192 pixels a unit, the origin at the screen's centre.
constexpr Rect kView{-2.8125f, -5, 5.625f, 10};
constexpr ScreenArea kFull{0, 0, 1080, 1920};
// The same shape at half the size: 96 pixels a world unit, and half a screen pixel for each canvas
// pixel.
constexpr ScreenArea kHalf{0, 0, 540, 960};

DisplayItem Item(Space space, Rect rect, Kind kind = Kind::Sprite, int font_size = 0) {
  DisplayItem i;
  i.space = space;
  i.kind = kind;
  i.rect = rect;
  i.font_size = font_size;
  return i;
}

// Works on its own copy of the item, so a plain item can be wrapped in place inside a case table.
DisplayItem Clipped(DisplayItem i, Rect clip) {
  i.clipped = true;
  i.clip = clip;
  return i;
}

struct Case {
  std::string name;
  DisplayItem item;
  Rect view;
  ScreenArea screen;
  PixelRect rect;
  bool visible = true;
};

class PlacementTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlacementTest, EachEdgeRoundsHalfUpOnItsOwn) {
  const Case& c = GetParam();
  const ScreenPlacement p = PlaceOnScreen(c.item, c.view, c.screen);
  EXPECT_EQ(p.visible, c.visible);
  // For a hidden item the rectangle is left unchecked, which is why those cases give an empty one.
  if (c.visible) {
    EXPECT_EQ(p.rect, c.rect);
  }
}

// For the unit at the origin, the left edge is (0 + 2.8125) * 192 = 540 and the top edge (5 - 0) *
// 192 = 960. Canvas rows count from the bottom: a box from y 100 to 300 starts at row 1920 - 300 =
// 1620. An empty view hides world items but not canvas items, which don't need the camera. In
// EmptyClip the sides 5 and 5.2 both round to 5, which leaves no pixel column and hides the item.
INSTANTIATE_TEST_SUITE_P(
    Items, PlacementTest,
    ::testing::Values(
        Case{"WorldUnitAtTheOrigin",
             Item(Space::World, {0, -1, 1, 1}),
             kView,
             kFull,
             {540, 960, 192, 192}},
        Case{"WorldOnAHalfScreen",
             Item(Space::World, {0, -1, 1, 1}),
             kView,
             kHalf,
             {270, 480, 96, 96}},
        // Left edge -10.5 pixels: half up is -10 off screen as on it, not -11.
        Case{"WorldLeftOfTheScreen",
             Item(Space::World, {-2.8125f - 10.5f / 192, 0, 1, 1}),
             kView,
             kFull,
             {-10, 768, 192, 192}},
        Case{"CanvasFromItsBottomLeft",
             Item(Space::Canvas, {100, 100, 200, 200}),
             kView,
             kFull,
             {100, 1620, 200, 200}},
        // Edges at 50.5, 151, 809 and 909.5: the size follows the rounded edges.
        Case{"CanvasOnAHalfScreen",
             Item(Space::Canvas, {101, 101, 201, 201}),
             kView,
             kHalf,
             {51, 809, 100, 101}},
        Case{"CanvasInALetterbox",
             Item(Space::Canvas, {0, 0, 1080, 1920}),
             kView,
             ScreenArea{100.5f, 20, 540, 960},
             {101, 20, 540, 960}},
        Case{"WorldInALetterbox",
             Item(Space::World, {0, -1, 1, 1}),
             kView,
             ScreenArea{0, 240.25f, 540, 960},
             {270, 720, 96, 96}},
        Case{"WorldWithoutACamera", Item(Space::World, {0, 0, 1, 1}), Rect{}, kFull, {}, false},
        Case{"CanvasWithoutACamera",
             Item(Space::Canvas, {0, 0, 10, 10}),
             Rect{},
             kFull,
             {0, 1910, 10, 10}},
        Case{"ScreenWithoutArea",
             Item(Space::Canvas, {0, 0, 10, 10}),
             kView,
             ScreenArea{0, 0, 0, 1920},
             {},
             false},
        Case{"EmptyClip",
             Clipped(Item(Space::Canvas, {0, 0, 10, 10}), {5, 5, 0.2f, 100}),
             kView,
             kFull,
             {},
             false}),
    [](const auto& info) { return info.param.name; });

struct ClipCase {
  std::string name;
  Rect clip;
  ScreenArea screen;
  PixelRect pixels;
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, AViewportClipsInCanvasPixels) {
  const ClipCase& c = GetParam();
  // The item is in world space but its clip is still read in canvas pixels: a clip from y 100 to
  // 500 starts at row 1920 - 500 = 1420.
  const ScreenPlacement p =
      PlaceOnScreen(Clipped(Item(Space::World, {0, 0, 1, 1}), c.clip), kView, c.screen);
  // Visible doesn't mean that item and clip overlap: in the FullScreen case the item starts at x =
  // 540 and the clip ends at 500.
  ASSERT_TRUE(p.visible);
  EXPECT_TRUE(p.clipped);
  EXPECT_EQ(p.clip, c.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ClipTest,
    ::testing::Values(ClipCase{"FullScreen", {100, 100, 400, 400}, kFull, {100, 1420, 400, 400}},
                      // Edges at 50.5, 250.5, 710 and 910: half up, the size kept.
                      ClipCase{"HalfScreen", {101, 100, 400, 400}, kHalf, {51, 710, 200, 200}},
                      ClipCase{"Letterbox",
                               {0, 0, 1080, 1920},
                               ScreenArea{0, 30.5f, 540, 960},
                               {0, 31, 540, 960}}),
    [](const auto& info) { return info.param.name; });

struct TextCase {
  std::string name;
  int font_size;
  float width;
  ScreenArea screen;
  int pixels;
  int wrap;
};

class TextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTest, FontSizeScalesWithTheScreenAndWrapsAtTheBoxWidth) {
  const TextCase& c = GetParam();
  const ScreenPlacement p = PlaceOnScreen(
      Item(Space::Canvas, {0, 0, c.width, 100}, Kind::Text, c.font_size), kView, c.screen);
  EXPECT_EQ(p.font_size, c.pixels);
  EXPECT_EQ(p.wrap_width, c.wrap);
}

// Both numbers scale with the screen and round half up: on the half screen 72 becomes 36, and a
// width of 301 becomes 150.5 and then 151. The font size is kept within 1 to 512, while a wrap
// width of 0 stays 0 and means that lines are not wrapped.
INSTANTIATE_TEST_SUITE_P(Texts, TextTest,
                         ::testing::Values(TextCase{"AsDesigned", 64, 300, kFull, 64, 300},
                                           TextCase{"HalfScreen", 72, 301, kHalf, 36, 151},
                                           TextCase{"HalfAPixelRoundsUp", 1, 10, kHalf, 1, 5},
                                           TextCase{"NoSizeIsOnePixel", 0, 10, kFull, 1, 10},
                                           TextCase{"HugeIsCapped", 5000, 10, kFull, 512, 10},
                                           TextCase{"NoWidthKeepsItsLines", 48, 0, kFull, 48, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(ScreenPlacement, NeighboursShareTheirEdgeAtAnyScale) {
  for (const float height : {960.0f, 1000.0f, 1337.0f, 1920.0f, 2561.0f}) {
    // The width follows the height at 9 to 16, the shape of the 1080 x 1920 canvas, so both
    // directions scale alike.
    const ScreenArea screen{0, 0, height * 9 / 16, height};
    for (int i = 0; i < 30; ++i) {
      const float x = 33.3f * static_cast<float>(i), y = 17.7f * static_cast<float>(i);
      const PixelRect a =
          PlaceOnScreen(Item(Space::Canvas, {x, y, 33.3f, 17.7f}), kView, screen).rect;
      const PixelRect right =
          PlaceOnScreen(Item(Space::Canvas, {x + 33.3f, y, 33.3f, 17.7f}), kView, screen).rect;
      const PixelRect above =
          PlaceOnScreen(Item(Space::Canvas, {x, y + 17.7f, 33.3f, 17.7f}), kView, screen).rect;
      // This holds because edges are rounded, not sizes. At height 960 the scale is 0.5, and tile
      // 1 runs from 16.65 to 33.3, that is from 17 to 33. A width rounded by itself would be 17
      // and reach one pixel into the next tile.
      EXPECT_EQ(a.Right(), right.x) << "height " << height << ", tile " << i;
      EXPECT_EQ(above.Bottom(), a.y) << "height " << height << ", tile " << i;
      EXPECT_FALSE(a.Overlaps(right));
    }
  }
}

TEST(PixelRect, CentringAndIntersection) {
  const PixelRect box{10, 20, 10, 10};
  EXPECT_EQ(box.Centred(4, 4), (PixelRect{13, 23, 4, 4}));
  // The spare 7 pixels split into 3.5, which rounds down to an offset of 3.
  EXPECT_EQ(box.Centred(3, 3), (PixelRect{13, 23, 3, 3}));
  // Here the spare room is -3, and half of it rounds down to -2, giving x = 8. Plain integer
  // division would cut towards zero and give 9.
  EXPECT_EQ(box.Centred(13, 2), (PixelRect{8, 24, 13, 2})) << "wider than its box";
  EXPECT_EQ(PixelRect::Intersection(box, {15, 0, 100, 25}), (PixelRect{15, 20, 5, 5}));
  EXPECT_TRUE(PixelRect::Intersection(box, {40, 40, 5, 5}).Empty());
  // The box covers columns 10 to 19 and rows 20 to 29; its right and bottom edges at 20 and 30 are
  // already outside, so the next check shares exactly one pixel.
  EXPECT_FALSE(box.Overlaps({20, 20, 5, 5})) << "a shared edge";
  EXPECT_TRUE(box.Overlaps({19, 29, 5, 5}));
}

}  // namespace
}  // namespace torva
