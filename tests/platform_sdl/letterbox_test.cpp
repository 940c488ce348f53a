// The canvas fitted into windows of every shape, and window points mapped onto the canvas.
#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace torva {
namespace {

struct FitCase {
  const char* name;
  float window_width, window_height;
  Letterbox expected;
};

void PrintTo(const FitCase& c, std::ostream* out) {
  *out << c.name;
}

class LetterboxFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFitTest, TheCanvasFillsOneDirectionAndIsCentredInTheOther) {
  const FitCase& c = GetParam();
  const Letterbox box = Letterbox::Fit(c.window_width, c.window_height, 1080, 1920);
  EXPECT_NEAR(box.x, c.expected.x, 1e-3);
  EXPECT_NEAR(box.y, c.expected.y, 1e-3);
  EXPECT_NEAR(box.width, c.expected.width, 1e-3);
  EXPECT_NEAR(box.height, c.expected.height, 1e-3);
  EXPECT_NEAR(box.scale, c.expected.scale, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFitTest,
    ::testing::Values(FitCase{"PortraitExact", 540, 960, {0, 0, 540, 960, 0.5f}},
                      FitCase{"FullSize", 1080, 1920, {0, 0, 1080, 1920, 1}},
                      // Wider than the canvas: bars left and right.
                      FitCase{"Landscape", 960, 540, {328.125f, 0, 303.75f, 540, 0.28125f}},
                      FitCase{"Square", 1000, 1000, {218.75f, 0, 562.5f, 1000, 0.5208333f}},
                      // Narrower: bars above and below.
                      FitCase{"TallNarrow", 540, 1200, {0, 120, 540, 960, 0.5f}},
                      FitCase{"NoArea", 0, 960, {0, 0, 0, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointCase {
  const char* name;
  float window_width, window_height;
  Vector2 window;
  Vector2 canvas;
};

void PrintTo(const PointCase& c, std::ostream* out) {
  *out << c.name;
}

class LetterboxPointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(LetterboxPointTest, AWindowPointLandsOnTheCanvasPointUnderIt) {
  const PointCase& c = GetParam();
  const Letterbox box = Letterbox::Fit(c.window_width, c.window_height, 1080, 1920);
  const Vector2 canvas = box.WindowToCanvas(c.window, 1920);
  EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3);
  EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3);
  // And back again.
  const Vector2 window = box.CanvasToWindow(canvas, 1920);
  EXPECT_NEAR(window.x, c.window.x, 1e-3);
  EXPECT_NEAR(window.y, c.window.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxPointTest,
    ::testing::Values(
        // The window's top-left is the canvas's top-left: y turns round.
        PointCase{"PortraitTopLeft", 540, 960, {0, 0}, {0, 1920}},
        PointCase{"PortraitBottomRight", 540, 960, {540, 960}, {1080, 0}},
        PointCase{"PortraitCentre", 540, 960, {270, 480}, {540, 960}},
        PointCase{"LandscapeCentre", 960, 540, {480, 270}, {540, 960}},
        PointCase{"LandscapeCanvasLeftEdge", 960, 540, {328.125f, 540}, {0, 0}},
        // In the bars the point is off the canvas, so it hits nothing of the game.
        PointCase{"LandscapeLeftBar", 960, 540, {100, 270}, {-811.1111f, 960}},
        PointCase{"TallTopBar", 540, 1200, {270, 60}, {540, 2040}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace torva
