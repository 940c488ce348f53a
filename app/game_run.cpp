// The ways torva runs.
#include "app/game_run.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/button_point.h"
#include "app/resources_location.h"
#include "engine/scene_manager.h"
#include "levels/game_manager.h"
#include "persistence/open_progress_store.h"
#include "platform/desktop/command_line.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/user_data_folder.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/sdl_clipboard.h"
#include "platform/sdl/sdl_game.h"
#include "platform/sdl/stderr_log.h"
#include "scenes/game_scenes.h"

namespace torva {
namespace {

// Frames for a booted scene or a pressed button to settle: slides, fades and loads.
constexpr int kSettleFrames = 60;
// Frames to wait for a button to come within reach.
constexpr int kButtonWaitFrames = 600;

// The environment with --lang as the system's language: the platform reads LANGUAGE first.
EnvironmentLookup WithLanguage(EnvironmentLookup environment,
                               const std::optional<std::string>& language) {
  if (!language) return environment;
  const std::string code = *language == "Ukrainian" ? "uk" : *language == "Russian" ? "ru" : "en";
  return [environment = std::move(environment), code](std::string_view name) {
    if (name == "LANGUAGE") return std::optional<std::string>(code);
    return environment ? environment(name) : std::nullopt;
  };
}

// The environment with another data folder, for a run that must leave the player's alone.
EnvironmentLookup WithDataHome(EnvironmentLookup environment, std::string folder) {
  return [environment = std::move(environment), folder](std::string_view name) {
    if (name == "XDG_DATA_HOME") return std::optional<std::string>(folder);
    return environment ? environment(name) : std::nullopt;
  };
}

// Whether the one list of the game's scenes holds this name; no scene is built.
bool HasScene(std::string_view name) {
  StderrLog unused;
  SceneManager scenes(unused);
  RegisterGameScenes(scenes);
  return scenes.IsRegistered(name);
}

// The real services and the game on them. The log of the platform outlives the game.
struct Game {
  StderrLog platform_log;
  std::unique_ptr<SdlGame> sdl;
};

std::unique_ptr<Game> StartGame(const GameCommandLine& line, const EnvironmentLookup& environment,
                                bool offscreen, int width = 540, int height = 960) {
  // The resources and the font first: a game that cannot start leaves no data folder behind.
  const std::filesystem::path resources_root =
      FindResourceFolder(ResourceFolders(environment, TORVA_RESOURCES_DIR));
  FindFontFile(environment);
  const std::filesystem::path data = UserDataFolder(environment);
  // A folder that cannot be made costs only what is kept there: the store says so, once.
  std::error_code no_folder;
  std::filesystem::create_directories(data, no_folder);
  auto game = std::make_unique<Game>();
  SdlGameOptions options;
  options.resources_root = resources_root;
  options.store = OpenProgressStore(ProgressDatabaseFile(environment), game->platform_log);
  DesktopPlatform::Options platform;
  platform.data_folder = data;
  platform.environment = environment;
  platform.clipboard = SdlCopyToClipboard;
  options.platform = std::make_shared<DesktopPlatform>(game->platform_log, platform);
  options.engine = line.engine;
  options.offscreen = offscreen;
  options.window_width = width;
  options.window_height = height;
  options.environment = environment;
  const std::string resources = options.resources_root.string();
  game->sdl = std::make_unique<SdlGame>(std::move(options));
  game->sdl->log().Info("Resources from " + resources);
  RegisterGameScenes(game->sdl->engine().scenes());
  return game;
}

// One frame with the pointer where the script puts it.
void PointerFrame(SdlGame& game, Vector2 at, bool held) {
  game.engine().input().SetPointer(at, held);
  game.engine().input().SetTouchCount(0);
  game.RunFrames(1);
}

void TapButton(SdlGame& game, const std::string& name) {
  for (int frame = 0; frame < kButtonWaitFrames; ++frame) {
    if (const std::optional<Vector2> at = ButtonTapPoint(game.engine(), name)) {
      PointerFrame(game, *at, true);
      PointerFrame(game, *at, false);
      return;
    }
    game.RunFrames(1);
  }
  throw std::runtime_error("--press: no button " + ShownArgument(name) + " to tap in scene '" +
                           game.engine().scenes().current_scene() + "'");
}

// A line on stdout for each level completed since the last call, flushed at once: a watcher
// that kills the process may hold the game to every level it was told of.
void ReportCompleted(const Autoplay& autoplay, std::size_t& reported) {
  const std::vector<Autoplay::CompletedLevel>& levels = autoplay.completed_levels();
  if (reported == levels.size()) return;
  for (; reported < levels.size(); ++reported)
    std::printf("Level completed: %s %d\n", DifficultyName(levels[reported].difficulty).c_str(),
                levels[reported].level + 1);
  std::fflush(stdout);
}

// CPU milliseconds of the frames during which a level is in play: each whole frame, its step,
// and the drawing of those that were drawn.
struct LevelFrameCosts {
  std::vector<double> frame_ms;
  std::vector<double> step_ms;
  std::vector<double> paint_ms;
};

// Plays the levels; false when they were not all completed within the frames allowed. Each
// completion is reported on stdout unless frame times are being measured.
bool PlayLevels(SdlGame& game, int levels, Autoplay::Guide guide,
                LevelFrameCosts* costs = nullptr) {
  const bool report = costs == nullptr;
  Autoplay autoplay(game.engine(), levels, guide);
  const int max_frames = 600 + 4000 * levels;
  // A quit (SIGTERM, the window closed) ends the run: frames after it do nothing.
  std::size_t reported = 0;
  for (int frame = 0; frame < max_frames && !autoplay.done() && !game.engine().quit_requested();
       ++frame) {
    autoplay.BeforeFrame();
    if (report) ReportCompleted(autoplay, reported);
    const bool in_level = game.engine().scenes().current_scene() == "GameLevel";
    timespec from{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &from);
    game.RunFrames(1);
    timespec to{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &to);
    if (costs != nullptr && in_level) {
      costs->frame_ms.push_back(static_cast<double>(to.tv_sec - from.tv_sec) * 1e3 +
                                static_cast<double>(to.tv_nsec - from.tv_nsec) / 1e6);
      const SdlGame::FrameCost& cost = game.last_frame();
      costs->step_ms.push_back(cost.step_ms);
      if (cost.painted) costs->paint_ms.push_back(cost.paint_ms);
    }
  }
  if (report) ReportCompleted(autoplay, reported);
  game.log().Info("Autoplay: " + std::to_string(autoplay.completed()) + " of " +
                  std::to_string(levels) + " levels completed");
  return autoplay.done();
}

// The game's end as when the window closes: everyone hears the quit, which saves progress.
void Quit(SdlGame& game) {
  game.engine().Quit();
  try {
    game.engine().store().Flush();
  } catch (const std::exception&) {
    // The progress store has said so at its own flush just now, and every committed save is
    // kept in the write-ahead file all the same.
  }
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  return -1;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

int RunBench(const GameCommandLine& line, const EnvironmentLookup& environment,
             std::chrono::steady_clock::time_point started) {
  // A data folder of its own, so the player's progress is neither read nor changed.
  std::string folder = (std::filesystem::temp_directory_path() / "torva-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr)
    throw std::runtime_error("--bench: no temporary folder for its data");
  struct Remove {
    std::string folder;
    ~Remove() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  } remove{folder};
  const auto game = StartGame(line, WithDataHome(environment, folder), true, 1080, 1920);
  SdlGame& sdl = *game->sdl;
  sdl.Boot("Startup");
  while (sdl.engine().scenes().current_scene() != "Menu") sdl.RunFrames(1);
  sdl.RunFrames(1);  // the menu drawn once: the player sees it
  const double to_menu_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  LevelFrameCosts costs;
  const bool played = PlayLevels(sdl, 10, Autoplay::Guide::Search, &costs);
  const std::vector<double>& frame_ms = costs.frame_ms;
  const long kb = ResidentKilobytes();
  std::printf("start to the menu: %.0f ms\n", to_menu_ms);
  std::printf(
      "a frame of a level in play: %.2f ms of CPU (median), %.2f ms (95th percentile), "
      "%zu frames at 1080 x 1920\n",
      Percentile(frame_ms, 0.5), Percentile(frame_ms, 0.95), frame_ms.size());
  std::printf("a step of a level in play: %.2f ms of CPU (median), %.2f ms (95th percentile)\n",
              Percentile(costs.step_ms, 0.5), Percentile(costs.step_ms, 0.95));
  std::printf(
      "a paint of a level in play: %.2f ms of CPU (median), %.2f ms (95th percentile), "
      "%zu of %zu frames painted\n",
      Percentile(costs.paint_ms, 0.5), Percentile(costs.paint_ms, 0.95), costs.paint_ms.size(),
      frame_ms.size());
  std::printf("resident memory after ten levels: %.1f MB\n", static_cast<double>(kb) / 1024);
  Quit(sdl);
  return played ? 0 : 1;
}

}  // namespace

int RunGame(const GameCommandLine& line, const EnvironmentLookup& process_environment,
            std::chrono::steady_clock::time_point started) {
  const EnvironmentLookup environment = WithLanguage(process_environment, line.language);
  if (line.bench) return RunBench(line, environment, started);
  const bool offscreen = line.screenshot || line.autoplay > 0;
  // Without a display SDL may pick a driver that shows nothing, and the game would run unseen.
  const auto set = [&](std::string_view name) {
    const std::optional<std::string> value = environment(name);
    return value && !value->empty();
  };
  if (!offscreen && !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER"))
    throw std::runtime_error(
        "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
        "--screenshot FILE.png needs none");
  // Before the game starts: a bad option leaves no data folder behind.
  const std::string scene = line.board ? "GameLevel" : line.scene.value_or("Startup");
  if (!HasScene(scene))
    throw BadOption("--scene: the game has no scene " + ShownArgument(scene) +
                    "; it has Startup, Menu, GameLevel and RateUs");
  if (line.screenshot) {
    const std::filesystem::path folder = line.screenshot->parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      throw BadOption("--screenshot: no folder " + ShownArgument(folder.string()) +
                      " to write the picture in");
  }
  const auto game = StartGame(line, environment, offscreen);
  SdlGame& sdl = *game->sdl;
  // The code was checked with the command line; the game scene plays its board.
  if (line.board) GameManager::SharedCode = *line.board;
  sdl.Boot(scene);
  if (!offscreen) return sdl.Run();

  const bool played =
      line.autoplay == 0 ||
      PlayLevels(sdl, line.autoplay,
                 line.autoplay_by_hint ? Autoplay::Guide::Hint : Autoplay::Guide::Search);
  if (line.screenshot) {
    for (const std::string& button : line.presses) {
      sdl.RunFrames(kSettleFrames);
      TapButton(sdl, button);
    }
    sdl.RunFrames(line.frames);
    sdl.SaveScreenshot(*line.screenshot);
  }
  Quit(sdl);
  return played ? 0 : 1;
}

}  // namespace torva
