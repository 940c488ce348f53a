// torva run as a player or CI runs it, off-screen with no sound device, on a data folder of its
// own: the exit status and messages of its options, the autoplay's levels in the progress
// database, every screenshot CI takes checked by scripts/check-screenshot, and an installed
// copy that finds its own resources from another folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/stored_progress.h"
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

class TorvaProcess : public ::testing::Test {
 protected:
  // The command line of torva with no display, the dummy sound device and the temporary home.
  // With no video driver named, SDL chooses its own.
  std::string Command(const std::filesystem::path& program, const std::string& arguments,
                      bool offscreen_driver = true) const {
    return "cd " + Quoted(home.path()) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
           (offscreen_driver ? "SDL_VIDEODRIVER=offscreen" : "-u SDL_VIDEODRIVER") +
           " SDL_AUDIODRIVER=dummy HOME=" + Quoted(home.path()) +
           " XDG_DATA_HOME=" + Quoted(home.path() / "data") + " " + Quoted(program) + " " +
           arguments;
  }
  CommandResult Torva(const std::string& arguments) const {
    return RunCommand(Command(TORVA_EXECUTABLE, arguments));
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
      {"--screenshot x.png --press ButtonNowhere --frames 1", 1, "",
       "torva: --press: no button 'ButtonNowhere' to tap in scene 'Menu'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const CommandResult r = Torva(c.arguments);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(home.path() / "x.png")) << "no picture of a failed script";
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

}  // namespace
}  // namespace torva::testing
