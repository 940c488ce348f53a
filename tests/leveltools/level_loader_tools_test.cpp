// The level loader's developer operations and the TestRead diagnostic on a headless engine.
#include <gtest/gtest.h>

#include <charconv>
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

// True when text is a number as the log writes times: digits, a point, maybe an exponent.
bool IsSeconds(std::string_view text) {
  double value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

HeadlessGame::Options On(const std::filesystem::path& root) {
  HeadlessGame::Options options;
  options.resources_root = root;
  options.fail_on_error_log = false;
  return options;
}

TEST(SortLevels, OrdersByPerfectMovesKeepingSourceOrderOnTies) {
  TempFolder res;
  const std::string sources[] = {LevelText("H 2 0 2, V 0 4 3", 5), LevelText("H 2 1 2", 2),
                                 LevelText("H 2 0 2, V 3 5 3", 5), LevelText("H 2 2 2, H 0 0 3", 2),
                                 LevelText("H 2 0 2, V 2 3 2", 1)};
  for (int i = 0; i < 5; ++i) res.Write("LevelsQOR/" + std::to_string(i) + ".xml", sources[i]);
  res.Write("out/LevelsQOR_Sorted/7.xml", "left from a larger set");
  res.Write("out/LevelsQOR_Sorted/notes.md", "not a level");

  HeadlessGame game(On(res.path()));
  LevelLoader& loader = game.engine().CreateObject("Loader").AddComponent<LevelLoader>();
  loader.SortLevels(res.path() / "out", 5);

  const std::filesystem::path sorted = res.path() / "out/LevelsQOR_Sorted";
  const int order[] = {4, 1, 3, 0, 2};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(ReadFile(sorted / (std::to_string(i) + ".xml")), sources[order[i]]) << i;
  EXPECT_FALSE(std::filesystem::exists(sorted / "7.xml"));
  EXPECT_TRUE(std::filesystem::exists(sorted / "notes.md"));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(game.log().Contains("Load Level " + std::to_string(i)));
  EXPECT_EQ(game.log().error_count(), 0u);
}

TEST(SortLevels, ABadSourceWritesNothing) {
  const struct {
    const char* second;  // source 1; nullptr: missing
    const char* message;
  } cases[] = {
      {nullptr, "\"LevelsQOR/1\" is missing"},
      {"<LevelData", "LevelsQOR/1\": XML text is not well-formed"},
      {"<LevelData PlayerX=\"0\" PlayerY=\"3\" />", "LevelsQOR/1\": the player's car"},
  };
  for (const auto& c : cases) {
    TempFolder res;
    res.Write("LevelsQOR/0.xml", LevelText("H 2 0 2", 1));
    if (c.second) res.Write("LevelsQOR/1.xml", c.second);
    res.Write("LevelsQOR_Sorted/0.xml", "the old catalogue");
    HeadlessGame game(On(res.path()));
    LevelLoader& loader = game.engine().CreateObject("Loader").AddComponent<LevelLoader>();
    try {
      loader.SortLevels(res.path(), 2);
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const LevelError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(res.path() / "LevelsQOR_Sorted/0.xml"), "the old catalogue");
  }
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
  game.RunFrames(3);
  EXPECT_EQ(game.log().Count("AI worked for"), 4u);
  EXPECT_FALSE(loader.LastTest.finished);
  game.RunFrames(2);
  EXPECT_FALSE(routine.IsRunning());
  ASSERT_TRUE(loader.LastTest.finished);

  const std::vector<std::string> lines = game.log().texts();
  // "{level} AI worked for {seconds} -> {outcome}", reduced to "{level}: {outcome}".
  std::vector<std::string> outcomes;
  for (const std::string& line : lines) {
    const std::size_t worked = line.find(" AI worked for "), arrow = line.find(" -> ");
    if (worked == std::string::npos || arrow == std::string::npos) continue;
    EXPECT_TRUE(IsSeconds(std::string_view(line).substr(worked + 15, arrow - worked - 15))) << line;
    outcomes.push_back(line.substr(0, worked) + ": " + line.substr(arrow + 4));
  }
  // The hint solver moves the player up to the car first: three slides for level 0.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"0: Moves = 3", "1: no solution", "2: Moves = 1",
                                                "3: Moves = 2"}));
  EXPECT_TRUE(game.log().Contains("Load Level 4"));

  const auto sort = std::find(lines.begin(), lines.end(), "--- Sort ---");
  ASSERT_NE(sort, lines.end());
  const std::vector<std::string> tail(sort + 1, lines.end());
  ASSERT_EQ(tail.size(), 11u);
  EXPECT_EQ(std::vector<std::string>(tail.begin(), tail.end() - 1),
            (std::vector<std::string>{"1 = 1", "2 = 1", "3 = 1", "no solution = 1",
                                      "unreadable = 1", "[Moves] = [Count]1 = 1", "2 = 1", "3 = 1",
                                      "no solution = 1", "unreadable = 1"}));
  ASSERT_TRUE(tail.back().starts_with("---- Total Time = ")) << tail.back();
  EXPECT_TRUE(IsSeconds(std::string_view(tail.back()).substr(18))) << tail.back();

  EXPECT_EQ(loader.LastTest.histogram,
            (std::map<std::int32_t, std::int32_t>{{1, 1}, {2, 1}, {3, 1}}));
  EXPECT_EQ(loader.LastTest.unsolved, std::vector<std::int32_t>{1});
  EXPECT_EQ(loader.LastTest.unreadable, std::vector<std::int32_t>{4});
}

TEST(TestRead, DumpsTheResourceEachTimeItIsEnabled) {
  TempFolder res;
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
  EXPECT_EQ(game.log().texts(), expected);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(game.log().texts().size(), 2 * expected.size());
}

TEST(TestRead, AMissingOrUnreachableResourceLogsAnEmptyLine) {
  TempFolder res;
  res.Write("inside/TEST2.png", "not text");
  res.Write("secret.txt", "outside the resources");
  for (const char* name : {"TEST2", "inside/TEST2", "../secret", "/etc/hostname"}) {
    HeadlessGame game(On(res.path() / "inside"));
    GameObject& object = game.engine().CreateObject("Diagnostic");
    object.SetActive(false);
    object.AddComponent<TestRead>().ResourceName = name;
    object.SetActive(true);
    EXPECT_EQ(game.log().texts(), std::vector<std::string>{""}) << name;
  }
}

TEST(TestRead, EncodesBytes) {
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
  EXPECT_EQ(TestRead::DecimalBytes(std::string("\0\x7f\x80", 3)), "0 127 128");
}

}  // namespace
}  // namespace torva
