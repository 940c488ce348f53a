// torva --export-progress and --import-progress run as a player runs them, on a data folder of
// their own: the file of a fresh and of a played store, the way back, bad files refused with the
// store untouched, and the merge.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "engine/headless/headless_game.h"
#include "persistence/level_records.h"
#include "persistence/progress.h"
#include "persistence/sqlite_key_value_store.h"
#include "tests/persistence/read_only_path.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"

namespace torva::testing {
namespace {

namespace fs = std::filesystem;

std::size_t Count(const std::string& text, const std::string& part) {
  // The search goes on one character after each match, so overlapping matches count too: "aa" is
  // found twice in "aaa".
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// Every file of a folder and its bytes, to tell that nothing in it changed.
std::map<std::string, std::string> Bytes(const fs::path& folder) {
  std::map<std::string, std::string> out;
  // The directory iterator throws on a missing folder. A folder that does not exist therefore
  // reads as an empty map, the same as one without files.
  if (!fs::exists(folder)) return out;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) out[e.path().string()] = ReadFile(e.path());
  return out;
}

// Each test has one temporary home, and every data name is a separate XDG_DATA_HOME inside it, so
// one test can hold several players' stores. Play and Stored open a store inside the test process,
// while Torva and Export start the real executable on the same database file.
class ProgressTransfer : public ::testing::Test {
 protected:
  fs::path Data(const std::string& name) const { return home.path() / name; }
  // Has to agree with where torva puts its database under XDG_DATA_HOME, or Play would fill a
  // store the executable does not open.
  fs::path Database(const std::string& data) const { return Data(data) / "torva" / "progress.db"; }

  CommandResult Torva(const std::string& data, const std::string& arguments) const {
    // The command runs inside the temporary home, so plain file names land there and come back
    // unchanged in the messages. The display variables are removed and SDL gets its offscreen and
    // dummy drivers, so no screen or sound device is needed. Paths are quoted for the shell, but
    // `arguments` is not: it is split at spaces.
    return RunCommand("cd '" + home.path().string() +
                      "' && env -u DISPLAY -u WAYLAND_DISPLAY -u TORVA_RESOURCES "
                      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME='" +
                      home.path().string() + "' XDG_DATA_HOME='" + Data(data).string() + "' " +
                      TORVA_EXECUTABLE + " " + arguments);
  }

  std::string Export(const std::string& data, const std::string& file = "out.json") const {
    const CommandResult r = Torva(data, "--export-progress " + file);
    // A failed export is noted but does not stop here, so the caller still gets whatever the file
    // holds.
    EXPECT_EQ(r.status, 0) << r.err;
    return ReadFile(home.path() / file);
  }

  // Changes the records of the store as a run of the game would, and saves them.
  void Play(const std::string& data, const std::function<void()>& change) const {
    // SQLite creates a missing database file but not the folder it belongs in.
    fs::create_directories(Database(data).parent_path());
    HeadlessGame::Options options;
    options.external_store = std::make_shared<SqliteKeyValueStore>(Database(data));
    // The game is made on the store before `change` runs, because `change` reaches the records
    // only through the static Progress. SaveNow then has to come before the game goes away at the
    // end of this method.
    HeadlessGame game(options);
    change();
    Progress::SaveNow();
    game.engine().Quit();
  }

  // The records as the next start of the game reads them.
  std::pair<Progress::Game, LevelRecords> Stored(const std::string& data) const {
    HeadlessGame::Options options;
    options.external_store = std::make_shared<SqliteKeyValueStore>(Database(data));
    HeadlessGame game(options);
    // The pair holds its own copies, made before `game` is destroyed on leaving the method, so the
    // caller can read them afterwards.
    return {Progress::game(), Progress::records()};
  }

