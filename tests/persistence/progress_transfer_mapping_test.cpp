// The progress file's text from the records and back, on a catalogue of three levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_notation.h"
#include "core/share_code.h"
#include "levels/game_manager.h"

#include "persistence/progress_export.h"
#include "persistence/progress_import.h"

namespace torva {
namespace {

// Level indices count from 0 here and from 1 in the file, so EASY 6 is written as level 7 and
// ALIEN 289 as level 290. The last number of each level is its par. The daily boards have no index
// of their own; their position in the list is their place.
CatalogueBoards Catalogue() {
  CatalogueBoards c;
  c.levels = {{Difficulty::PRACTICE, 0, "H 2 0 2", 1},
              {Difficulty::EASY, 6, "H 2 0 2, V 1 3 2", 9},
              {Difficulty::ALIEN, 289, "H 2 1 2", 52}};
  c.daily = {"H 2 0 2, V 0 2 3", "H 2 3 2"};
  return c;
}

// A new Game has empty lists, and SetLevel would throw on them. Each list is filled to its
// catalogue length first, as a loaded record would have it.
Progress::Game Flags() {
  Progress::Game game;
  for (const auto& [dif, count] : GameManager::LevelsCount)
    game.GetLevels(dif)->assign(static_cast<std::size_t>(count), false);
  return game;
}

// The text is compared exactly, then read back and merged into empty records, which must export to
// the same text again.
TEST(ProgressTransferMapping, RecordsBecomeTheFileAndTheFileTheSameRecords) {
  Progress::Game game = Flags();
  game.SetLevel(Difficulty::EASY, 6);
  LevelRecords records;
  records.Levels_Difficulty_2 = {{6, 11, 2}};
  // Zero stars stand for none, so the file shows null for them and reading gives 0 again.
  records.Levels_Difficulty_7 = {{289, 60, 0}};
  // The daily records are out of order on purpose. The export goes by place, writes a missing date
  // as null and drops index 7, because the catalogue has only two daily boards. That is why the
  // records read back below are sorted and one shorter.
  records.Daily_Levels = {{1, 4, 3, "2026-12-25"}, {0, 8, 2}, {7, 3, 3}};  // 7: past the list
  const std::string text = ProgressExportText(Catalogue(), game, records);
  EXPECT_EQ(text,
            "{\"format\": \"torva-progress\", \"version\": 1,\n \"levels\": [\n"
            "  {\"difficulty\": \"PRACTICE\", \"level\": 1, \"board\": \"H 2 0 2\", \"par\": 1, "
            "\"completed\": false, \"best\": null, \"stars\": null},\n"
            "  {\"difficulty\": \"EASY\", \"level\": 7, \"board\": \"H 2 0 2, V 1 3 2\", \"par\": "
            "9, \"completed\": true, \"best\": 11, \"stars\": 2},\n"
            "  {\"difficulty\": \"ALIEN\", \"level\": 290, \"board\": \"H 2 1 2\", \"par\": 52, "
            "\"completed\": false, \"best\": 60, \"stars\": null}\n ],\n \"daily\": [\n"
            "  {\"place\": 1, \"date\": null, \"board\": \"H 2 0 2, V 0 2 3\", \"best\": 8, "
            "\"stars\": 2},\n"
            "  {\"place\": 2, \"date\": \"2026-12-25\", \"board\": \"H 2 3 2\", \"best\": 4, "
            "\"stars\": 3}\n ]}\n");

  const ImportedProgress read = ReadProgressImport(text, Catalogue());
  EXPECT_EQ(read.game, game);
  EXPECT_EQ(read.records.Levels_Difficulty_2, records.Levels_Difficulty_2);
  EXPECT_EQ(read.records.Levels_Difficulty_7, records.Levels_Difficulty_7);
  EXPECT_EQ(read.records.Daily_Levels,
            (std::vector<LevelBest>{{0, 8, 2}, {1, 4, 3, "2026-12-25"}}));
  Progress::Game empty = Flags();
  LevelRecords none;
  MergeImportedProgress(read, empty, none);
  EXPECT_EQ(ProgressExportText(Catalogue(), empty, none), text)
      << "an empty store takes the file whole";
}

// Best and stars are merged separately, so the result can mix both sides. For EASY 7 the store has
// 11 slides and 2 stars and the file 13 and 3, which gives 11 and 3. For the first daily board, 5
// and 2 against 4 and 1 give 4 and 2.
TEST(ProgressTransferMapping, AMergeKeepsCompletionsTheSmallerBestTheMoreStarsAndCounters) {
  Progress::Game game = Flags();
  game.SetLevel(Difficulty::PRACTICE, 0);
  game.EndedLevels = 12;
  LevelRecords records;
  records.Levels_Difficulty_2 = {{6, 11, 2}};
  records.Daily_Levels = {{0, 5, 2}};
  const std::string file =
      "{\"format\": \"torva-progress\", \"version\": 1, \"levels\": ["
      "{\"difficulty\": \"EASY\", \"level\": 7, \"board\": \"H 2 0 2, V 1 3 2\", \"par\": 9, "
      "\"completed\": true, \"best\": 13, \"stars\": 3},"
      "{\"difficulty\": \"PRACTICE\", \"level\": 1, \"board\": \"H 2 0 2\", \"par\": 1, "
      "\"completed\": false, \"best\": null, \"stars\": null}],"
      "\"daily\": [{\"place\": 1, \"date\": \"2026-01-01\", \"board\": \"H 2 0 2, V 0 2 3\", "
      "\"best\": 4, \"stars\": 1}]}";
  MergeImportedProgress(ReadProgressImport(file, Catalogue()), game, records);
  EXPECT_TRUE(game.GetLevel(Difficulty::PRACTICE, 0)) << "completed here, not in the file";
  EXPECT_TRUE(game.GetLevel(Difficulty::EASY, 6));
  // The file format has no field for this counter, so the imported game carries its default, which
  // must not replace the 12.
  EXPECT_EQ(game.EndedLevels, 12) << "no counter lowered";
  EXPECT_EQ(LevelRecords::Find(records.Levels_Difficulty_2, 6), (LevelBest{6, 11, 3}));
  EXPECT_EQ(LevelRecords::Find(records.Daily_Levels, 0), (LevelBest{0, 4, 2}));
  // The stored daily record had no date, so it takes the one from the file.
  EXPECT_EQ(LevelRecords::DateOf(records.Daily_Levels, 0), "2026-01-01");
}

// Messages use two ways of counting: the position in the array starts at 0, while the level and
// place numbers are those written in the file, from 1. So the first entry with level 8 is reported
// as levels[0] and EASY 8.
TEST(ProgressTransferMapping, ALevelOutsideTheCatalogueOrTwiceIsRefused) {
  const std::string head = "{\"format\": \"torva-progress\", \"version\": 1, \"levels\": [";
  const std::string easy7 =
      "{\"difficulty\": \"EASY\", \"level\": 7, \"board\": \"H 2 0 2, V 1 3 2\", \"par\": 9, "
      "\"completed\": true, \"best\": null, \"stars\": null}";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {head + "{\"difficulty\": \"EASY\", \"level\": 8, \"board\": \"H 2 0 2\", \"par\": 9, "
              "\"completed\": true, \"best\": null, \"stars\": null}], \"daily\": []}",
       "levels[0]: EASY 8 is not in the catalogue"},
      {head + easy7 + ", " + easy7 + "], \"daily\": []}", "levels[1]: EASY 7 is given twice"},
      {head + "]}", "the file: no \"daily\""},
      {head + "{\"difficulty\": \"EASY\"}], \"daily\": []}", "levels[0]: no \"level\""},
      {head + "], \"daily\": [{\"place\": 1, \"date\": null, \"board\": \"H 2 0 2, V 0 2 3\", "
              "\"best\": null, \"stars\": null}]}",
       "daily[0]: daily level 1 has neither a best nor stars"},
  };
  for (const auto& c : cases) {
    try {
      ReadProgressImport(c.text, Catalogue());
      // Reached only when the import did not throw. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const ProgressImportError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// MY PUZZLES go out by code with their par and best, and come back into an empty store whole;
// into one that has them, the smaller best.
TEST(ProgressTransferMapping, OwnPuzzlesGoOutAndComeBackWithTheSmallerBest) {
  // The slide counts noted here matter: the import works out the fewest slides of a board itself
  // and compares them with the par in the file.
  const std::string two = ShareCode(ParseBoardNotation("H 2 1 2, V 2 3 2"));  // 2 slides
  const std::string one = ShareCode(ParseBoardNotation("H 2 0 2"));           // 1 slide
  LevelRecords records;
  ASSERT_TRUE(records.SaveOwn(two, 2));
  ASSERT_TRUE(records.SaveOwn(one, 1));
  // Three slides and two stars on the first puzzle. Only the best goes into the "own" section,
  // which has no field for stars; the second puzzle has no result, so its best is null.
  records.RecordShared(two, 3, 2);
  const std::string text = ProgressExportText(Catalogue(), Flags(), records);
  const std::string own = " \"own\": [\n  {\"code\": \"" + two +
                          "\", \"par\": 2, \"best\": 3},\n  {\"code\": \"" + one +
                          "\", \"par\": 1, \"best\": null}\n ]}\n";
  // Without this check a text shorter than the expected ending would make the unsigned subtraction
  // wrap, and substr would throw instead of showing the text.
  ASSERT_GE(text.size(), own.size());
  EXPECT_EQ(text.substr(text.size() - own.size()), own) << text;

  Progress::Game game = Flags();
  LevelRecords none;
  MergeImportedProgress(ReadProgressImport(text, Catalogue()), game, none);
  EXPECT_EQ(none.Own_Puzzles, records.Own_Puzzles);
  EXPECT_EQ(ProgressExportText(Catalogue(), game, none), text) << "an empty store takes it whole";

  LevelRecords better;
  better.SaveOwn(one, 1);
  // This store has a result for the first puzzle but does not list it as its own. The merge
  // therefore appends the puzzle after the one already there and keeps 2 slides against the file's
  // 3, along with the 3 stars the file knows nothing about.
  better.RecordShared(two, 2, 3);
  MergeImportedProgress(ReadProgressImport(text, Catalogue()), game, better);
  EXPECT_EQ(better.Own_Puzzles, (std::vector<OwnPuzzle>{{one, 1}, {two, 2}}))
      << "its own first, then the file's it did not have";
  EXPECT_EQ(better.FindShared(two), (SharedBoardBest{two, 2, 3}));
}

// An own puzzle is checked by opening its code and solving the board, not by trusting the numbers
// beside it. The repeated code shows that a good entry before the bad one does not get the file
// accepted.
TEST(ProgressTransferMapping, AnOwnPuzzleThatDoesNotCheckRefusesTheWholeFile) {
  const std::string two = ShareCode(ParseBoardNotation("H 2 1 2, V 2 3 2"));
  const std::string walled = ShareCode(ParseBoardNotation("H 2 0 2, H 2 3 1"));
  std::string broken = two;
  // The last character is swapped for one that is sure to differ, so the code changes whatever it
  // ended in.
  broken.back() = broken.back() == 'A' ? 'B' : 'A';
  const std::string head =
      "{\"format\": \"torva-progress\", \"version\": 1, \"levels\": [], \"daily\": [], \"own\": [";
  // Par and best are passed as raw JSON text, which lets a case write null as easily as a number.
  const auto entry = [](const std::string& code, const std::string& par, const std::string& best) {
    return "{\"code\": \"" + code + "\", \"par\": " + par + ", \"best\": " + best + "}";
  };
  const struct {
    std::string own;
    std::string message;
  } cases[] = {
      {entry(broken, "2", "null"), "own[0].code: \"" + broken + "\" opens no board: "},
      {entry("HELLO", "2", "null"), "own[0].code: \"HELLO\" opens no board: "},
      {entry(two, "3", "null"), "own[0].par: 3 is not the fewest slides of \"" + two + "\", 2"},
      {entry(two, "2", "0"), "own[0].best: 0 is outside 1 to 2147483647"},
      {entry(walled, "1", "null"), "own[0].code: \"" + walled + "\" has no solution"},
      {entry(two, "2", "null") + ", " + entry(two, "2", "4"),
       "own[1]: \"" + two + "\" is given twice"},
      {"{\"code\": \"" + two + "\", \"par\": 2}", "own[0]: no \"best\""},
  };
  for (const auto& c : cases) {
    const std::string text = head + c.own + "]}";
    try {
      ReadProgressImport(text, Catalogue());
      ADD_FAILURE() << "accepted " << text;
    } catch (const ProgressImportError& e) {
      // Only the beginning is compared, because the "opens no board" messages continue with a
      // reason after the colon that the cases leave open.
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
    }
  }
}

}  // namespace
}  // namespace torva
