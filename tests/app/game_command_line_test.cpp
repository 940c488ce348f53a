// The options of torva: what each reads into, and every refusal naming the option at fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop/command_line.h"
#include "tests/platform/environment_table.h"

namespace torva {
namespace {

using testing::Environment;

// Taken by value, so that the program name can go in front, where argv has it. The environment is
// built from no entries, which keeps the variables of the machine running the test out of the
// result. Bad options come out as std::invalid_argument.
GameCommandLine Read(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "torva");
  return GameCommandLineOf(arguments, Environment({}));
}

TEST(GameCommandLine, GoodOptionsReadIntoTheRun) {
  // The defaults: flags off, optional values unset, autoplay 0 for a run that plays no levels by
  // itself, and 90 frames.
  const GameCommandLine none = Read({});
  EXPECT_FALSE(none.help || none.bench || none.engine.developer_mode);
  EXPECT_FALSE(none.language || none.screenshot || none.scene);
  EXPECT_EQ(none.autoplay, 0);
  EXPECT_EQ(none.frames, 90);

  // --press is the one option here that may be repeated, and its values keep their order on the
  // command line, even with other options between them. The short language code becomes the full
  // name: uk reads as Ukrainian.
  const GameCommandLine shot =
      Read({"--screenshot", "out/menu.png", "--scene", "GameLevel", "--press", "ButtonHint",
            "--frames", "30", "--lang", "uk", "--press", "ButtonUndo"});
  EXPECT_EQ(shot.screenshot, std::filesystem::path("out/menu.png"));
  EXPECT_EQ(shot.scene, "GameLevel");
  EXPECT_EQ(shot.presses, (std::vector<std::string>{"ButtonHint", "ButtonUndo"}));
  EXPECT_EQ(shot.frames, 30);
  EXPECT_EQ(shot.language, "Ukrainian");

  const GameCommandLine play = Read({"--autoplay", "3", "--lang", "ru", "--dev"});
  EXPECT_EQ(play.autoplay, 3);
  EXPECT_EQ(play.language, "Russian");
  EXPECT_TRUE(play.engine.developer_mode);
  EXPECT_FALSE(play.screenshot);
  EXPECT_FALSE(play.autoplay_by_hint);
  // --by-hint may come before the --autoplay it depends on, so whether the two go together can be
  // judged only once every argument is read.
  EXPECT_TRUE(Read({"--by-hint", "--autoplay", "3"}).autoplay_by_hint);

  // The completion panel of the last autoplayed level, pictured.
  const GameCommandLine panel = Read({"--autoplay", "1", "--screenshot", "p.png"});
  EXPECT_EQ(panel.autoplay, 1);
  EXPECT_TRUE(panel.screenshot);

  // Help is accepted under both spellings, and also beside another option.
  EXPECT_TRUE(Read({"--help"}).help);
  EXPECT_TRUE(Read({"-h", "--lang", "en"}).help);
  EXPECT_EQ(Read({"--lang", "en"}).language, "English");
  EXPECT_TRUE(Read({"--bench"}).bench);
  // 1700 is the upper bound and is itself allowed.
  EXPECT_EQ(Read({"--autoplay", "1700"}).autoplay, 1700);
  EXPECT_EQ(Read({"--export-progress", "p.json"}).export_progress, std::filesystem::path("p.json"));
  EXPECT_EQ(Read({"--import-progress", "p.json", "--lang", "en"}).import_progress,
            std::filesystem::path("p.json"));
  // The last character of a board code checks the others: the same code ending in M is refused
  // below.
  EXPECT_EQ(Read({"--board", "1AAAAAAAL", "--screenshot", "b.png"}).board, "1AAAAAAAL");
  EXPECT_FALSE(none.board);
}

TEST(GameCommandLine, BadOptionsAreRefusedNamingTheOption) {
  // `message` need only be a part of the error text, so some rows give just its beginning. An
  // option name after --screenshot is not taken as its value, while -1 after --autoplay is, and
  // fails the range. An empty value counts as none. The twenty-digit number is too large for 64
  // bits and must still be refused as a number out of range. In the last row the control and
  // invalid bytes are escaped, but the valid Cyrillic letter d0 ba stays as it is.
  const struct {
    std::vector<const char*> arguments;
    std::string message;
  } cases[] = {
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", "--dev"}, "--screenshot needs a value"},
      {{"--screenshot", "shot.bmp"}, "--screenshot writes a .png file, not 'shot.bmp'"},
      {{"--screenshot", "a.png", "--screenshot", "b.png"}, "--screenshot is given twice"},
      {{"--lang", "de"}, "--lang takes en, uk or ru, not 'de'"},
      {{"--lang", "EN"}, "--lang takes en, uk or ru, not 'EN'"},
      {{"--lang"}, "--lang needs a value"},
      {{"--lang", "en", "--lang", "uk"}, "--lang is given twice"},
      {{"--autoplay", "0"}, "--autoplay takes a whole number from 1 to 1700, not '0'"},
      {{"--autoplay", "3x"}, "--autoplay takes a whole number from 1 to 1700, not '3x'"},
      {{"--autoplay", "-1"}, "--autoplay takes a whole number from 1 to 1700, not '-1'"},
      {{"--autoplay", "99999999999999999999"}, "--autoplay takes a whole number"},
      {{"--autoplay", ""}, "--autoplay needs a value"},
      {{"--screenshot", "a.png", "--frames", "0"}, "--frames takes a whole number from 1"},
      {{"--scene", "Menu"}, "--scene goes only with --screenshot"},
      {{"--press", "ButtonHint"}, "--press goes only with --screenshot"},
      {{"--frames", "10"}, "--frames goes only with --screenshot"},
      {{"--autoplay", "2", "--screenshot", "a.png", "--scene", "Menu"},
       "--scene does not go with --autoplay"},
      {{"--bench", "--autoplay", "2"}, "--bench goes alone"},
      {{"--by-hint"}, "--by-hint goes only with --autoplay"},
      {{"--autoplay", "2", "--by-hint", "--by-hint"}, "--by-hint is given twice"},
      {{"--export-progress"}, "--export-progress needs a value"},
      {{"--export-progress", "a.json", "--export-progress", "b.json"},
       "--export-progress is given twice"},
      {{"--import-progress", "a.json", "--export-progress", "b.json"},
       "--export-progress goes alone"},
      {{"--import-progress", "a.json", "--autoplay", "2"}, "--import-progress goes alone"},
      {{"--export-progress", "a.json", "--bench"}, "--export-progress goes alone"},
      {{"--board", "1AAAAAAAM"}, "--board: '1AAAAAAAM' is not a board code: the check character"},
      {{"--board", "H 2 0 2"},
       "--board: 'H 2 0 2' is not a board code: character 2 ' ' is not one"},
      {{"--board"}, "--board needs a value"},
      {{"--board", "1AAAAAAAL", "--board", "1AAAAAAAL"}, "--board is given twice"},
      {{"--board", "1AAAAAAAL", "--autoplay", "2"}, "--board starts the game scene"},
      {{"--board", "1AAAAAAAL", "--screenshot", "a.png", "--scene", "Menu"},
       "--board starts the game scene"},
      {{"--export-progress", "a.json", "--board", "1AAAAAAAL"}, "--export-progress goes alone"},
      {{"--screenshots", "a.png"}, "unknown option '--screenshots'; see torva --help"},
      {{"menu.png"}, "unknown option 'menu.png'"},
      // What a terminal could take as a command is shown escaped, never passed on.
      {{"--lang", "e\x1b[2J\n\tn\\"}, "--lang takes en, uk or ru, not 'e\\x1b[2J\\n\\tn\\\\'"},
      {{"--lang", "\x7f\xc2\x9b\xff\xd0\xba"}, "not '\\x7f\\xc2\\x9b\\xff\xd0\xba'"},
  };
  for (const auto& c : cases) {
    // Put together before the call, so that both failure messages below can tell which row they
    // belong to.
    std::string described;
    for (const char* a : c.arguments) described += std::string(a) + " ";
    try {
      Read(c.arguments);
      // Reached only when Read did not throw. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted: " << described;
    } catch (const std::invalid_argument& e) {
      // Only std::invalid_argument is caught: an exception of another type leaves the loop and
      // fails the test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << described << "-> " << e.what();
    }
  }
}

// The list is written out by hand, so a new option has to be added here as well before its place
// in the usage is checked.
TEST(GameCommandLine, TheUsageNamesEveryOption) {
  for (const char* option :
       {"--lang", "--dev", "--screenshot", "--scene", "--press", "--frames", "--autoplay",
        "--by-hint", "--bench", "--export-progress", "--import-progress", "--board", "--help"})
    EXPECT_NE(std::string(kGameUsage).find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace torva