  TempFolder home;
};

// EASY 7 completed in 11 with two stars, ALIEN 290 in 60 with one; daily place 4 dated, 9 not.
void PlayedRecords() {
  // Levels and daily places count from 0 here and from 1 in the exported file: index 6 is EASY 7,
  // and daily place 4 is exported as 5. PRACTICE 1 is completed without a best, and ALIEN 290 has
  // a best without being completed, so the two kinds of record are seen apart.
  Progress::game().SetLevel(Difficulty::EASY, 6);
  Progress::game().SetLevel(Difficulty::PRACTICE, 0);
  LevelRecords::Record(*Progress::records().Bests(Difficulty::EASY), 6, 11, 2);
  LevelRecords::Record(*Progress::records().Bests(Difficulty::ALIEN), 289, 60, 1);
  LevelRecords::Record(Progress::records().Daily_Levels, 4, 7, 3, "2026-12-25");
  LevelRecords::Record(Progress::records().Daily_Levels, 9, 12, 2);
}

TEST_F(ProgressTransfer, AFreshStoreExportsEveryLevelNoneCompletedAndCreatesNoStore) {
  const std::string file = Export("fresh");
  EXPECT_TRUE(file.starts_with("{\"format\": \"torva-progress\", \"version\": 1,\n")) << file;
  // Every level is listed whether played or not, so the count is that of all levels in the game.
  EXPECT_EQ(Count(file, "\"difficulty\": "), 1700u);
  EXPECT_EQ(Count(file, "\"completed\": false, \"best\": null, \"stars\": null}"), 1700u);
  EXPECT_NE(file.find("{\"difficulty\": \"PRACTICE\", \"level\": 1, \"board\": \"H 2 0 2\", "
                      "\"par\": 1, \"completed\": false, \"best\": null, \"stars\": null}"),
            std::string::npos);
  EXPECT_EQ(Count(file, "\"difficulty\": \"ALIEN\""), 290u);
  EXPECT_NE(file.find("\"level\": 290,"), std::string::npos);
  EXPECT_TRUE(file.ends_with(" \"daily\": [\n ]}\n")) << "no daily level played";
  // The exported file itself goes to the home folder, outside the data folder looked at here.
  EXPECT_FALSE(fs::exists(Data("fresh"))) << "an export writes nothing in the data folder";
}

TEST_F(ProgressTransfer, APlayedStoreExportsItsCompletionsBestsAndDailyDates) {
  Play("played", PlayedRecords);
  const std::string file = Export("played");
  // The two SetLevel calls of PlayedRecords, EASY 7 and PRACTICE 1; a best alone does not count as
  // completed.
  EXPECT_EQ(Count(file, "\"completed\": true"), 2u);
  EXPECT_NE(file.find("\"difficulty\": \"EASY\", \"level\": 7, \"board\": \""), std::string::npos);
  // Each search covers the whole file, so the bests 11, 60 and 7 differ to show which record was
  // found.
  EXPECT_NE(file.find("\"completed\": true, \"best\": 11, \"stars\": 2}"), std::string::npos);
  EXPECT_NE(file.find("\"completed\": false, \"best\": 60, \"stars\": 1}"), std::string::npos)
      << "a best without the flag is kept as it is";
  EXPECT_NE(file.find("{\"place\": 5, \"date\": \"2026-12-25\", \"board\": \""), std::string::npos);
  EXPECT_NE(file.find("{\"place\": 10, \"date\": null, \"board\": \""), std::string::npos);
  EXPECT_NE(file.find("\"best\": 7, \"stars\": 3}"), std::string::npos);
}

TEST_F(ProgressTransfer, AnExportImportedIntoAnEmptyStoreExportsTheSameFile) {
  Play("played", PlayedRecords);
  const std::string first = Export("played", "first.json");
  const CommandResult r = Torva("empty", "--import-progress first.json");
  ASSERT_EQ(r.status, 0) << r.err;
  // Comparing the whole text also covers the odd records: the best without a completion, the
  // completion without a best and the daily level with no date. The "empty" store has no folder
  // before the import, so the import has to create it.
  EXPECT_EQ(Export("empty", "second.json"), first);
}

TEST_F(ProgressTransfer, ImportMergesCompletionsTheSmallerBestAndTheMoreStars) {
  // The better record lies on opposite sides: theirs has 10 moves against 11 at index 6, mine has
  // 9 against 12 at index 8. Neither keeping the stored record nor taking the imported one each
  // time would pass. The daily level exists only in theirs and must arrive with its date.
  Play("mine", [] {
    Progress::game().SetLevel(Difficulty::EASY, 6);
    LevelRecords::Record(*Progress::records().Bests(Difficulty::EASY), 6, 11, 2);
    LevelRecords::Record(*Progress::records().Bests(Difficulty::EASY), 8, 9, 3);
  });
  Play("theirs", [] {
    Progress::game().SetLevel(Difficulty::EASY, 8);
    LevelRecords::Record(*Progress::records().Bests(Difficulty::EASY), 6, 10, 3);
    LevelRecords::Record(*Progress::records().Bests(Difficulty::EASY), 8, 12, 1);
    LevelRecords::Record(Progress::records().Daily_Levels, 2, 5, 3, "2026-01-03");
  });
  // Only the file is needed, so the returned text is dropped; it stays in the home folder for the
  // import.
  Export("theirs", "theirs.json");
  const CommandResult r = Torva("mine", "--import-progress theirs.json");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto [game, records] = Stored("mine");
  EXPECT_TRUE(game.GetLevel(Difficulty::EASY, 6)) << "completed here";
  EXPECT_TRUE(game.GetLevel(Difficulty::EASY, 8)) << "completed there";
  // The level between the two completed ones shows that no flag slipped to a neighbour.
  EXPECT_FALSE(game.GetLevel(Difficulty::EASY, 7));
  const std::vector<LevelBest>& easy = *records.Bests(Difficulty::EASY);
  EXPECT_EQ(LevelRecords::Find(easy, 6), (LevelBest{6, 10, 3})) << "theirs is better";
  EXPECT_EQ(LevelRecords::Find(easy, 8), (LevelBest{8, 9, 3})) << "mine is better";
  EXPECT_EQ(LevelRecords::Find(records.Daily_Levels, 2), (LevelBest{2, 5, 3}));
  EXPECT_EQ(LevelRecords::DateOf(records.Daily_Levels, 2), "2026-01-03");
}

TEST_F(ProgressTransfer, AFileThatIsNoExportChangesNothingAndSaysWhereInOneLine) {
  Play("mine", PlayedRecords);
  const std::string good = Export("mine", "good.json");
  // Makes a copy of the good export with the first match of `from` changed, so each bad file
  // differs from a valid one in a single place. A `from` that no longer occurs fails the test,
  // rather than letting an unchanged file pass for a bad one.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // The opening of levels[0], long enough that a replacement hits PRACTICE 1 and no later level.
  const std::string first = "{\"difficulty\": \"PRACTICE\", \"level\": 1, \"board\": \"H 2 0 2\"";
  // Several rows are well-formed but contradict the game: PRACTICE 2 with the board of PRACTICE 1,
  // par 4 where the level's is 1, or daily place 6 with the board of place 5. The file cut in half
  // breaks at a point that depends on its length, so only the start of its message is compared.
  // The 100000 open brackets must be stopped by the nesting limit, not by the end of the text.
  // 99999999999 does not fit in 32 bits.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "not JSON: line 1, column 1: the text ends where a value was expected"},
      {"<Records/>", "not JSON: line 1, column 1: not a JSON value"},
      {good.substr(0, good.size() / 2), "not JSON: "},
      {std::string(100000, '['), "nested deeper than"},
      {"[]", "the file: is an array, not an object"},
      {replaced("torva-progress", "other-progress"), "format: \"other-progress\" is not"},
      {replaced("\"version\": 1", "\"version\": 2"), "version: 2 is not 1"},
      {replaced("\"version\": 1", "\"version\": \"1\""), "the file.version: is a string"},
      {replaced("\"levels\"", "\"level_list\""), "the file: an unknown key \"level_list\""},
      {replaced("\"PRACTICE\", \"level\": 1,", "\"EASIEST\", \"level\": 1,"),
       "levels[0].difficulty: \"EASIEST\" is no difficulty"},
      {replaced("\"PRACTICE\", \"level\": 1,", "\"PRACTICE\", \"level\": 11,"),
       "levels[0].level: 11 is outside 1 to 10"},
      {replaced("\"PRACTICE\", \"level\": 1,", "\"PRACTICE\", \"level\": 2,"),
       "levels[0].board: \"H 2 0 2\" is not the board of PRACTICE 2"},
      {replaced(first, "{\"difficulty\": \"PRACTICE\", \"level\": 1, \"board\": \"H 2 0\""),
       "levels[0].board: \"H 2 0\" is not a board"},
      {replaced(first + ", \"par\": 1", first + ", \"par\": 4"),
       "levels[0].par: 4 is not the par of PRACTICE 1, 1"},
      {replaced("\"completed\": true", "\"completed\": 1"), ".completed: is a whole number"},
      {replaced("\"best\": 11", "\"best\": 0"), ".best: 0 is outside 1 to 2147483647"},
      {replaced("\"best\": 11", "\"best\": 99999999999"), ".best: 99999999999 is outside"},
      {replaced("\"stars\": 2}", "\"stars\": 4}"), ".stars: 4 is outside 1 to 3"},
      {replaced("\"stars\": 2}", "\"stars\": -1}"), ".stars: -1 is outside 1 to 3"},
      {replaced("\"par\": 1,", "\"par\": 1, \"par\": 1,"), "the key \"par\" is given twice"},
      {replaced("\"2026-12-25\"", "\"2026-02-30\""), "daily[0].date: \"2026-02-30\" is not a date"},
      {replaced("\"place\": 5", "\"place\": 0"), "daily[0].place: 0 is outside 1 to"},
      {replaced("\"place\": 10", "\"place\": 5"), "daily[1]: daily level 5 is given twice"},
      {replaced("\"place\": 5", "\"place\": 6"), "daily[0].board: "},
  };
  // Taken after the export above, so that the comparison covers the imports alone.
  const std::map<std::string, std::string> before = Bytes(Data("mine"));
  // With no files found, the comparisons below would set one empty map against another and prove
  // nothing.
  ASSERT_FALSE(before.empty());
  for (const auto& c : cases) {
    WriteFile(home.path() / "bad.json", c.text);
    const CommandResult r = Torva("mine", "--import-progress bad.json");
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_TRUE(r.err.starts_with("torva: --import-progress: 'bad.json': ")) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // One line break means one line of output, even for a file with hundreds of lines or a very
    // long one.
    EXPECT_EQ(Count(r.err, "\n"), 1u) << r.err;
    // Compared after every file, so a change to the store shows up at the case that caused it.
    EXPECT_EQ(Bytes(Data("mine")), before) << c.message;
  }
  const CommandResult missing = Torva("mine", "--import-progress none.json");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "torva: --import-progress: 'none.json': no such file to read\n");
}

