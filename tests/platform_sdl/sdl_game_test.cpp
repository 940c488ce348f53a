// The SDL backend draws what the display list says: world sprites through the camera, canvas
// items from the canvas's bottom-left, text, clips and the game's own scenes, and it refuses to
// start without what it needs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio_device.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scroll_view.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_widgets.h"
#include "tests/platform_sdl/sdl_fixture.h"
#include "tests/support/temp_folder.h"

namespace torva::testing {
namespace {

using Pixel = PngImage::Pixel;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// A camera of 10 world units' height over a 1080 x 1920 screen: 192 pixels a unit, the origin at
// the screen's centre (540, 960 from the top). A red placeholder block of 1 x 1 units with its
// top-left corner at the origin; on a canvas a green patch 200 units square 100 units in from
// the bottom-left, a half-transparent blue one, and a white label.
void BuildProbeScene(Engine& e) {
  GameObject& camera = e.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>().SetOrthographicSize(5);
  GameObject& block = WorldSprite(e, "Block", Sprite{"NoSuchSprite", 100, 100}, {0, 0, 0}, 0);
  block.RequireComponent<SpriteRenderer>().SetColor(kRed);

  GameObject& canvas = e.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  Widget(e, canvas, "Patch", {0, 0}, {100, 100}, {200, 200}, {0, 0})
      .AddComponent<Image>()
      .SetColor(kGreen);
  Widget(e, canvas, "Glass", {1, 0}, {-300, 100}, {200, 200}, {0, 0})
      .AddComponent<Image>()
      .SetColor(kBlue.WithAlpha(0.5f));
  Label(e, canvas, "Title", {0.5f, 1}, {0, -200}, {900, 200}, "TORVA", 120)
      .SetColor(Color::White());
}

bool Near(Pixel p, std::array<int, 3> rgb, int tolerance = 3) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(static_cast<int>(p[static_cast<std::size_t>(i)]) -
                 rgb[static_cast<std::size_t>(i)]) > tolerance)
      return false;
  return true;
}

// Pixels in a rectangle (x, y from the top-left) that are not black.
int Lit(const PngImage& image, int left, int top, int right, int bottom) {
  int lit = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const Pixel p = image.At(x, y);
      if (p[0] + p[1] + p[2] > 60) ++lit;
    }
  return lit;
}

void ExpectAScreenOfTheGame(const PngImage& image) {
  EXPECT_EQ(image.width, 1080);
  EXPECT_EQ(image.height, 1920);
  EXPECT_GT(image.DistinctColours(), 8u) << "not blank and not one colour";
}

class SdlDrawTest : public SdlGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SdlDrawTest, WorldAndCanvasItemsLandWhereTheDisplayListPutsThem) {
  Start(/*offscreen=*/GetParam());
  game->engine().scenes().Register("Probe", BuildProbeScene);
  game->Boot("Probe");
  game->RunFrames(2);
  const std::string name = GetParam() ? "probe-offscreen" : "probe-window";
  game->SaveScreenshot(Shot(name));
  const PngImage image = PngImage::Read(Shot(name));
  ASSERT_EQ(image.width, 1080);
  ASSERT_EQ(image.height, 1920);

  // The block: x 540..732, y 960..1152 from the top.
  EXPECT_TRUE(Near(image.At(636, 1056), {255, 0, 0}));
  EXPECT_TRUE(Near(image.At(530, 1056), {0, 0, 0})) << "left of the block";
  EXPECT_TRUE(Near(image.At(636, 950), {0, 0, 0})) << "above the block";
  // The green patch: x 100..300, y 1620..1820 from the top.
  EXPECT_TRUE(Near(image.At(200, 1720), {0, 255, 0}));
  EXPECT_TRUE(Near(image.At(200, 1830), {0, 0, 0})) << "below the patch";
  // Half-transparent blue over black.
  EXPECT_TRUE(Near(image.At(880, 1720), {0, 0, 128}, 4));
  // The label: white glyphs inside its box (x 90..990, y 100..300), nothing around it.
  EXPECT_GT(Lit(image, 90, 100, 990, 300), 2000);
  EXPECT_EQ(Lit(image, 0, 0, 1080, 90), 0);
}

