// Reading the game's command line and environment.
#include "platform/desktop/command_line.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/share_code.h"
#include "core/text.h"

namespace torva {
namespace {

// Accepts only text that is a number from end to end, both limits included. from_chars stops at
// the first character it can't use, so "12x" gives 12 with end short of the text's end and is
// refused. A leading space or "+" and a value too large for int fail too, through error.
int NumberOf(std::string_view option, std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest)
    throw std::invalid_argument(std::string(option) + " takes a whole number from " +
                                std::to_string(lowest) + " to " + std::to_string(highest) +
                                ", not " + ShownArgument(text));
  return value;
}

// A filled optional is the sign that the option was already seen, so a field passed here must
// start empty. Repeating an option with the same value is refused as well.
template <class T>
void Once(std::optional<T>& field, std::string_view option, T value) {
  if (field) throw std::invalid_argument(std::string(option) + " is given twice");
  field = std::move(value);
}

}  // namespace

std::string ShownArgument(std::string_view argument) {
  // A short prefix is enough to say which argument it was.
  constexpr std::size_t kShown = 60;
  return "'" + Excerpt(argument, kShown) + "'";
}

const char* const kGameUsage =
    "Usage: torva [options]\n"
    "Plays Torva, the sliding-block puzzle, in a window.\n"
    "\n"
    "  --lang en|uk|ru       the language of the game (default: the system's)\n"
    "  --board CODE          play the board of a share code (torva-solve --code prints one)\n"
    "  --dev                 developer mode: End wipes all progress, 1 to 3 switch the language\n"
    "                        (also with TORVA_DEV=1)\n"
    "  --screenshot FILE.png render off-screen and write the picture, with no window:\n"
    "    --scene NAME        boot this scene (Startup, Menu, GameLevel, RateUs) instead of\n"
    "                        the start-up scene\n"
    "    --press BUTTON      tap the named button once the scene has settled; repeat to tap\n"
    "                        several in turn (e.g. --press ButtonLevels --press ButtonEASY)\n"
    "    --frames N          frames to run before the picture (default 90, at 60 a second)\n"
    "  --autoplay N          play N levels from the menu along the solver's solution, off-screen;\n"
    "                        exit 0 when they are completed, 1 if not. With --screenshot, the\n"
    "                        picture shows the last level's completion panel\n"
    "    --by-hint           press HINT and drag the hinted car onto its ghost, step after\n"
    "                        step, instead of following the solver\n"
    "  --bench               print the time to the menu, the time of a frame of a level in play\n"
    "                        (and its step and paint apart) and the resident memory after ten\n"
    "                        autoplayed levels\n"
    "  --export-progress FILE write the progress (levels completed, bests, stars, daily levels)\n"
    "                        to FILE as JSON, and exit\n"
    "  --import-progress FILE merge such a file into the progress, and exit; a file that is not\n"
    "                        one changes nothing (exit 2)\n"
    "  --help                this text\n"
    "\n"
    "Progress is kept in $XDG_DATA_HOME/torva (else ~/.local/share/torva).\n"
    "Exit status: 0 done, 1 the game failed, 2 a bad option.\n";

// The match is exact and case-sensitive: "EN" gives none, which the parser turns into an error.
std::optional<std::string> LanguageOfCode(std::string_view code) {
  if (code == "en") return "English";
  if (code == "uk") return "Ukrainian";
  if (code == "ru") return "Russian";
  return std::nullopt;
}

