// The game's command line and environment: the engine options and what a run of torva is for.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/engine_options.h"
#include "platform/desktop/environment.h"

namespace torva {

struct GameCommandLine {
  EngineOptions engine;
  bool help = false;
  // "English", "Ukrainian" or "Russian" from --lang en|uk|ru; none: the system's language.
  std::optional<std::string> language;
  // --screenshot: render off-screen and write this PNG instead of opening a window.
  std::optional<std::filesystem::path> screenshot;
  // With --screenshot: the scene booted in place of the start-up scene, the buttons tapped
  // one after another once it settles, and the frames run before the picture is taken.
  std::optional<std::string> scene;
  std::vector<std::string> presses;
  int frames = 90;
  // Levels to play from the menu along the solver's solution; 0: none.
  int autoplay = 0;
  // With --autoplay: the moves from the game's hint alone (--by-hint), HINT pressed as needed.
  bool autoplay_by_hint = false;
  // Print the start-up time, the frame time of a level in play and the memory after ten levels.
  bool bench = false;
  // Write the progress to this JSON file, or merge such a file into it, and exit: no window.
  std::optional<std::filesystem::path> export_progress;
  std::optional<std::filesystem::path> import_progress;
  // --board CODE: start in the game scene on the board of this share code (checked here).
  std::optional<std::string> board;
};

// The options that --help lists, one a line.
extern const char* const kGameUsage;

// `arguments` is argv as main() receives it, the program's name first. Developer mode is on with
// "--dev" or the variable TORVA_DEV set to exactly "1"; any other value leaves it off. Throws
// std::invalid_argument naming the option at fault: an unknown one, a missing or bad value, one
// given twice, or one that only goes with another.
GameCommandLine GameCommandLineOf(std::span<const char* const> arguments,
                                  const EnvironmentLookup& environment);

// An argument as messages quote it: in single quotes, its first 60 bytes then "...", with every
// control character escaped (Excerpt, core/text.h), so that nothing it holds acts on the terminal.
std::string ShownArgument(std::string_view argument);

// The language name of a --lang code, or none for a code the game has no strings for.
std::optional<std::string> LanguageOfCode(std::string_view code);

}  // namespace torva
