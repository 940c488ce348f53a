// Level files: the written layout, reading back, and what LoadLevel refuses.
#include <gtest/gtest.h>

#include <random>

#include "core/board_notation.h"
#include "engine/headless/headless_game.h"
#include "levels/game_manager.h"
#include "levels/level_file.h"
#include "levels/level_loader.h"
#include "tests/support/temp_folder.h"
#include "util/xml.h"

namespace torva {
namespace {

std::string Level(std::string_view root_attributes, std::string_view cars) {
  // Both arguments go in unescaped, so a test can pass malformed values and elements just as they
  // are.
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelData " + std::string(root_attributes) +
         ">\n" + std::string(cars) + "</LevelData>";
}

TEST(LevelFile, WritesTheLayoutOfTheLevelFiles) {
  LevelData data;
  data.PerfectMoves = 12;
  data.PlayerX = 1;
  data.PlayerY = 2;
  // The members of a car follow the order of the written attributes: Flipped, Length, Vertical, X,
  // Y.
  data.Cars = {{false, 3, true, 4, 0}, {true, 2, false, 0, 5}};
  // The whole text is compared, so attribute order, indentation and the missing newline at the end
  // are all part of the layout.
  EXPECT_EQ(XML::Serialize(data),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<LevelData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" PerfectMoves=\"12\" PlayerX=\"1\" "
            "PlayerY=\"2\">\n"
            "  <Car Flipped=\"false\" Length=\"3\" Vertical=\"true\" X=\"4\" Y=\"0\" />\n"
            "  <Car Flipped=\"true\" Length=\"2\" Vertical=\"false\" X=\"0\" Y=\"5\" />\n"
            "</LevelData>");
}

TEST(LevelFile, RandomRecordsReadBackEqual) {
  // The seed differs from run to run. The trace prints it on failure, and putting that number here
  // repeats the run.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  // These values are far outside any grid, negative ones included. That is fine here because the
  // record is only written and read, with no board built from it.
  std::uniform_int_distribution<int> any(-1'000'000, 1'000'000);
  for (int round = 0; round < 200; ++round) {
    LevelData data;
    data.PerfectMoves = any(rng);
    data.PlayerX = any(rng);
    data.PlayerY = any(rng);
    // The count is drawn once, from 0 to 13, so empty car lists occur too. Values in braces are
    // evaluated left to right, which keeps the draws in a fixed order for a given seed.
    for (int i = static_cast<int>(rng() % 14); i > 0; --i)
      data.Cars.push_back({rng() % 2 == 0, any(rng), rng() % 2 == 0, any(rng), any(rng)});
    ASSERT_EQ(XML::Deserialize<LevelData>(XML::Serialize(data)), data);
  }
}

TEST(LevelFile, TheWrittenFileOfABoardLoadsTheSameBoard) {
  // The last car has length 1, which is accepted; the lengths refused further down are 0 and 4.
  const Board board = ParseBoardNotation("H 2 1 2, V 0 4 3, H 5 0 2, V 3 3 2, H 0 0 1");
  LevelData data;
  data.PlayerX = 1;
  data.PlayerY = 2;
  // Block 0 is the player's car, which the file holds as PlayerX and PlayerY. Starting at 0 would
  // write it a second time as a car overlapping itself.
  for (std::size_t i = 1; i < board.BlockCount(); ++i) {
    const Block& b = board.BlockAt(i);
    // The file gives X before Y, so column before row, while the notation gives the row first: "V
    // 0 4 3" becomes X 4, Y 0.
    data.Cars.push_back({false, b.Length, !b.IsHorizontal(), b.Column, b.Row});
  }
  const ParsedLevel parsed = ParseLevel(XML::Serialize(data));
  EXPECT_EQ(ToBoardNotation(parsed.board), ToBoardNotation(board));
  EXPECT_EQ(parsed.data, data);
}

// Each of these texts is the same level: player at row 2 column 1, one vertical car of length 3
// at row 0 column 4.
TEST(LevelFile, ReadsAttributesInAnyOrderWithNumericBooleansAndExtras) {
  const std::string expected = "H 2 1 2, V 0 4 3";
  // Between them the texts leave out Y, Flipped and PerfectMoves, write true as "1", pad a number
  // with spaces or a plus sign, and add unknown attributes and elements. Flipped is false in the
  // first and true in the second, yet the board is the same. The last one starts with a byte order
  // mark and uses single quotes.
  const std::vector<std::string> texts = {
      Level("PlayerX=\"1\" PlayerY=\"2\"",
            "<Car Flipped=\"false\" Length=\"3\" Vertical=\"true\" X=\"4\" Y=\"0\"/>"),
      Level("PlayerY=\"2\" PerfectMoves=\"7\" PlayerX=\"1\"",
            "<Car Y=\"0\" X=\"4\" Vertical=\"true\" Length=\"3\" Flipped=\"true\"/>"),
      Level("PlayerX=\" 1 \" PlayerY=\"+2\"", "<Car Length=\"3\" Vertical=\"1\" X=\"4\"/>"),
      Level("Colour=\"red\" PlayerX=\"1\" PlayerY=\"2\"",
            "<Note>old</Note><Car Vertical=\"1\" Length=\"3\" X=\"4\" Y=\"0\" Name=\"b\">"
            "<Extra/></Car><!-- comment -->"),
      "\xEF\xBB\xBF<LevelData PlayerX='1' PlayerY='2'><Car Length='3' Vertical='true' X='4'/>"
      "</LevelData>",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const ParsedLevel parsed = ParseLevel(text);
    EXPECT_EQ(ToBoardNotation(parsed.board), expected);
    EXPECT_EQ(parsed.board.ID, 0);
  }
}

TEST(LevelFile, ThePlayersCarIsAlwaysHorizontalOfLengthTwo) {
  // The record holds just a position for the player's car, so BuildBoard has to supply its
  // direction and length.
  const Board board =
      BuildBoard(XML::Deserialize<LevelData>(Level("PlayerX=\"0\" PlayerY=\"2\"", "")));
  ASSERT_EQ(board.BlockCount(), 1u);
  EXPECT_EQ(board.BlockAt(0), Block(BlockOrientation::Horizontal, 2, 0, 2));
}

struct Refused {
  std::string text;
  std::string reason;  // a fragment of the error
};

TEST(LevelFile, RefusesTextsThatAreNotPlayableLevels) {
  // A valid car in column 0, rows 0 and 1, clear of the player's car in row 2. With it in front,
  // the faulty car in the off-grid case is the second, and the message counts from 1.
  const std::string car = "<Car Length=\"2\" Vertical=\"true\" X=\"0\" Y=\"0\"/>";
  // The cut at 60 characters falls inside the value of PlayerX. A vertical car of length 3 from
  // row 4 would need row 6, which a grid with rows 0 to 5 lacks. The one in column 2 from row 0
  // reaches row 2 and meets the player's car in columns 1 and 2. X at the largest int must be
  // refused without the sum of X and length wrapping round.
  const std::vector<Refused> cases = {
      {"", "not well-formed"},
      {Level("PlayerX=\"1\" PlayerY=\"2\"", car).substr(0, 60), "not well-formed"},
      {"<Stage PlayerX=\"1\" PlayerY=\"2\"/>", "root element is 'Stage'"},
      {Level("PlayerX=\"99999999999999999999\" PlayerY=\"2\"", ""), "integer in range"},
      {Level("PlayerX=\"one\" PlayerY=\"2\"", ""), "integer in range"},
      {Level("PlayerX=\"1.5\" PlayerY=\"2\"", ""), "integer in range"},
      {Level("PlayerX=\"1\" PlayerY=\"2\"", "<Car Vertical=\"yes\" Length=\"2\"/>"), "boolean"},
      {Level("PlayerX=\"6\" PlayerY=\"2\"", ""), "player's car lies off the grid"},
      {Level("PlayerX=\"1\" PlayerY=\"2\"", car + "<Car Length=\"2\" X=\"2147483647\" Y=\"0\"/>"),
       "car 2 lies off the grid"},
      {Level("PlayerX=\"1\" PlayerY=\"2\"",
             "<Car Length=\"3\" Vertical=\"true\" X=\"0\" Y=\"4\"/>"),
       "off the grid"},
      {Level("PlayerX=\"1\" PlayerY=\"2\"",
             "<Car Length=\"3\" Vertical=\"true\" X=\"2\" Y=\"0\"/>"),
       "overlap"},
      {Level("PlayerX=\"1\" PlayerY=\"2\"", "<Car Length=\"4\" X=\"0\" Y=\"0\"/>"), "length 4"},
      {Level("PlayerX=\"1\" PlayerY=\"2\"", "<Car Length=\"0\" X=\"0\" Y=\"0\"/>"), "length 0"},
      // Every solver and the exit mark count on the exit row.
      {Level("PlayerX=\"1\" PlayerY=\"3\"", ""),
       "the player's car must be in row 2, the exit row (PlayerY=\"3\")"},
      {Level("PlayerX=\"0\" PlayerY=\"0\"", ""),
       "the player's car must be in row 2, the exit row (PlayerY=\"0\")"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // The result is dropped because a normal return is itself the failure. Only LevelError
      // counts as a refusal; another exception type fails the test.
      ParseLevel(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const LevelError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

class LoadLevelTest : public ::testing::Test {
 protected:
  // Options is static because it runs in the initialiser list, before game_ exists.
  LoadLevelTest() : game_(Options(folder_)) {
    // Several of these tests provoke error lines on purpose, which must not fail them by
    // themselves.
    game_.SetFailOnErrorLog(false);
    GameManager::ResetSelection();
  }
  ~LoadLevelTest() override { GameManager::ResetSelection(); }

  static HeadlessGame::Options Options(const testing::TempFolder& folder) {
    HeadlessGame::Options options;
    options.resources_root = folder.path();
    return options;
  }

  // The level with the player's car at column x, no other car.
  static std::string OnlyPlayer(int x) {
    // The column serves as a marker: the board that comes back shows which file was read.
    return Level("PlayerX=\"" + std::to_string(x) + "\" PlayerY=\"2\"", "");
  }

  // Members are built in the order of declaration, and game_ takes its resource path from folder_,
  // so folder_ has to stay first. It is then also destroyed last.
  testing::TempFolder folder_;
  HeadlessGame game_;
};

TEST_F(LoadLevelTest, LoadsTheCatalogueFileOfTheIndex) {
  folder_.Write("LevelsQOR_Sorted/2.xml",
                Level("PerfectMoves=\"9\" PlayerX=\"1\" PlayerY=\"2\"",
                      "<Car Flipped=\"true\" Length=\"3\" Vertical=\"true\" X=\"4\" Y=\"0\"/>"));
  GameObject& scene = game_.engine().CreateObject("LevelLoader");
  // LoadLevel is static, but the record it read is looked up in this component, so the component
  // has to exist before the call.
  LevelLoader& loader = scene.AddComponent<LevelLoader>();

  // The index goes into the file name unchanged: 2 reads 2.xml, with no shift to numbers that
  // start at 1.
  const std::optional<Board> board = LevelLoader::LoadLevel(2);
  ASSERT_TRUE(board);
  EXPECT_EQ(ToBoardNotation(*board), "H 2 1 2, V 0 4 3");
  EXPECT_EQ(board->ID, 0);
  EXPECT_EQ(loader.CurData.PerfectMoves, 9);
  EXPECT_EQ(game_.log().texts(), std::vector<std::string>{"Load Level 2"});
}

TEST_F(LoadLevelTest, TheDailyFlagReadsTheFileAtThatPositionOfTheDailyList) {
  // Index 2 exists both as a catalogue file and as a daily position. Daily positions start at 0,
  // so 2 means cherry, with the player in column 3, while the catalogue file has column 0.
  folder_.Write("LevelsQOR_Sorted/2.xml", OnlyPlayer(0));
  folder_.Write("Daily Levels/apple.xml", OnlyPlayer(1));
  folder_.Write("Daily Levels/banana.xml", OnlyPlayer(2));
  folder_.Write("Daily Levels/cherry.xml", OnlyPlayer(3));
  GameManager::IsDailyLevel = true;
  EXPECT_EQ(ToBoardNotation(LevelLoader::LoadLevel(2).value()), "H 2 3 2");
  // The flag is read at each call, so clearing it is enough to get the catalogue file for the same
  // index.
  GameManager::IsDailyLevel = false;
  EXPECT_EQ(ToBoardNotation(LevelLoader::LoadLevel(2).value()), "H 2 0 2");
}

struct Missing {
  bool daily;
  int level;
  std::string line;
};

TEST_F(LoadLevelTest, AFaultyLevelGivesNoBoardAndOneLineNamingTheFileAndTheReason) {
  folder_.Write("LevelsQOR_Sorted/0.xml", OnlyPlayer(0));
  folder_.Write("LevelsQOR_Sorted/5.xml", "<LevelData PlayerX=\"1\"");
  // This text is well-formed, but its car covers the same cells as the player's, columns 0 and 1
  // of row 2. The fault therefore appears only when the board is built, as blocks 0 and 1.
  folder_.Write("LevelsQOR_Sorted/6.xml",
                Level("PlayerX=\"0\" PlayerY=\"2\"", "<Car Length=\"2\" X=\"0\" Y=\"2\"/>"));
  folder_.Write("Daily Levels/a.xml", OnlyPlayer(0));
  folder_.Write("Daily Levels/b.xml", "not xml");
  // With two daily files the valid positions are 0 and 1, so 2 is the first past the end. A
  // position outside the list gets a message with the file count, since there is no file to name.
  const std::vector<Missing> cases = {
      {false, 3, "Cannot load level file \"LevelsQOR_Sorted/3\": there is no such file"},
      {false, -1, "Cannot load level file \"LevelsQOR_Sorted/-1\": there is no such file"},
      {false, 5, "Cannot load level file \"LevelsQOR_Sorted/5\": XML text is not well-formed"},
      {false, 6, "Cannot load level file \"LevelsQOR_Sorted/6\": blocks 0 and 1 overlap"},
      {true, 1, "Cannot load level file \"Daily Levels/b\": XML text is not well-formed"},
      {true, 2, "Cannot load daily level 2: \"Daily Levels/\" holds 2 level files"},
      {true, -1, "Cannot load daily level -1: \"Daily Levels/\" holds 2 level files"},
  };
  for (const Missing& c : cases) {
    SCOPED_TRACE(c.line);
    game_.log().Clear();
    GameManager::IsDailyLevel = c.daily;
    EXPECT_FALSE(LevelLoader::LoadLevel(c.level));
    // An assertion that stops the test, because the lines below index both entries.
    ASSERT_EQ(game_.log().lines().size(), 2u);
    EXPECT_EQ(game_.log().lines()[0].text, "Load Level " + std::to_string(c.level));
    EXPECT_EQ(game_.log().lines()[1].severity, LogSeverity::Error);
    // Only the start is compared, so the message may go on with further detail after the reason.
    EXPECT_TRUE(game_.log().lines()[1].text.starts_with(c.line)) << game_.log().lines()[1].text;
  }
}

TEST_F(LoadLevelTest, AFailedLoadKeepsTheRecordOfTheLastGoodOne) {
  folder_.Write("LevelsQOR_Sorted/0.xml", OnlyPlayer(3));
  LevelLoader& loader = game_.engine().CreateObject("Loader").AddComponent<LevelLoader>();
  ASSERT_TRUE(LevelLoader::LoadLevel(0));
  // There is no 1.xml, so this load fails. The 3 read below can then only come from the load
  // before it.
  EXPECT_FALSE(LevelLoader::LoadLevel(1));
  EXPECT_EQ(loader.CurData.PlayerX, 3);
}

}  // namespace
}  // namespace torva
