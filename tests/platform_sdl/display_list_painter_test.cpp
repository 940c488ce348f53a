// What stays put is kept and copied, what moves is drawn: the picture is the same either way,
// with no trail where something was and the drawing order kept where things overlap.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sprite_renderer.h"
#include "scenes/scene_widgets.h"
#include "tests/platform_sdl/sdl_fixture.h"

namespace torva::testing {
namespace {

using Pixel = PngImage::Pixel;

// 192 pixels a world unit, the origin at the screen's centre (540, 960 from the top); sprites
// hang from their top-left corner. Placeholders fill their rectangle with their colour.
void BuildDrift(Engine& e) {
  GameObject& camera = e.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>().SetOrthographicSize(5);
  const auto block = [&](const char* name, Vector3 at, int width, int order, Color colour) {
    WorldSprite(e, name, Sprite{"NoSuchSprite", width, 100}, at, order)
        .RequireComponent<SpriteRenderer>()
        .SetColor(colour);
  };
  block("Floor", {-2.5f, -1, 0}, 500, -1, {0, 0, 1, 1});   // x 60..1020, y 1152..1344
  block("Sleeper", {0, 1, 0}, 100, 0, {0, 1, 0, 1});       // x 540..732, y 768..960
  block("Mover", {1, 0, 0}, 100, 0, {1, 0, 0, 1});         // x 732..924, y 960..1152
  block("Glass", {-2.5f, 0, 0}, 500, 1, {1, 1, 1, 0.5f});  // x 60..1020, y 960..1152
}

bool Near(Pixel p, std::array<int, 3> rgb) {
  for (std::size_t i = 0; i < 3; ++i)
    if (std::abs(static_cast<int>(p[i]) - rgb[i]) > 3) return false;
  return true;
}

TEST_F(SdlGameTest, WhatSettlesIsKeptAndWhatMovesLeavesNoTrail) {
  Start();
  game->engine().scenes().Register("Drift", BuildDrift);
  game->Boot("Drift");
  Engine& e = game->engine();
  const auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      GameObject& mover = *e.Find("Mover");
      mover.transform().SetPosition(mover.transform().position() + Vector3{0.05f, 0, 0});
      game->RunFrames(1);
    }
  };
  // The floor, the sleeper and the glass settle while the mover drifts; then the sleeper
  // moves onto the floor and under the glass, and settles there.
  step(6);
  e.Find("Sleeper")->transform().SetPosition({-1, 0.5f, 0});  // x 348..540, y 864..1056
  step(6);
  game->SaveScreenshot(Shot("drift"));
  const PngImage image = PngImage::Read(Shot("drift"));

  EXPECT_TRUE(Near(image.At(636, 800), {0, 0, 0})) << "where the sleeper was";
  EXPECT_TRUE(Near(image.At(444, 900), {0, 255, 0})) << "the sleeper";
  EXPECT_TRUE(Near(image.At(444, 1000), {128, 255, 128})) << "the sleeper under the glass";
  EXPECT_TRUE(Near(image.At(800, 1000), {128, 128, 128})) << "the glass over nothing";
  EXPECT_TRUE(Near(image.At(800, 1250), {0, 0, 255})) << "the floor";
  // The mover went 12 x 0.05 units, 115 pixels, to x 847..1039, under the glass all along.
  EXPECT_TRUE(Near(image.At(760, 1100), {128, 128, 128})) << "where the mover was";
  EXPECT_TRUE(Near(image.At(900, 1100), {255, 128, 128})) << "the mover under the glass";
  EXPECT_TRUE(Near(image.At(1030, 1100), {255, 0, 0})) << "the mover past the glass";
}

}  // namespace
}  // namespace torva::testing
