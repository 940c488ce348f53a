// torva run as a player or CI runs it, off-screen with no sound device, on a data folder of its
// own: the exit status and messages of its options, the autoplay's levels in the progress
// database, every screenshot CI takes checked by scripts/check-screenshot, and an installed
// copy that finds its own resources from another folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/app/stored_progress.h"
#include "tests/persistence/read_only_path.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"

namespace torva::testing {
namespace {

std::string Quoted(const std::filesystem::path& p) {
  std::string out = "'";
  for (const char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Width and height from a PNG's header; zeros when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!in || !std::equal(signature, signature + 8, header)) return {0, 0};
  const auto at = [&](int i) {
    return std::uint32_t{header[i]} << 24 | std::uint32_t{header[i + 1]} << 16 |
           std::uint32_t{header[i + 2]} << 8 | header[i + 3];
  };
  return {at(16), at(20)};
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Lines of trouble in torva's standard error: warnings and errors.
std::size_t TroubleLines(const std::string& err) {
  return Count(err, "warning: ") + Count(err, "error: ");
}

// The shipped resources in a folder of their own, for a test to take files away: the level
// folders copied, the sounds and sprites linked.
std::filesystem::path CopyOfResources(const std::filesystem::path& folder) {
  const std::filesystem::path shipped = TORVA_RESOURCES_DIR;
  std::filesystem::create_directories(folder);
  for (const char* levels : {"LevelsQOR_Sorted", "Daily Levels"})
    std::filesystem::copy(shipped / levels, folder / levels,
                          std::filesystem::copy_options::recursive);
  for (const char* linked : {"Sounds", "Sprites"})
    std::filesystem::create_directory_symlink(shipped / linked, folder / linked);
  return folder;
}

class TorvaProcess : public ::testing::Test {
 protected:
  // The command line of torva with no display, the dummy sound device and the temporary home.
  // With no video driver named, SDL chooses its own.
  // `environment` holds further NAME=value words, which win over the ones before them.
  std::string Command(const std::filesystem::path& program, const std::string& arguments,
                      bool offscreen_driver = true, const std::string& environment = "") const {
    return "cd " + Quoted(home.path()) +
           " && env -u DISPLAY -u WAYLAND_DISPLAY -u TORVA_RESOURCES " +
           (offscreen_driver ? "SDL_VIDEODRIVER=offscreen" : "-u SDL_VIDEODRIVER") +
           " SDL_AUDIODRIVER=dummy HOME=" + Quoted(home.path()) +
           " XDG_DATA_HOME=" + Quoted(home.path() / "data") + " " + environment + " " +
           Quoted(program) + " " + arguments;
  }
  CommandResult Torva(const std::string& arguments, const std::string& environment = "") const {
    return RunCommand(Command(TORVA_EXECUTABLE, arguments, true, environment));
  }
  std::filesystem::path database() const { return home.path() / "data" / "torva" / "progress.db"; }

  TempFolder home;
};

TEST_F(TorvaProcess, OptionsGiveTheirExitStatusAndNameWhatIsWrong) {
  const struct {
    const char* arguments;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {"--help", 0, "Usage: torva [options]", ""},
      {"--bogus", 2, "", "torva: unknown option '--bogus'; see torva --help\n"},
      {"--lang de", 2, "", "torva: --lang takes en, uk or ru, not 'de'\n"},
      {"--screenshot shot.bmp", 2, "", "torva: --screenshot writes a .png file, not 'shot.bmp'\n"},
      {"--autoplay none", 2, "", "torva: --autoplay takes a whole number from 1 to 1700"},
      {"--scene Menu", 2, "", "torva: --scene goes only with --screenshot\n"},
      {"--screenshot x.png --scene Nowhere", 2, "",
       "torva: --scene: the game has no scene 'Nowhere'; it has Startup, Menu, GameLevel and "
       "RateUs\n"},
      {"--screenshot nowhere/x.png", 2, "",
       "torva: --screenshot: no folder 'nowhere' to write the picture in\n"},
      {"--screenshot x.png --press ButtonNowhere --frames 1", 1, "",
       "torva: --press: no button 'ButtonNowhere' to tap in scene 'Menu'\n"},
      // Names from the command line reach the terminal escaped, each message on one line.
      {"--screenshot x.png --scene 'No\x1b[2Jwhere\n'", 2, "",
       "torva: --scene: the game has no scene 'No\\x1b[2Jwhere\\n'; it has Startup, Menu, "
       "GameLevel and RateUs\n"},
      {"--screenshot x.png --press 'Button\x1b]0;title\x07Red\nLine' --frames 1", 1, "",
       "torva: --press: no button 'Button\\x1b]0;title\\x07Red\\nLine' to tap in scene "
       "'Menu'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::filesystem::remove_all(home.path() / "data");
    const CommandResult r = Torva(c.arguments);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    // A bad option is found before the game starts: nothing of the player's is made.
    if (c.status == 2) {
      EXPECT_FALSE(std::filesystem::exists(home.path() / "data")) << "made for a bad option";
    }
  }
  EXPECT_FALSE(std::filesystem::exists(home.path() / "x.png")) << "no picture of a failed script";
}

TEST_F(TorvaProcess, ABoardCodeStartsItsBoardAndABadOneIsRefusedInOneLine) {
  // Catalogue level 57's code: the game scene plays it, titled as a shared board.
  const CommandResult good = Torva("--board 1A2BQigIAc --screenshot shared.png --frames 5");
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_TRUE(std::filesystem::exists(home.path() / "shared.png"));
  for (const char* bad : {"1A2BQigIAd", "1A2B", "H202", "1A2B*igIAc"}) {
    SCOPED_TRACE(bad);
    std::filesystem::remove_all(home.path() / "data");
    const CommandResult r = Torva(std::string("--board ") + bad + " --screenshot bad.png");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind(std::string("torva: --board: '") + bad + "' is not a board code: ", 0),
              0u)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(home.path() / "data")) << "made for a bad code";
  }
  EXPECT_FALSE(std::filesystem::exists(home.path() / "bad.png"));
}

TEST_F(TorvaProcess, WithNoDisplayTheWindowIsRefusedInOneLine) {
  const CommandResult r = RunCommand(Command(TORVA_EXECUTABLE, "", false));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "torva: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
            "set); --screenshot FILE.png needs none\n");
}

TEST_F(TorvaProcess, AutoplayCompletesItsLevelsAndTheDatabaseKeepsThem) {
  const CommandResult r = Torva("--autoplay 2");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Autoplay: 2 of 2 levels completed"), std::string::npos) << r.err;
  EXPECT_EQ(StoredPractice(database()), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(TorvaProcess, AutoplayByHintFinishesItsLevelsAtPar) {
  // Two practice levels first, so the run by hint goes on to one that opens without the hint.
  ASSERT_EQ(Torva("--autoplay 2").status, 0);
  const CommandResult r = Torva("--autoplay 3 --by-hint");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Autoplay: 3 of 3 levels completed"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("Level completed: PRACTICE 4\n"), std::string::npos) << r.out;
  EXPECT_EQ(Count(r.err, "Autoplay by hint: "), 3u) << r.err;
  for (const char* level : {"PRACTICE 2 in 2 moves, par 2", "PRACTICE 3 in 2 moves, par 2",
                            "PRACTICE 4 in 2 moves, par 2"})
    EXPECT_NE(r.err.find(std::string("Autoplay by hint: ") + level), std::string::npos) << r.err;
  EXPECT_EQ(Count(r.err, "Solution has"), 3u) << "one hint a level: " << r.err;
  EXPECT_EQ(TroubleLines(r.err), 0u) << r.err;
  EXPECT_EQ(StoredPractice(database()), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(TorvaProcess, ATerminatedAutoplayEndsAtOnceAndSaysHowFarItGot) {
  // SIGTERM after a second; a run that went on regardless is killed 20 s later.
  const CommandResult r =
      RunCommand(Command("timeout", "--preserve-status -k 20 -s TERM 1 " +
                                        Quoted(TORVA_EXECUTABLE) + " --autoplay 1700"));
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(" of 1700 levels completed"), std::string::npos) << r.err;
}

// The pictures CI takes: each a portrait 1080 x 1920 PNG that is no blank or flat screen. They
// stay in the build tree (screenshots/) to be looked at.
TEST_F(TorvaProcess, EveryScreenshotIsAPortraitPictureOfTheGame) {
  const std::filesystem::path folder = std::filesystem::path(TORVA_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    const char* arguments;
  } cases[] = {
      {"menu", ""},
      {"level-list", "--press ButtonLevels --press ButtonEASY"},
      {"level-hint", "--autoplay 3 --press ButtonNext --press ButtonHint"},
      {"level-complete", "--autoplay 1"},
      {"level-complete-uk", "--autoplay 1 --lang uk"},
      {"shared-board", "--board 1A2BQigIAc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(home.path() / "data");  // each from a first start
    const std::filesystem::path png = folder / (std::string(c.name) + ".png");
    std::filesystem::remove(png);
    const CommandResult r = Torva(std::string(c.arguments) + " --screenshot " + Quoted(png));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(PngSize(png), (std::pair<std::uint32_t, std::uint32_t>{1080, 1920}));
    const CommandResult check =
        RunCommand(Quoted(std::filesystem::path(TORVA_SOURCE_DIR) / "scripts/check-screenshot") +
                   " " + Quoted(png));
    EXPECT_EQ(check.status, 0) << check.out << check.err;
  }
}

// A picture that cannot be written whole is an error, never a quiet success: exit status 1 and
// one line, no partial file, an older picture kept as it was, and a device (/dev/full, through
// a link since the name must end in .png) neither removed nor replaced.
TEST_F(TorvaProcess, AScreenshotThatCannotBeWrittenWholeExitsOneAndLeavesNoPartialFile) {
  const std::filesystem::path device = home.path() / "full.png";
  std::filesystem::create_symlink("/dev/full", device);
  const std::filesystem::path older = home.path() / "older.png";
  home.Write("older.png", "an older picture");
  // 64 blocks of 512 bytes: less than the picture; SIGXFSZ ignored, so a write says EFBIG.
  const std::string size_limit = "trap '' XFSZ; ulimit -f 64; ";
  const struct {
    const char* name;
    std::string limit;
    std::filesystem::path png;
    const char* reason;
  } cases[] = {
      {"a full device", "", device, "No space left on device"},
      {"a new file over the size limit", size_limit, home.path() / "new.png", "File too large"},
      {"an older picture over the size limit", size_limit, older, "File too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandResult r = RunCommand(
        c.limit + Command(TORVA_EXECUTABLE, "--screenshot " + Quoted(c.png) + " --frames 1"));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(Count(r.err, "torva: "), 1u) << r.err;
    EXPECT_EQ(
        Count(r.err, "torva: Screenshot: cannot write " + c.png.string() + ": " + c.reason + "\n"),
        1u)
        << r.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"data", "full.png", "older.png"}));
    EXPECT_EQ(std::filesystem::read_symlink(device), "/dev/full");
    EXPECT_EQ(ReadFile(older), "an older picture");
  }
}

TEST_F(TorvaProcess, AnInstalledCopyRunsFromAnotherFolderOnItsOwnResources) {
  TempFolder prefix;
  const CommandResult install = RunCommand("cmake --install " + Quoted(TORVA_BINARY_DIR) +
                                           " --prefix " + Quoted(prefix.path()) + " 2>&1");
  ASSERT_EQ(install.status, 0) << install.out;
  for (const char* file :
       {"bin/torva", "share/torva/resources/LevelsQOR_Sorted/0.xml",
        "share/torva/resources/Sprites", "share/applications/torva.desktop",
        "share/icons/hicolor/256x256/apps/torva.png", "share/icons/hicolor/48x48/apps/torva.png"})
    EXPECT_TRUE(std::filesystem::exists(prefix.path() / file)) << file;

  const CommandResult r =
      RunCommand(Command(prefix.path() / "bin/torva", "--screenshot installed.png --frames 10"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Resources from " + (prefix.path() / "share/torva/resources").string()),
            std::string::npos)
      << r.err;
  EXPECT_EQ(PngSize(home.path() / "installed.png"),
            (std::pair<std::uint32_t, std::uint32_t>{1080, 1920}));
}

// A game that cannot find its levels or its font says where it looked in one line and starts
// nothing: no window, no picture, no data folder.
TEST_F(TorvaProcess, WithoutItsResourcesOrItsFontTheGameRefusesToStartInOneLine) {
  TempFolder elsewhere;
  const std::filesystem::path nowhere = elsewhere.path() / "nowhere";
  elsewhere.Write("no-levels/Sprites/Block.png", "");  // a folder, but not the game's
  const std::filesystem::path no_levels = elsewhere.path() / "no-levels";
  elsewhere.Write("NotAFont.ttf", "plain text");
  const std::filesystem::path not_a_font = elsewhere.path() / "NotAFont.ttf";
  const struct {
    const char* name;
    std::string environment;
    std::string err;
  } cases[] = {
      {"no resources folder", "TORVA_RESOURCES=" + Quoted(nowhere),
       "torva: the game's resources are not in " + nowhere.string() + "\n"},
      {"a folder without the levels", "TORVA_RESOURCES=" + Quoted(no_levels),
       "torva: the game's resources are not in " + no_levels.string() + "\n"},
      {"no font", "TORVA_FONT=/nonexistent/NoFont.ttf",
       "torva: The font file named by TORVA_FONT, /nonexistent/NoFont.ttf, is not there\n"},
      // The reason after the colon is the font library's own.
      {"a file that is no font", "TORVA_FONT=" + Quoted(not_a_font),
       "torva: The font file named by TORVA_FONT, " + not_a_font.string() +
           ", cannot be opened as a font: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* arguments : {"--screenshot shot.png", "--autoplay 1"}) {
      SCOPED_TRACE(arguments);
      const CommandResult r = Torva(arguments, c.environment);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
      EXPECT_EQ(Count(r.err, "\n"), 1u) << r.err;
      EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(home.path() / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "data")) << "nothing of the player's made";
  }
}

TEST_F(TorvaProcess, AMissingLevelFileSendsThePlayerBackToTheMenuWithOneLine) {
  TempFolder copy;
  const std::filesystem::path resources = CopyOfResources(copy.path() / "resources");
  std::filesystem::remove(resources / "LevelsQOR_Sorted" / "1.xml");
  const std::string environment = "TORVA_RESOURCES=" + Quoted(resources);
  const std::string missing =
      "error: Cannot load level file \"LevelsQOR_Sorted/1\": there is no such file\n";

  // The first level played, then NEXT into the missing second: the menu, and the first stays
  // completed.
  CommandResult r = Torva("--autoplay 1 --press ButtonNext --screenshot menu.png", environment);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(r.err, missing), 1u) << r.err;
  EXPECT_EQ(TroubleLines(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find("back to the menu"), std::string::npos) << r.err;
  EXPECT_EQ(PngSize(home.path() / "menu.png"),
            (std::pair<std::uint32_t, std::uint32_t>{1080, 1920}));
  EXPECT_EQ(StoredPractice(database()), (std::vector<bool>{true, false, false, false, false}));

  // The autoplay does not go round between the menu and the level: it stops, naming the level.
  r = Torva("--autoplay 3", environment);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Count(r.err, missing), 1u) << r.err;
  EXPECT_NE(r.err.find("torva: autoplay: the game went back to the menu from level PRACTICE 2 "
                       "before it was played\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(StoredPractice(database()), (std::vector<bool>{true, false, false, false, false}));
}

// The daily button picks a file of the daily folder by the day; one that is not there, or not a
// level, leaves the player on the menu with one line, and START plays on.
TEST_F(TorvaProcess, AMissingOrUnreadableDailyLevelGivesOneLineAndTheMenuGoesOn) {
  const struct {
    const char* name;
    const char* daily_file;  // the daily folder's only file; none: no folder
    const char* line;
  } cases[] = {
      {"no daily folder", nullptr,
       "warning: The folder \"Daily Levels/\" holds no daily level; the daily button does "
       "nothing\n"},
      {"a daily file that is no level", "Daily 001.xml",
       "error: Cannot load level file \"Daily Levels/Daily 001\": XML text is not well-formed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder copy;
    const std::filesystem::path resources = CopyOfResources(copy.path() / "resources");
    std::filesystem::remove_all(resources / "Daily Levels");
    if (c.daily_file != nullptr) {
      std::filesystem::create_directories(resources / "Daily Levels");
      std::ofstream(resources / "Daily Levels" / c.daily_file) << "not a level";
    }
    std::filesystem::remove_all(home.path() / "data");
    const CommandResult r =
        Torva("--press ButtonDailyLevel --press ButtonStart --screenshot level.png",
              "TORVA_RESOURCES=" + Quoted(resources));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(r.err, c.line), 1u) << r.err;
    EXPECT_EQ(TroubleLines(r.err), 1u) << r.err;
    const std::size_t trouble = r.err.find(c.line);
    EXPECT_NE(r.err.find("Load Level 0\nSolution has", trouble), std::string::npos)
        << "START plays the first level after it:\n"
        << r.err;
  }
}

TEST_F(TorvaProcess, WithNoAudioDeviceTheGamePlaysOnSilentlyWithOneLine) {
  const CommandResult r = Torva("--autoplay 2", "SDL_AUDIODRIVER=no-such-driver");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(TroubleLines(r.err), 1u) << r.err;
  EXPECT_EQ(Count(r.err, "warning: No audio device ("), 1u) << r.err;
  EXPECT_NE(r.err.find("the game runs without sound\n"), std::string::npos) << r.err;
  EXPECT_EQ(StoredPractice(database()), (std::vector<bool>{true, true, false, false, false}));
}

// Without xdg-open the address is not opened: one line that names it, and the game goes on.
TEST_F(TorvaProcess, WithNoOpenerTheStorePageAndTheMailGiveOneLineEach) {
  TempFolder empty_path;  // a PATH with no programs at all
  const struct {
    const char* name;
    const char* presses;
    const char* address;
  } cases[] = {
      {"the store page", "--press ButtonPromo", "https://"},
      {"the feedback mail", "--scene RateUs --press ButtonRateNo --press ButtonFeedbackYes",
       "mailto:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(home.path() / "after.png");
    const CommandResult r = Torva(std::string(c.presses) + " --screenshot after.png",
                                  "PATH=" + Quoted(empty_path.path()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(TroubleLines(r.err), 1u) << r.err;
    EXPECT_EQ(Count(r.err, std::string("warning: OpenUrl: could not start xdg-open (No such file "
                                       "or directory) to open ") +
                               c.address),
              1u)
        << r.err;
    EXPECT_EQ(PngSize(home.path() / "after.png"),
              (std::pair<std::uint32_t, std::uint32_t>{1080, 1920}));
  }
}

// A progress database the game cannot use as it is: one line at the start, play goes on, and
// what was saved before is still there afterwards.
TEST_F(TorvaProcess, AProgressDatabaseItCannotUseGivesOneLineAtTheStartAndPlayGoesOn) {
  ASSERT_EQ(Torva("--autoplay 1").status, 0);
  const std::vector<bool> first_run{true, false, false, false, false};
  ASSERT_EQ(StoredPractice(database()), first_run);
  const auto progress_lines = [](const CommandResult& r) {
    return Count(r.err, "warning: Progress");
  };

  {
    SCOPED_TRACE("its folder read-only");
    ReadOnlyPath read_only(database().parent_path());
    if (read_only.failure()) {
      std::cout << "[ SKIPPED  ] the read-only case: " << *read_only.failure() << "\n";
    } else {
      const CommandResult r = Torva("--autoplay 2");
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.err.find("Autoplay: 2 of 2 levels completed"), std::string::npos) << r.err;
      EXPECT_EQ(progress_lines(r), 1u) << "not one at each save:\n" << r.err;
      EXPECT_EQ(Count(r.err,
                      "progress kept for this run only, starting from the 3 records saved "
                      "there\n"),
                1u)
          << r.err;
      read_only.Clear();
      EXPECT_EQ(StoredPractice(database()), first_run) << "the run wrote nothing";
    }
  }
  {
    SCOPED_TRACE("the database file overwritten");
    const std::string garbage(9000, 'Z');
    WriteFile(database(), garbage);
    const CommandResult r = Torva("--autoplay 2");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(progress_lines(r), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "is damaged"), 1u) << r.err;
    EXPECT_EQ(ReadFile(database().string() + ".damaged"), garbage);
    EXPECT_EQ(StoredPractice(database()), (std::vector<bool>{true, true, false, false, false}));
  }
  {
    SCOPED_TRACE("a data folder that cannot be made");
    WriteFile(home.path() / "taken", "a file where the data folder would be");
    const CommandResult r = Torva("--autoplay 1", "XDG_DATA_HOME=" + Quoted(home.path() / "taken"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(progress_lines(r), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "progress kept for this run only, starting from defaults"), 1u) << r.err;
  }
}

}  // namespace
}  // namespace torva::testing
