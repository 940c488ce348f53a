// The SDL game with things missing: no audio device (it plays on silently), level files that
// are not there (the player goes back to the menu), the pictures or the sounds (plain
// rectangles, silence); each says so in one line of its log.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/headless/memory_log.h"
#include "levels/game_manager.h"
#include "platform/sdl/sdl_resources.h"
#include "scenes/game_scenes.h"
#include "tests/platform_sdl/sdl_fixture.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_folder.h"

namespace torva::testing {
namespace {

// The game's log goes to stderr: this holds what was written there while it lived.
class StderrCapture {
 public:
  StderrCapture() : file_(folder_.path() / "stderr") {
    std::fflush(stderr);
    saved_ = dup(2);
    const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 2);
    close(fd);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  ~StderrCapture() { Stop(); }

  // Ends the capture (once) and gives everything written.
  std::string Stop() {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, 2);
      close(saved_);
      saved_ = -1;
    }
    std::ifstream in(file_);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  TempFolder folder_;
  std::filesystem::path file_;
  int saved_ = -1;
};

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

std::size_t TroubleLines(const std::string& log) {
  return Count(log, "warning: ") + Count(log, "error: ");
}

class SdlFaultTest : public SdlGameTest {
 protected:
  // The whole game from "Startup" on these resources, settled on the menu.
  void PlayOn(const std::filesystem::path& resources) {
    SdlGameOptions options = Options();
    options.resources_root = resources;
    game = std::make_unique<SdlGame>(std::move(options));
    RegisterGameScenes(game->engine().scenes());
    game->Boot("Startup");
    game->RunFrames(60);
  }

