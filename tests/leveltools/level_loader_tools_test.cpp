// The level loader's developer tools and the TestRead diagnostic on a headless engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/headless/headless_game.h"
#include "levels/game_manager.h"
#include "levels/level_loader.h"
#include "tests/leveltools/level_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/levels/test_read.h"

namespace torva {
namespace {

using testing::LevelText;
using testing::TempFolder;

// Runs the developer tools of LevelLoader and the TestRead component inside a HeadlessGame whose
// resources are a temporary folder. A test writes its files first, builds the game with the
// options from On, adds the component to an object and then reads the outcome from the game's log,
// from the files written or from the loader's LastTest. Sorting finishes within its call, the
// solving run needs frames to advance, and TestRead acts when its object becomes active. ReadFile
// loads files in binary mode, so comparisons are byte for byte.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Error lines must be tolerated here, because the run over the catalogue meets a level with no
// file and reports that as an error.
HeadlessGame::Options On(const std::filesystem::path& root) {
  HeadlessGame::Options options;
  options.resources_root = root;
  options.fail_on_error_log = false;
  return options;
}

// The shims run the plain tools (tests/leveltools/level_set_tools_test.cpp) on the engine's
// resources and log.
TEST(SortLevels, SortsTheEngineResourcesIntoTheFolderGiven) {
  TempFolder res;
  // The stored count is 3 although two slides solve this board: sorting goes by the number in the
  // file, so 3 lands after 1 and the two levels swap places.
  res.Write("LevelsQOR/0.xml", LevelText("H 2 0 2, V 1 4 2", 3));
  res.Write("LevelsQOR/1.xml", LevelText("H 2 3 2", 1));
  HeadlessGame game(On(res.path()));
  LevelLoader& loader = game.engine().CreateObject("Loader").AddComponent<LevelLoader>();
  loader.SortLevels(res.path() / "out", 2);
  EXPECT_EQ(ReadFile(res.path() / "out/LevelsQOR_Sorted/0.xml"), LevelText("H 2 3 2", 1));
  EXPECT_EQ(ReadFile(res.path() / "out/LevelsQOR_Sorted/1.xml"), LevelText("H 2 0 2, V 1 4 2", 3));
  EXPECT_TRUE(game.log().Contains("Load Level 1"));
}

TEST(TestLevelsAI, SolvesALevelAFrameAndCountsEveryOutcome) {
  TempFolder res;
  res.Write("LevelsQOR_Sorted/0.xml", LevelText("H 2 0 2, V 1 4 2", 2));
  res.Write("LevelsQOR_Sorted/1.xml", LevelText("H 2 0 2, H 2 5 1", 3));  // walled in
  res.Write("LevelsQOR_Sorted/2.xml", LevelText("H 2 3 2", 1));
  res.Write("LevelsQOR_Sorted/3.xml", LevelText("H 2 0 2, V 2 2 2", 2));
  // Level 4 has no file.
  GameManager::IsDailyLevel = false;
  HeadlessGame game(On(res.path()));
  LevelLoader& loader = game.engine().CreateObject("Loader").AddComponent<LevelLoader>();
  const RoutineHandle routine = loader.StartRoutine(loader.TestLevelsAI(5));
  EXPECT_EQ(game.log().Count("AI worked for"), 1u);  // the first step runs at once
  // One level is solved per frame: level 0 when the routine starts, then levels 1 to 3 in these
  // frames, which makes four lines.
  game.RunFrames(3);
  EXPECT_EQ(game.log().Count("AI worked for"), 4u);
  EXPECT_FALSE(loader.LastTest.finished);
  // These frames cover level 4, which adds no solving line as it has no file, and the end of the
  // run with its summary.
  game.RunFrames(2);
  EXPECT_FALSE(routine.IsRunning());
  ASSERT_TRUE(loader.LastTest.finished);

  // The lines themselves are TestCatalogueLevels's, checked with it.
  EXPECT_TRUE(game.log().Contains("Load Level 4"));
  EXPECT_TRUE(game.log().Contains("[Moves] = [Count]1 = 1"));
  EXPECT_EQ(game.log().Count("---- Total Time = "), 1u);
  // Level 2 takes one slide and level 3 takes two, as its player already touches the car. Level 0
  // takes three, one more than its file states, because the hint solver first moves the player up
  // to the car.
  EXPECT_EQ(loader.LastTest.histogram,
            (std::map<std::int32_t, std::int32_t>{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(loader.LastTest.unsolved, std::vector<std::int32_t>{1});
  EXPECT_EQ(loader.LastTest.unreadable, std::vector<std::int32_t>{4});
}

TEST(TestRead, DumpsTheResourceEachTimeItIsEnabled) {
  TempFolder res;
  // Six bytes that exercise each view of the data: a two-byte character, a line break that splits
  // the text over two log lines, and 0xFF, which is not valid UTF-8. The raw text keeps that byte,
  // while the decoded text shows the replacement character.
  res.Write("TEST2.txt", std::string("H\xc3\xa9!\n\xff", 6));
  HeadlessGame game(On(res.path()));
  GameObject& object = game.engine().CreateObject("Diagnostic");
  object.AddComponent<TestRead>();
  const std::vector<std::string> expected = {
      "TEST2 (text, 6 bytes)",
      "H\xc3\xa9!",
      "\xff",
      "file TEST2: 6 bytes",
      "byte stream: 6 bytes, at 0",
      "binary reader over the byte stream",
      "reader's stream: 6 bytes, at 0",
      "binary reader of TEST2",
      "72 195 169 33 10 255",
      "SMOpIQr/",
      "H\xc3\xa9!",
      "\xef\xbf\xbd",
  };
  // No frame has run: adding the component to an active object is enough for the whole dump.
  EXPECT_EQ(game.log().texts(), expected);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(game.log().texts().size(), 2 * expected.size());
}

TEST(TestRead, AMissingOrUnreachableResourceLogsAnEmptyLine) {
  TempFolder res;
  res.Write("inside/TEST2.png", "not text");
  res.Write("secret.txt", "outside the resources");
  // With inside/ as the root, the first name finds just a .png, the second looks one folder too
  // deep, and the last two point out of the root, where secret.txt does exist.
  for (const char* name : {"TEST2", "inside/TEST2", "../secret", "/etc/hostname"}) {
    HeadlessGame game(On(res.path() / "inside"));
    GameObject& object = game.engine().CreateObject("Diagnostic");
    // The object is inactive while the name is set, so the component does not run with its default
    // name first.
    object.SetActive(false);
    object.AddComponent<TestRead>().ResourceName = name;
    object.SetActive(true);
    EXPECT_EQ(game.log().texts(), std::vector<std::string>{""}) << name;
  }
}

TEST(TestRead, EncodesBytes) {
  // Lengths of one to four bytes cover the Base64 padding: one byte left over gives two signs, two
  // bytes give one. In the malformed UTF-8 cases each bad byte becomes its own replacement
  // character, so the three bytes of a surrogate give three.
  const struct {
    std::string bytes, base64, utf8;
  } cases[] = {
      {"", "", ""},
      {"f", "Zg==", "f"},
      {"fo", "Zm8=", "fo"},
      {"foo", "Zm9v", "foo"},
      {"foob", "Zm9vYg==", "foob"},
      {"\xf0\x9f\x98\x80", "8J+YgA==", "\xf0\x9f\x98\x80"},              // four bytes, kept
      {"\xc0\xaf", "wK8=", "\xef\xbf\xbd\xef\xbf\xbd"},                  // overlong
      {"\xed\xa0\x80", "7aCA", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // a surrogate
      {"a\xe2\x82", "YeKC", "a\xef\xbf\xbd\xef\xbf\xbd"},                // cut short
      {"\xf4\x90\x80\x80",
       "9JCAgA==", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // past U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TestRead::Base64(c.bytes), c.base64) << c.base64;
    EXPECT_EQ(TestRead::DecodeUtf8(c.bytes), c.utf8) << c.base64;
  }
  // The explicit length keeps the leading zero byte, which would otherwise end the string at once.
  // 0x80 must print as 128, so bytes are read as unsigned.
  EXPECT_EQ(TestRead::DecimalBytes(std::string("\0\x7f\x80", 3)), "0 127 128");
}

}  // namespace
}  // namespace torva