TEST_F(ProgressTransfer, AnImportTheStoreCannotKeepFailsInOneLineAndLeavesItAsItWas) {
  Play("mine", PlayedRecords);
  Export("mine", "mine.json");
  // A completion of its own gives this store content that a partly written import would alter.
  Play("locked", [] { Progress::game().SetLevel(Difficulty::HARD, 3); });
  const std::map<std::string, std::string> before = Bytes(Data("locked"));
  // Takes effect after `before` was read and while the import runs. It covers the folder of the
  // database, not just the file, since SQLite also creates its journal files there.
  ReadOnlyPath read_only(Database("locked").parent_path());
  // Where the folder cannot be made read-only the import could succeed, so the case is left out
  // with its reason printed.
  if (read_only.failure()) {
    std::cout << "[ SKIPPED  ] the read-only case: " << *read_only.failure() << "\n";
    return;
  }
  const CommandResult r = Torva("locked", "--import-progress mine.json");
  // Status 1 is for a good file whose progress could not be stored; a file refused for its content
  // ends with 2.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("torva: --import-progress: 'mine.json': the progress cannot be saved"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Bytes(Data("locked")), before);
}

TEST_F(ProgressTransfer, AnExportThatCannotBeWrittenFailsInOneLine) {
  // None of these folders exists, and the message must repeat the path as it was typed, not made
  // absolute.
  const CommandResult r = Torva("fresh", "--export-progress no/such/folder/out.json");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.starts_with("torva: --export-progress: cannot write 'no/such/folder/out.json'"))
      << r.err;
  EXPECT_EQ(Count(r.err, "\n"), 1u) << r.err;
}

}  // namespace
}  // namespace torva::testing