  // Taps an active button as a mouse would, then lets the scene settle.
  void Tap(std::string_view button) {
    const Vector2 at = ButtonCentre(button);
    game->engine().input().SetPointer(at, true);
    game->engine().input().SetTouchCount(1);
    game->RunFrames(1);
    game->engine().input().SetPointer(at, false);
    game->engine().input().SetTouchCount(0);
    game->RunFrames(60);
  }
};

TEST_F(SdlFaultTest, WithoutAnAudioDeviceTheGamePlaysOnSilentlyWithOneLine) {
  const std::string old = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  StderrCapture capture;
  PlayOn(TORVA_RESOURCES_DIR);
  EXPECT_FALSE(game->audible());
  Tap("ButtonStart");
  EXPECT_EQ(game->engine().scenes().current_scene(), "GameLevel");
  Tap("ButtonRestart");  // a button's click sound, and the level plays on
  EXPECT_EQ(game->engine().scenes().current_scene(), "GameLevel");
  game.reset();
  const std::string log = capture.Stop();
  setenv("SDL_AUDIODRIVER", old.c_str(), 1);
  EXPECT_EQ(TroubleLines(log), 1u) << log;
  EXPECT_EQ(Count(log, "warning: No audio device ("), 1u) << log;
}

// The level folders copied so that files can be taken away; the sounds and sprites linked,
// unless left out.
std::filesystem::path CopyOfResources(const std::filesystem::path& folder,
                                      std::initializer_list<const char*> linked = {"Sounds",
                                                                                   "Sprites"}) {
  const std::filesystem::path shipped = TORVA_RESOURCES_DIR;
  std::filesystem::create_directories(folder);
  for (const char* levels : {"LevelsQOR_Sorted", "Daily Levels"})
    std::filesystem::copy(shipped / levels, folder / levels,
                          std::filesystem::copy_options::recursive);
  for (const char* name : linked)
    std::filesystem::create_directory_symlink(shipped / name, folder / name);
  return folder;
}

TEST(SdlResourcesTest, AFolderOrAClipThatIsNotThereIsSaidOnce) {
  const struct {
    const char* name;
    std::initializer_list<const char*> folders;
    std::vector<const char*> lines;
  } cases[] = {
      {"all there", {"Sounds", "Sprites"}, {}},
      {"no sprites", {"Sounds"}, {"No Sprites folder in "}},
      {"no sounds", {"Sprites"}, {"No Sounds folder in "}},
      {"neither", {}, {"No Sprites folder in ", "No Sounds folder in "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    for (const char* folder : c.folders) std::filesystem::create_directories(root.path() / folder);
    MemoryLog log;
    SdlResources resources(root.path(), nullptr, log);
    ASSERT_EQ(log.lines().size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(log.lines()[i].severity, LogSeverity::Warning);
      EXPECT_NE(log.lines()[i].text.find(c.lines[i] + root.path().string()), std::string::npos)
          << log.lines()[i].text;
    }
    // A clip asked for twice: without the folder nothing more is said.
    EXPECT_FALSE(resources.LoadAudioClip("Sounds/Gone"));
    EXPECT_FALSE(resources.LoadAudioClip("Sounds/Gone"));
    const std::size_t gone = log.Count("Sound Sounds/Gone is not there");
    EXPECT_EQ(gone, std::string(c.name) == "all there" || std::string(c.name) == "no sprites");
  }
  // A clip that is there is said nothing of.
  MemoryLog log;
  SdlResources shipped(TORVA_RESOURCES_DIR, nullptr, log);
  EXPECT_TRUE(shipped.LoadAudioClip("Sounds/Click_1"));
  EXPECT_TRUE(log.lines().empty());
}

// An installation without its pictures and sounds still plays, with one line for each.
TEST_F(SdlFaultTest, WithoutSpritesAndSoundsTheGamePlaysOnWithOneLineEach) {
  TempFolder copy;
  const std::filesystem::path resources = CopyOfResources(copy.path() / "resources", {});
  StderrCapture capture;
  PlayOn(resources);
  Tap("ButtonStart");
  EXPECT_EQ(game->engine().scenes().current_scene(), "GameLevel");
  Tap("ButtonRestart");
  game->SaveScreenshot(Shot("no-sprites"));
  game.reset();
  const std::string log = capture.Stop();
  EXPECT_EQ(TroubleLines(log), 2u) << log;
  EXPECT_EQ(Count(log, "warning: No Sprites folder in " + resources.string()), 1u) << log;
  EXPECT_EQ(Count(log, "warning: No Sounds folder in " + resources.string()), 1u) << log;
  const PngImage image = PngImage::Read(Shot("no-sprites"));
  EXPECT_GT(image.DistinctColours(), 4u) << "the rectangles and the text are drawn";
}

// A decoder allocates every pixel a header declares: a sprite larger than 4096 on a side, or no
// PNG at all, is refused before decoding, with one line, and a plain rectangle stands in.
TEST_F(SdlFaultTest, ASpriteTooLargeToDecodeOrNoPngStandsAsAPlainRectangleWithOneLine) {
  const struct {
    const char* name;
    std::string bytes;
    std::pair<int, int> size;  // (0, 0): refused
    std::string reason;
  } cases[] = {
      {"Largest", BlackPng(4096, 4096), {4096, 4096}, ""},
      {"Small", BlackPng(300, 120), {300, 120}, ""},
      {"Huge",
       PngHeaderOnly(30000, 30000),
       {},
       "it declares 30000 x 30000 pixels, more than 4096 x 4096"},
      {"Wide", BlackPng(4097, 1), {}, "it declares 4097 x 1 pixels, more than 4096 x 4096"},
      {"Tall", PngHeaderOnly(1, 4097), {}, "it declares 1 x 4097 pixels, more than 4096 x 4096"},
      {"Text", "not a picture", {}, "not a PNG file"},
  };
  TempFolder root;
  for (const auto& c : cases) root.Write(std::string("Sprites/") + c.name + ".png", c.bytes);
  StderrCapture capture;
  SdlGameOptions options = Options();
  options.resources_root = root.path();
  game = std::make_unique<SdlGame>(std::move(options));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Sprite> sprite =
        game->engine().resources().LoadSprite(std::string("Sprites/") + c.name);
    if (c.reason.empty())
      EXPECT_EQ(sprite, (Sprite{c.name, c.size.first, c.size.second}));
    else
      EXPECT_EQ(sprite, std::nullopt);
  }
  game.reset();
  const std::string log = capture.Stop();
  for (const auto& c : cases) {
    if (c.reason.empty()) continue;
    const std::filesystem::path file = root.path() / "Sprites" / (std::string(c.name) + ".png");
    EXPECT_EQ(Count(log, "warning: Image " + file.string() + " could not be read (" + c.reason +
                             "); a plain rectangle stands in for it\n"),
              1u)
        << log;
  }
  EXPECT_EQ(TroubleLines(log), 5u) << log;  // the four sprites and the missing Sounds folder
}

TEST_F(SdlFaultTest, ALevelThatIsNotThereSendsThePlayerBackToTheMenuWithOneLine) {
  TempFolder copy;
  const std::filesystem::path resources = CopyOfResources(copy.path() / "resources");
  std::filesystem::remove(resources / "LevelsQOR_Sorted" / "12.xml");
  std::filesystem::remove(resources / "Daily Levels" / "Daily 366.xml");
  const struct {
    const char* name;
    bool daily;
    int level;
    const char* line;
  } cases[] = {
      {"a catalogue file", false, 12,
       "error: Cannot load level file \"LevelsQOR_Sorted/12\": there is no such file\n"},
      {"a daily position past the folder's files", true, 365,
       "error: Cannot load daily level 365: \"Daily Levels/\" holds 365 level files\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StderrCapture capture;
    store = std::make_shared<MemoryKeyValueStore>();  // each from a first start
    PlayOn(resources);
    GameManager::CurrentDifficulty = Difficulty::EASY;
    GameManager::CurrentLevel = c.level;
    GameManager::IsDailyLevel = c.daily;
    game->engine().scenes().LoadScene("GameLevel");
    game->RunFrames(60);
    EXPECT_EQ(game->engine().scenes().current_scene(), "Menu");
    // And the game goes on: START plays the first level.
    Tap("ButtonStart");
    EXPECT_EQ(game->engine().scenes().current_scene(), "GameLevel");
    game.reset();
    GameManager::ResetSelection();
    const std::string log = capture.Stop();
    EXPECT_EQ(Count(log, c.line), 1u) << log;
    EXPECT_EQ(TroubleLines(log), 1u) << log;
  }
}

}  // namespace
}  // namespace torva::testing