// Works in two passes: the loop checks each option by itself and stores it, and the combinations
// are judged only after the last argument. That is why the order of options on the line doesn't
// matter.
GameCommandLine GameCommandLineOf(std::span<const char* const> arguments,
                                  const EnvironmentLookup& environment) {
  GameCommandLine line;
  // The lookup may be empty, so it is tested before it is called. An unset variable compares
  // unequal to "1" and leaves the mode off.
  line.engine.developer_mode = environment && environment("TORVA_DEV") == "1";
  // These are optionals, not the plain fields of the result, so that "given" can be told from
  // "default": --frames 90 without --screenshot is refused although 90 is the default.
  std::optional<int> frames;
  std::optional<int> autoplay;
  std::optional<bool> bench;
  std::optional<bool> by_hint;
  // Starts at 1 to pass over the program's name. A null argument reads as empty text and ends up
  // as an unknown option.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view option = arguments[i] != nullptr ? arguments[i] : "";
    // The value of an option that takes one: the next argument, which is no option itself.
    const auto value = [&]() -> std::string_view {
      // Calling this consumes the next argument by moving i, so each branch may call it only once.
      // Only a leading "--" marks an option here: "--press -h" taps a button named "-h".
      const char* next = i + 1 < arguments.size() ? arguments[i + 1] : nullptr;
      const std::string_view v = next != nullptr ? next : "";
      if (next == nullptr || v.empty() || v.starts_with("--"))
        throw std::invalid_argument(std::string(option) + " needs a value");
      ++i;
      return v;
    };
    if (option == "--dev") {
      line.engine.developer_mode = true;
    } else if (option == "--help" || option == "-h") {
      // Parsing goes on after this, so a bad option later on the line still throws even when help
      // was asked for.
      line.help = true;
    } else if (option == "--lang") {
      const std::string_view code = value();
      std::optional<std::string> language = LanguageOfCode(code);
      if (!language)
        throw std::invalid_argument("--lang takes en, uk or ru, not " + ShownArgument(code));
      Once(line.language, option, *language);
    } else if (option == "--screenshot") {
      const std::filesystem::path file(value());
      // The comparison is case-sensitive, so "a.PNG" is refused. So is a file named just ".png",
      // because the filesystem library sees a leading dot as part of the name and reports no
      // extension.
      if (file.extension() != ".png")
        throw std::invalid_argument("--screenshot writes a .png file, not " +
                                    ShownArgument(file.string()));
      Once(line.screenshot, option, file);
    } else if (option == "--scene") {
      Once(line.scene, option, std::string(value()));
    } else if (option == "--press") {
      // The one option that may be repeated: the values pile up in the order given, which is the
      // order of the taps.
      line.presses.emplace_back(value());
    } else if (option == "--frames") {
      Once(frames, option, NumberOf(option, value(), 1, 100000));
    } else if (option == "--autoplay") {
      Once(autoplay, option, NumberOf(option, value(), 1, 1700));
    } else if (option == "--by-hint") {
      Once(by_hint, option, true);
    } else if (option == "--bench") {
      Once(bench, option, true);
    } else if (option == "--board") {
      const std::string_view code = value();
      try {
        // Called only for its check; the decoded board is dropped and the text of the code is
        // kept. The error is rethrown as std::invalid_argument, the one type that callers are told
        // to expect.
        BoardFromShareCode(code);
      } catch (const ShareCodeError& e) {
        throw std::invalid_argument("--board: " + ShownArgument(code) +
                                    " is not a board code: " + e.what());
      }
      Once(line.board, option, std::string(code));
    } else if (option == "--export-progress") {
      Once(line.export_progress, option, std::filesystem::path(value()));
    } else if (option == "--import-progress") {
      Once(line.import_progress, option, std::filesystem::path(value()));
    } else {
      throw std::invalid_argument("unknown option " + ShownArgument(option) + "; see torva --help");
    }
  }
  // Names the first of the three that was given, so --press with --frames but no --screenshot
  // complains about --press.
  if (!line.screenshot) {
    const char* alone = line.scene              ? "--scene"
                        : !line.presses.empty() ? "--press"
                        : frames                ? "--frames"
                                                : nullptr;
    if (alone != nullptr)
      throw std::invalid_argument(std::string(alone) + " goes only with --screenshot");
  }
  // --screenshot isn't in this list, so a picture of a shared board can be taken.
  if (line.board && (line.scene || autoplay || bench))
    throw std::invalid_argument(
        "--board starts the game scene: it goes without --scene, "
        "--autoplay and --bench");
  if (line.scene && autoplay)
    throw std::invalid_argument("--scene does not go with --autoplay, which starts at the menu");
  if (by_hint && !autoplay) throw std::invalid_argument("--by-hint goes only with --autoplay");
  // Presses, frames and --by-hint need no mention: the checks above already tie them to
  // --screenshot or --autoplay, which are both excluded here.
  if (bench && (line.screenshot || autoplay))
    throw std::invalid_argument("--bench goes alone, without --screenshot or --autoplay");
  // Moving progress excludes whatever shapes a game run. --lang, --dev and --help are not tested
  // and so pass. When both export and import are given, the message names --export-progress.
  if (line.export_progress || line.import_progress) {
    const char* option = line.export_progress ? "--export-progress" : "--import-progress";
    if ((line.export_progress && line.import_progress) || line.screenshot || autoplay || bench ||
        line.scene || !line.presses.empty() || frames || by_hint || line.board)
      throw std::invalid_argument(std::string(option) + " goes alone, without another run");
  }
  // Falls back on the field's own initial value, which keeps the default of 90 in one place, the
  // struct.
  line.frames = frames.value_or(line.frames);
  // NumberOf refuses anything below 1 for this option, so 0 can only mean that it was not given.
  line.autoplay = autoplay.value_or(0);
  line.bench = bench.value_or(false);
  line.autoplay_by_hint = by_hint.value_or(false);
  return line;
}

}  // namespace torva
