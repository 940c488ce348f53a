// Two copies of the game on one progress database: each save takes in what the other saved
// meanwhile, so neither loses the levels the other completed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_game.h"
#include "persistence/level_records.h"
#include "persistence/progress.h"
#include "persistence/sqlite_key_value_store.h"
#include "tests/support/temp_folder.h"
#include "util/xml.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const char* const kGameKey = "Progress+Game+_game";
const char* const kRecordsKey = "Progress+Records+_records";

std::vector<int> CompletedPractice(const Progress::Game& game) {
  std::vector<int> levels;
  for (int i = 0; i < 10; ++i)
    if (game.GetLevel(Difficulty::PRACTICE, i)) levels.push_back(i + 1);
  return levels;
}

Progress::Game StoredGame(const fs::path& file) {
  SqliteKeyValueStore store(file);
  return XML::Deserialize<Progress::Game>(*store.GetString(kGameKey));
}

// The other copy's quit, as it reaches the shared file: its whole record, written through a
// connection of its own.
void OtherCopySaves(const fs::path& file, const std::vector<int>& practice, int ended, bool rated) {
  Progress::Game other;
  other.Levels_Difficulty_1.assign(10, false);
  for (int level : practice) other.SetLevel(Difficulty::PRACTICE, level - 1);
  other.EndedLevels = ended;
  other.IsRateUs = rated;
  other.LastLevelPlayed = 99;
  SqliteKeyValueStore(file).SetString(kGameKey, XML::Serialize(other));
}

TEST(TwoCopies, NeitherCopyLosesTheLevelsTheOtherCompleted) {
  const struct {
    const char* what;
    std::vector<int> other;  // PRACTICE levels in the other copy's record when it quits
  } cases[] = {
      {"the other started after this one saved", {1, 2, 3, 4, 5}},
      {"both started on an empty store", {3, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder.path() / "progress.db";
    HeadlessGame::Options options;
    options.external_store = std::make_shared<SqliteKeyValueStore>(file);
    auto copy_a = std::make_unique<HeadlessGame>(options);
    copy_a->RegisterScene("Menu", [](Engine&) {});
    Progress::Game& game = Progress::game();
    for (int level : {1, 2, 3}) {
      game.SetLevel(Difficulty::PRACTICE, level - 1);
      game.EndedLevels += 1;
      Progress::SaveNow();  // as completing a level saves
    }
    game.LastLevelPlayed = 2;

    OtherCopySaves(file, c.other, 7, true);

    // A's next save moment: a scene load takes the other's levels in, and A's menu shows them.
    copy_a->Boot("Menu");
    copy_a->RunFrames(1);
    EXPECT_EQ(CompletedPractice(Progress::game()), (std::vector<int>{1, 2, 3, 4, 5}));
    // A plays on, then quits and writes its whole record.
    Progress::game().SetLevel(Difficulty::PRACTICE, 5);
    copy_a->engine().Quit();
    copy_a.reset();

    const Progress::Game stored = StoredGame(file);
    EXPECT_EQ(CompletedPractice(stored), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(stored.EndedLevels, 7) << "the larger count";
    EXPECT_TRUE(stored.IsRateUs) << "a flag once set stays set";
    EXPECT_EQ(stored.LastLevelPlayed, 2) << "the copy that saved last played this level";
  }
}

TEST(TwoCopies, AStoredTextThatIsNoRecordAddsNothingAndIsWrittenOver) {
  TempFolder folder;
  const fs::path file = folder.path() / "progress.db";
  HeadlessGame::Options options;
  options.external_store = std::make_shared<SqliteKeyValueStore>(file);
  HeadlessGame game(options);
  Progress::game().SetLevel(Difficulty::EASY, 4);
  Progress::SaveNow();
  SqliteKeyValueStore(file).SetString(kGameKey, "<Game><Levels_Difficulty_2>");
  Progress::SaveNow();
  EXPECT_TRUE(StoredGame(file).GetLevel(Difficulty::EASY, 4));
  EXPECT_EQ(game.log().lines().size(), 0u);
}

TEST(TwoCopiesOfTheRecords, NeitherCopyLosesTheOthersBests) {
  TempFolder folder;
  const fs::path file = folder.path() / "progress.db";
  HeadlessGame::Options options;
  options.external_store = std::make_shared<SqliteKeyValueStore>(file);
  auto copy_a = std::make_unique<HeadlessGame>(options);
  std::vector<LevelBest>& easy = *Progress::records().Bests(Difficulty::EASY);
  LevelRecords::Record(easy, 0, 9, 1);  // A: level 1 in 9, level 2 in 4
  LevelRecords::Record(easy, 1, 4, 3);
  Progress::SaveNow();

  // The other copy, started before A's save, saves its own solves.
  LevelRecords other;
  other.Levels_Difficulty_2 = {{0, 6, 2}, {1, 7, 2}, {2, 5, 3}};
  other.Daily_Levels = {{30, 12, 3}};
  SqliteKeyValueStore(file).SetString(kRecordsKey, XML::Serialize(other));

  Progress::SaveNow();  // A's next save takes the other's in
  copy_a->engine().Quit();
  copy_a.reset();
  const LevelRecords stored =
      XML::Deserialize<LevelRecords>(*SqliteKeyValueStore(file).GetString(kRecordsKey));
  const std::vector<LevelBest>& merged = stored.Levels_Difficulty_2;
  EXPECT_EQ(LevelRecords::Find(merged, 0), (LevelBest{0, 6, 2})) << "the other's better";
  EXPECT_EQ(LevelRecords::Find(merged, 1), (LevelBest{1, 4, 3})) << "this copy's better";
  EXPECT_EQ(LevelRecords::Find(merged, 2), (LevelBest{2, 5, 3})) << "the other's alone";
  EXPECT_EQ(LevelRecords::Find(stored.Daily_Levels, 30), (LevelBest{30, 12, 3}));
}

// A puzzle taken out of MY PUZZLES while the other copy's stored record still lists it stays
// out through this copy's next save and a restart; the other's new puzzle comes in.
TEST(TwoCopiesOfTheRecords, ARemovedPuzzleStaysRemovedThroughTheOthersListAndARestart) {
  TempFolder folder;
  const fs::path file = folder.path() / "progress.db";
  HeadlessGame::Options options;
  options.external_store = std::make_shared<SqliteKeyValueStore>(file);
  auto copy_a = std::make_unique<HeadlessGame>(options);
  ASSERT_TRUE(Progress::records().SaveOwn("1AAAAAAAL", 4));
  ASSERT_TRUE(Progress::records().SaveOwn("1nAAAAAA8", 9));
  Progress::SaveNow();

  LevelRecords other;  // started before the removal: it lists the puzzle still
  other.Own_Puzzles = {{"1AAAAAAAL", 4}, {"1ZAAAAAA2", 6}};
  SqliteKeyValueStore(file).SetString(kRecordsKey, XML::Serialize(other));

  ASSERT_TRUE(Progress::records().RemoveOwn("1AAAAAAAL"));
  Progress::SaveNow();
  const std::vector<OwnPuzzle> kept{{"1nAAAAAA8", 9}, {"1ZAAAAAA2", 6}};
  EXPECT_EQ(Progress::records().Own_Puzzles, kept);
  copy_a->engine().Quit();
  copy_a.reset();

  options.external_store = std::make_shared<SqliteKeyValueStore>(file);
  auto restarted = std::make_unique<HeadlessGame>(options);
  EXPECT_EQ(Progress::records().Own_Puzzles, kept) << "after a restart";
}

}  // namespace
}  // namespace torva