INSTANTIATE_TEST_SUITE_P(Canvases, SdlDrawTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OffScreen" : "Window"; });

// A scroll view's content is drawn only inside its viewport.
void BuildClippedScene(Engine& e) {
  GameObject& canvas = e.CreateObject("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  GameObject& viewport = Widget(e, canvas, "Viewport", {0, 0}, {100, 100}, {400, 400}, {0, 0});
  auto& scroll = viewport.AddComponent<ScrollView>();
  GameObject& content = Widget(e, viewport, "Content", {0, 0}, {0, -200}, {400, 1200}, {0, 0});
  content.AddComponent<Image>().SetColor(kGreen);
  scroll.SetViewport(MakeRef(viewport.RequireComponent<RectTransform>()));
  scroll.SetContent(MakeRef(content.RequireComponent<RectTransform>()));
}

TEST_F(SdlGameTest, ContentOfAScrollViewIsCutAtItsViewport) {
  Start();
  game->engine().scenes().Register("Clipped", BuildClippedScene);
  game->Boot("Clipped");
  game->RunFrames(1);
  game->SaveScreenshot(Shot("clipped"));
  const PngImage image = PngImage::Read(Shot("clipped"));
  // The viewport spans x 100..500 and y 1420..1820 from the top; the content runs far above it.
  EXPECT_TRUE(Near(image.At(300, 1600), {0, 255, 0}));
  EXPECT_TRUE(Near(image.At(300, 1400), {0, 0, 0})) << "content above the viewport is cut";
  EXPECT_TRUE(Near(image.At(300, 1830), {0, 0, 0})) << "content below the viewport is cut";
}

// A label as wide as its text's longest word wraps there; one with no width keeps one line.
TEST_F(SdlGameTest, TextWrapsAtItsRectangleAndALabelWithoutWidthKeepsOneLine) {
  Start();
  game->engine().scenes().Register("Labels", [](Engine& e) {
    GameObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    // Centred at y 480 and 1440 from the top.
    Label(e, canvas, "Narrow", {0.5f, 0.75f}, {0, 0}, {300, 400}, "ONE TWO THREE", 60);
    Label(e, canvas, "NoWidth", {0.5f, 0.25f}, {0, 0}, {0, 400}, "ONE TWO THREE", 60);
  });
  game->Boot("Labels");
  game->RunFrames(1);
  game->SaveScreenshot(Shot("labels"));
  const PngImage image = PngImage::Read(Shot("labels"));
  // Three lines of about 70 pixels around the narrow label's centre, inside its width.
  EXPECT_GT(Lit(image, 390, 380, 690, 440), 100) << "first line";
  EXPECT_GT(Lit(image, 390, 520, 690, 580), 100) << "third line";
  EXPECT_EQ(Lit(image, 0, 380, 385, 580), 0) << "nothing left of the label";
  // One line around the other's centre, wider than its (empty) rectangle.
  EXPECT_GT(Lit(image, 0, 1410, 1080, 1470), 1000);
  EXPECT_EQ(Lit(image, 0, 1300, 1080, 1400), 0) << "no line above";
  EXPECT_EQ(Lit(image, 0, 1480, 1080, 1580), 0) << "no line below";
}

// A frame's step of game time is at most 0.1 s however long the frame really took.
class DeltaProbe : public Component {
 public:
  void Update() override { last = engine().time().delta_time(); }
  float last = -1;
};

TEST_F(SdlGameTest, ALongFrameStepsAtMostATenthOfASecond) {
  Start();
  DeltaProbe* probe = nullptr;
  game->engine().scenes().Register(
      "Empty", [&](Engine& e) { probe = &e.CreateObject("Probe").AddComponent<DeltaProbe>(); });
  game->Boot("Empty");
  game->RunFrames(1, 5.0f);
  EXPECT_FLOAT_EQ(probe->last, 0.1f);
  game->RunFrames(1, 0.02f);
  EXPECT_FLOAT_EQ(probe->last, 0.02f);
  EXPECT_THROW(game->RunFrames(1, 0), std::invalid_argument);
}

// The sound's clock runs on once a frame: a clip of half a second (silent: its file is not
// there) still plays after 29 frames and has ended after 31, not at half its length.
TEST_F(SdlGameTest, AClipPlaysForItsLengthInTheGamesFrames) {
  Start();
  game->engine().scenes().Register("Empty", [](Engine&) {});
  game->Boot("Empty");
  const std::unique_ptr<AudioPlayer> player = game->engine().audio().CreatePlayer();
  player->SetClip(AudioClip{"Sounds/Probe", "/nonexistent/Probe.wav", 0.5f});
  player->Play();
  game->RunFrames(29);
  EXPECT_TRUE(player->IsPlaying());
  game->RunFrames(2);
  EXPECT_FALSE(player->IsPlaying());
}

// A frame that shows what the last drawn one showed is not drawn again; one that moves is.
TEST_F(SdlGameTest, OnlyAFrameThatShowsSomethingNewIsDrawn) {
  Start();
  game->engine().scenes().Register("Probe", BuildProbeScene);
  game->Boot("Probe");
  game->RunFrames(1);
  EXPECT_TRUE(game->last_frame().painted) << "the first frame";
  game->RunFrames(1);
  EXPECT_FALSE(game->last_frame().painted);
  EXPECT_EQ(game->last_frame().paint_ms, 0);
  game->engine().Find("Block")->transform().SetPosition({1, 0, 0});
  game->RunFrames(1);
  EXPECT_TRUE(game->last_frame().painted) << "the block moved";
  game->RunFrames(1);
  EXPECT_FALSE(game->last_frame().painted);
}

TEST_F(SdlGameTest, WithoutTheFontTheGameRefusesToStartSayingWhy) {
  SdlGameOptions o = Options();
  o.environment = [](std::string_view name) -> std::optional<std::string> {
    if (name == "TORVA_FONT") return "/nonexistent/NoFont.ttf";
    return std::nullopt;
  };
  try {
    SdlGame refused(std::move(o));
    FAIL() << "started without a font";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/NoFont.ttf"), std::string::npos) << e.what();
  }
  // A file that is there but is no font.
  TempFolder folder;
  const auto bogus = folder.path() / "bogus.ttf";
  WriteFile(bogus, "not a font");
  o = Options();
  o.environment = [bogus](std::string_view name) -> std::optional<std::string> {
    if (name == "TORVA_FONT") return bogus.string();
    return std::nullopt;
  };
  try {
    SdlGame refused(std::move(o));
    FAIL() << "started with a file that is no font";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("bogus.ttf"), std::string::npos) << e.what();
  }
}

TEST_F(SdlGameTest, WithoutAStoreOrAPlatformTheGameDoesNotStart) {
  SdlGameOptions o = Options();
  o.store = nullptr;
  EXPECT_THROW(SdlGame{std::move(o)}, std::invalid_argument);
  o = Options();
  o.platform = nullptr;
  EXPECT_THROW(SdlGame{std::move(o)}, std::invalid_argument);
}

TEST_F(SdlGameTest, AScreenshotToAFolderThatIsNotThereFailsAloud) {
  Start();
  game->engine().scenes().Register("Probe", BuildProbeScene);
  game->Boot("Probe");
  game->RunFrames(1);
  EXPECT_THROW(game->SaveScreenshot("/nonexistent/folder/shot.png"), std::runtime_error);
}

// The game's own scenes, drawn as a player sees them (kept beside the test for a look).
TEST_F(SdlGameTest, TheMenuTheLevelListAndALevelAreDrawn) {
  Start();
  RegisterGameScenes(game->engine().scenes());
  game->Boot("Startup");
  game->RunFrames(60);
  game->SaveScreenshot(Shot("menu"));
  ExpectAScreenOfTheGame(PngImage::Read(Shot("menu")));

  const Vector2 levels = ButtonCentre("ButtonLevels");
  ASSERT_NO_THROW(game->engine().input().SetPointer(levels, true));
  game->RunFrames(1);
  game->engine().input().SetPointer(levels, false);
  game->RunFrames(60);
  const Vector2 easy = ButtonCentre("ButtonEASY");
  game->engine().input().SetPointer(easy, true);
  game->RunFrames(1);
  game->engine().input().SetPointer(easy, false);
  game->RunFrames(60);
  game->SaveScreenshot(Shot("level-list"));
  ExpectAScreenOfTheGame(PngImage::Read(Shot("level-list")));

  GameManager::CurrentDifficulty = Difficulty::EASY;
  GameManager::CurrentLevel = GameManager::FirstLevelIndex(Difficulty::EASY) + 4;
  game->engine().scenes().LoadScene("GameLevel");
  game->RunFrames(60);
  ASSERT_EQ(game->engine().scenes().current_scene(), "GameLevel");
  game->SaveScreenshot(Shot("game-level"));
  ExpectAScreenOfTheGame(PngImage::Read(Shot("game-level")));
}

// Cyrillic labels come out of the same font: the menu in Ukrainian.
TEST_F(SdlGameTest, TheMenuInUkrainianIsDrawn) {
  platform->SetSystemLanguage("Ukrainian");
  Start();
  RegisterGameScenes(game->engine().scenes());
  game->Boot("Startup");
  game->RunFrames(60);
  game->SaveScreenshot(Shot("menu-uk"));
  ExpectAScreenOfTheGame(PngImage::Read(Shot("menu-uk")));
}

}  // namespace
}  // namespace torva::testing
