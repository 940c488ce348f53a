// The bests and stars of the levels played, as their own record beside the Game and Settings
// records: how a solve is taken in, a store of today without them, damaged texts, and two copies
// of the game on one database.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/star_rating.h"
#include "engine/headless/headless_game.h"
#include "persistence/level_records.h"
#include "persistence/progress.h"
#include "util/xml.h"

namespace torva {
namespace {

// Follows a level's best from the solve to the store and back. Record folds a solve into a list,
// Find reads one level out of it however its entries are repeated or damaged, and Progress loads
// and saves the whole as XML under the third key below, apart from the game and settings.
// MergeStored joins the records of two copies of the game, where bests, dates, shared boards and
// own puzzles each have their own rule for which side wins. Text written before a field existed
// must still read, with that field at its default.
const char* const kGameKey = "Progress+Game+_game";
const char* const kSettingsKey = "Progress+Settings+_settings";
const char* const kRecordsKey = "Progress+Records+_records";

// A Game record of today with the first three EASY levels completed, its lists at full length
// so the starting data appends nothing.
std::string GameOfToday() {
  // Saving must give back the same bytes later on, so the lists have to be at full length already:
  // anything appended on loading would change the text.
  Progress::Game game;
  game.EndedLevels = 4;
  game.Levels_Difficulty_1.assign(10, false);
  for (std::vector<bool>* list :
       {&game.Levels_Difficulty_2, &game.Levels_Difficulty_3, &game.Levels_Difficulty_4,
        &game.Levels_Difficulty_5, &game.Levels_Difficulty_6})
    list->assign(280, false);
  game.Levels_Difficulty_7.assign(290, false);
  for (std::size_t i = 0; i < 3; ++i) game.Levels_Difficulty_2[i] = true;
  return XML::Serialize(game);
}

std::string SettingsOfToday() {
  Progress::Settings settings;
  settings.IsSetup = true;
  settings.LanguageId = "Ukrainian";
  return XML::Serialize(settings);
}

TEST(StarRating, ThreeAtParTwoUpToParAndAHalfRoundedUpOneAbove) {
  // The limit for two stars is par times 1.5, rounded up. In the last row 1431655765 x 1.5 is
  // 2147483647.5, which rounds up to 2147483648, one more than a 32-bit int holds. The rating has
  // to get past that without overflowing for the largest move count to earn its two stars.
  const struct {
    int moves, par, stars;
  } cases[] = {
      {4, 4, 3},
      {5, 4, 2},
      {6, 4, 2},
      {7, 4, 1},  // ceil(4 x 1.5) = 6
      {3, 3, 3},
      {4, 3, 2},
      {5, 3, 2},
      {6, 3, 1},  // ceil(4.5) = 5
      {1, 1, 3},
      {2, 1, 2},
      {3, 1, 1},  // ceil(1.5) = 2
      {2, 9, 3},  // under a par, still three
      {5, 0, 0},
      {0, 4, 0},  // no par, or no solve: nothing to rate
      {2147483647, 2147483647, 3},
      {2147483647, 1431655765, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StarRating(c.moves, c.par), c.stars) << c.moves << " moves, par " << c.par;
}

TEST(LevelRecords, ASolveKeepsTheFewestMovesAndTheMostStars) {
  // The rows run in order on one list, so each expects what the rows before it left behind.
  // earlier is the best held before this solve; a first solve has none and is therefore not a new
  // best. A solve of no moves reports no earlier best either, although 6 is held by then.
  const struct {
    const char* what;
    int moves, stars;
    std::optional<int> earlier;
    bool newBest;
    LevelBest after;
  } solves[] = {
      {"the first solve", 9, 1, std::nullopt, false, {5, 9, 1}},
      {"a worse one", 11, 1, 9, false, {5, 9, 1}},
      {"an equal one", 9, 1, 9, false, {5, 9, 1}},
      {"a better one", 6, 2, 9, true, {5, 6, 2}},
      {"a worse one with fewer stars", 12, 1, 6, false, {5, 6, 2}},
      {"no moves at all", 0, 0, std::nullopt, false, {5, 6, 2}},
  };
  std::vector<LevelBest> list{{2, 4, 3}};
  for (const auto& s : solves) {
    SCOPED_TRACE(s.what);
    const LevelRecords::Outcome outcome = LevelRecords::Record(list, 5, s.moves, s.stars);
    EXPECT_EQ(outcome.earlierMoves, s.earlier);
    EXPECT_EQ(outcome.newBest, s.newBest);
    EXPECT_EQ(LevelRecords::Find(list, 5), s.after);
  }
  EXPECT_EQ(list.size(), 2u) << "one entry a level";
  EXPECT_EQ(LevelRecords::Find(list, 2), (LevelBest{2, 4, 3})) << "another level is left alone";
  EXPECT_FALSE(LevelRecords::Find(list, 7));
  // Refused without an error: the outcome is not looked at, only that the list has not grown.
  LevelRecords::Record(list, -1, 3, 3);
  EXPECT_EQ(list.size(), 2u) << "no level has a negative index";
}

TEST(LevelRecords, StoredEntriesOutOfTheirRangeReadAsUnknownAndRepeatsAsOne) {
  // Zero moves means unknown and not the fewest, so level 3 takes 7 from 7 and 9, and 3 from the
  // stars 2, 0 and 3. For level 4 the -5 reads as 0 and the 9 stars as 3. Level 6 has neither
  // moves nor stars left, so Find gives nothing.
  const std::vector<LevelBest> list{
      {3, 0, 2},  {3, 7, 0}, {3, 9, 3},  // one level in three entries: the fewest, the most
      {4, -5, 9},                        // no moves, stars past three
      {6, 0, 0},                         // nothing known
  };
  EXPECT_EQ(LevelRecords::Find(list, 3), (LevelBest{3, 7, 3}));
  EXPECT_EQ(LevelRecords::Find(list, 4), (LevelBest{4, 0, 3}));
  EXPECT_FALSE(LevelRecords::Find(list, 6));

  LevelRecords records;
  // Counts levels and not entries, and only those with three stars: index 0 is there twice but
  // counts once, 9 counts, 10 is out of range and 2 has just two stars.
  records.Levels_Difficulty_1 = {{0, 1, 3}, {0, 1, 3}, {9, 4, 3}, {10, 4, 3}, {2, 5, 2}};
  EXPECT_EQ(records.PerfectLevels(Difficulty::PRACTICE), 2)
      << "level 1 once, level 10; index 10 is past the ten practice levels";
  // A value outside the enum has no list, and must count nothing instead of reaching for one.
  EXPECT_EQ(records.PerfectLevels(static_cast<Difficulty>(9)), 0);
}

class ProgressRecordsTest : public ::testing::Test {
 protected:
  // A new start of the game on storage holding these texts.
  void StartWith(const std::vector<std::pair<std::string, std::string>>& values) {
    // The old game has to go first: the assignment alone would build the new one while the old one
    // is still alive.
    game_.reset();
    game_ = std::make_unique<HeadlessGame>();
    // The texts must be in the store before Progress is first used, since that use loads the
    // records. Once StartWith returns, any log lines and set-aside copies from loading are already
    // there to check.
    for (const auto& [key, text] : values) game_->store().SetString(key, text);
    Progress::game();
  }
  std::optional<std::string> Stored(const std::string& key) {
    return game_->store().GetString(key);
  }

  std::unique_ptr<HeadlessGame> game_;
};

TEST_F(ProgressRecordsTest, AStoreOfTodayLoadsEveryLevelWithNoBestAndKeepsItsBytes) {
  const std::string game = GameOfToday(), settings = SettingsOfToday();
  StartWith({{kGameKey, game}, {kSettingsKey, settings}});
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Progress::game().GetLevel(Difficulty::EASY, i)) << i;
  EXPECT_EQ(Progress::game().CompletedLevels(Difficulty::EASY), 3);
  EXPECT_EQ(Progress::records(), LevelRecords{}) << "no stars invented for the levels before";
  EXPECT_TRUE(game_->log().lines().empty());
  Progress::Save();
  // Compared as text and not as values: loading and saving a store without records must not alter
  // the other two records at all.
  EXPECT_EQ(Stored(kGameKey), game);
  EXPECT_EQ(Stored(kSettingsKey), settings);
  // The records are written even when there is nothing in them, so the key exists after the first
  // save.
  EXPECT_EQ(XML::Deserialize<LevelRecords>(*Stored(kRecordsKey)), LevelRecords{});
}

TEST_F(ProgressRecordsTest, BestsSurviveARestart) {
  StartWith({});
  LevelRecords::Record(*Progress::records().Bests(Difficulty::ALIEN), 289, 40, 2);
  LevelRecords::Record(Progress::records().Daily_Levels, 200, 13, 3);
  Progress::SaveNow();
  // A copy, since StartWith destroys the game together with the store the text came from.
  const std::string text = *Stored(kRecordsKey);
  StartWith({{kRecordsKey, text}});
  EXPECT_EQ(LevelRecords::Find(*Progress::records().Bests(Difficulty::ALIEN), 289),
            (LevelBest{289, 40, 2}));
  EXPECT_EQ(LevelRecords::Find(Progress::records().Daily_Levels, 200), (LevelBest{200, 13, 3}));
  EXPECT_NE(text.find("<Best Level=\"289\" Moves=\"40\" Stars=\"2\" />"), std::string::npos)
      << text;
}

TEST_F(ProgressRecordsTest, ARecordsTextThatIsNotWellFormedIsKeptAsideWithOneLine) {
  const std::string broken = "<Records><Levels_Difficulty_2><Best Level=\"1\" Moves=";
  StartWith({{kGameKey, GameOfToday()}, {kRecordsKey, broken}});
  // The unreadable text moves to its own key with ".corrupt" added, so the later Save can write a
  // fresh record under the usual key without losing it.
  EXPECT_EQ(Stored(std::string(kRecordsKey) + ".corrupt"), broken);
  ASSERT_EQ(game_->log().lines().size(), 1u);
  EXPECT_EQ(game_->log().Count("Stored record \"Progress+Records+_records\" cannot be read"), 1u)
      << game_->log().lines()[0].text;
  EXPECT_EQ(Progress::records(), LevelRecords{});
  EXPECT_EQ(Progress::game().CompletedLevels(Difficulty::EASY), 3) << "the levels stay";
  Progress::Save();
  EXPECT_EQ(Stored(std::string(kRecordsKey) + ".corrupt"), broken) << "never written over";
}

TEST_F(ProgressRecordsTest, AValueThatDoesNotReadTakesItsDefaultAlone) {
  // This text is well-formed XML with one bad number, so the damage stays with that value: Moves
  // falls back to 0, which means unknown, and the rest of the entry and its neighbour are kept.
  // The text as a whole did read, so no ".corrupt" copy is made.
  StartWith({{kRecordsKey,
              "<Records><Levels_Difficulty_2><Best Level=\"1\" Moves=\"x\" Stars=\"2\" />"
              "<Best Level=\"2\" Moves=\"8\" Stars=\"3\" /></Levels_Difficulty_2></Records>"}});
  ASSERT_EQ(game_->log().lines().size(), 1u);
  EXPECT_EQ(game_->log().Count(
                "\"Progress+Records+_records\": Levels_Difficulty_2/Best/@Moves does not read"),
            1u)
      << game_->log().lines()[0].text;
  const std::vector<LevelBest>& easy = *Progress::records().Bests(Difficulty::EASY);
  EXPECT_EQ(LevelRecords::Find(easy, 1), (LevelBest{1, 0, 2})) << "its stars stay";
  EXPECT_EQ(LevelRecords::Find(easy, 2), (LevelBest{2, 8, 3}));
  EXPECT_FALSE(Stored(std::string(kRecordsKey) + ".corrupt"));
}

TEST(LevelRecordsDates, ADailyBestKeepsTheEarlierDateThatReadsAndOldTextReadsUnchanged) {
  // The date is merged apart from the moves: in the fourth row the stored entry wins with 4 moves,
  // yet the held date stays because it is earlier. A text that is no calendar day counts as no
  // date, so 2026-02-30 gives way to 2026-02-28 and does not win or lose by comparison.
  const struct {
    std::vector<LevelBest> held;
    std::vector<LevelBest> stored;
    std::optional<std::string> date;
  } cases[] = {
      {{{3, 5, 3, "2026-12-25"}}, {}, "2026-12-25"},
      {{{3, 5, 3}}, {{3, 6, 2, "2026-01-02"}}, "2026-01-02"},  // none held: the other's
      {{{3, 5, 3, "2026-12-25"}}, {{3, 4, 3, "2025-12-25"}}, "2025-12-25"},  // the earlier
      {{{3, 5, 3, "2025-12-25"}}, {{3, 4, 3, "2026-12-25"}}, "2025-12-25"},
      {{{3, 5, 3, "25.12.2026"}}, {}, std::nullopt},  // hand-edited: no date
      {{{3, 5, 3, "2026-02-30"}}, {{3, 5, 3, "2026-02-28"}}, "2026-02-28"},
      {{{3, 5, 3}}, {{4, 5, 3, "2026-02-28"}}, std::nullopt},  // another level's
  };
  for (const auto& c : cases) {
    LevelRecords held;
    held.Daily_Levels = c.held;
    LevelRecords stored;
    stored.Daily_Levels = c.stored;
    held.MergeStored(stored);
    EXPECT_EQ(LevelRecords::DateOf(held.Daily_Levels, 3), c.date);
    const LevelRecords read = XML::Deserialize<LevelRecords>(XML::Serialize(held));
    EXPECT_EQ(read, held) << "the date reads back";
  }
  std::vector<LevelBest> daily;
  // The second solve betters both moves and stars, but the date tells when the level was first
  // solved and must not move with the best.
  LevelRecords::Record(daily, 7, 9, 2, "2026-03-01");
  LevelRecords::Record(daily, 7, 8, 3, "2026-04-01");
  EXPECT_EQ(daily, (std::vector<LevelBest>{{7, 8, 3, "2026-03-01"}})) << "the first day stays";

  // A record stored before dates were kept reads as it did and writes the same text again.
  const std::string before =
      "<Records><Daily_Levels><Best Level=\"30\" Moves=\"12\" Stars=\"3\" /></Daily_Levels>"
      "</Records>";
  const LevelRecords old = XML::Deserialize<LevelRecords>(before);
  EXPECT_EQ(old.Daily_Levels, (std::vector<LevelBest>{{30, 12, 3}}));
  // The search text closes the element right after Stars, so an empty date attribute written there
  // would fail it.
  EXPECT_NE(XML::Serialize(old).find("<Best Level=\"30\" Moves=\"12\" Stars=\"3\" />"),
            std::string::npos);
}

TEST(LevelRecordsShared, ASharedBoardKeepsItsBestByItsCodeAndTwoCopiesMerge) {
  LevelRecords held;
  EXPECT_FALSE(held.RecordShared("1AAAAAAAL", 5, 2).earlierMoves);
  const LevelRecords::Outcome again = held.RecordShared("1AAAAAAAL", 4, 3);
  EXPECT_EQ(again.earlierMoves, 5);
  EXPECT_TRUE(again.newBest);
  held.RecordShared("1nAAAAAA8", 7, 1);
  // An empty code names no board: the solve is dropped, as the list below shows.
  EXPECT_EQ(held.RecordShared("", 3, 3).earlierMoves, std::nullopt);
  EXPECT_EQ(held.Shared_Boards,
            (std::vector<SharedBoardBest>{{"1AAAAAAAL", 4, 3}, {"1nAAAAAA8", 7, 1}}));
  EXPECT_TRUE(held.Bests(Difficulty::PRACTICE)->empty() && held.Daily_Levels.empty());

  // Another copy's: the fewer moves and more stars of each code; unknown entries and an
  // entry with no code come to nothing.
  LevelRecords stored;
  // Against the held entries, 1nAAAAAA8 improves from 7 moves to 6, while 9 moves do not worsen
  // the 4 of 1AAAAAAAL. Of the three codes not yet held only 1Dy3LQiykcW is added, which makes
  // three entries in the end.
  stored.Shared_Boards = {
      {"1nAAAAAA8", 6, 1}, {"1AAAAAAAL", 9, 1}, {"1B", 0, 0}, {"", 3, 3}, {"1Dy3LQiykcW", 12, 2}};
  held.MergeStored(stored);
  EXPECT_EQ(held.FindShared("1nAAAAAA8"), (SharedBoardBest{"1nAAAAAA8", 6, 1}));
  EXPECT_EQ(held.FindShared("1AAAAAAAL"), (SharedBoardBest{"1AAAAAAAL", 4, 3}));
  EXPECT_EQ(held.FindShared("1Dy3LQiykcW"), (SharedBoardBest{"1Dy3LQiykcW", 12, 2}));
  EXPECT_FALSE(held.FindShared("1B"));
  EXPECT_EQ(held.Shared_Boards.size(), 3u);
  EXPECT_EQ(XML::Deserialize<LevelRecords>(XML::Serialize(held)), held) << "it reads back";

  // A record stored before shared boards were kept reads with none.
  const LevelRecords old = XML::Deserialize<LevelRecords>(
      "<Records><Daily_Levels><Best Level=\"30\" Moves=\"12\" Stars=\"3\" /></Daily_Levels>"
      "</Records>");
  EXPECT_TRUE(old.Shared_Boards.empty());
  EXPECT_EQ(old.Daily_Levels, (std::vector<LevelBest>{{30, 12, 3}}));
}

TEST(LevelRecordsOwn, MyPuzzlesKeepTheirPlaceStopAtTheLimitAndTwoCopiesMerge) {
  LevelRecords held;
  // True means the puzzle is in the list after the call, not that it was added. False is left for
  // an empty code, a par of 0 and a full list.
  EXPECT_TRUE(held.SaveOwn("1AAAAAAAL", 4));
  EXPECT_TRUE(held.SaveOwn("1nAAAAAA8", 9));
  EXPECT_TRUE(held.SaveOwn("1AAAAAAAL", 4)) << "already there: kept where it was";
  EXPECT_FALSE(held.SaveOwn("", 3));
  EXPECT_FALSE(held.SaveOwn("1B", 0));
  EXPECT_EQ(held.Own_Puzzles, (std::vector<OwnPuzzle>{{"1AAAAAAAL", 4}, {"1nAAAAAA8", 9}}));
  EXPECT_EQ(XML::Deserialize<LevelRecords>(XML::Serialize(held)), held) << "it reads back";

  LevelRecords full;
  for (std::size_t i = 0; i < LevelRecords::kMaxOwnPuzzles; ++i)
    ASSERT_TRUE(full.SaveOwn("1code" + std::to_string(i), 5));
  EXPECT_FALSE(full.SaveOwn("1one-more", 5));
  // The search for the code has to come before the check of the limit, or saving a listed puzzle
  // again would fail once the list is full.
  EXPECT_TRUE(full.SaveOwn("1code7", 5)) << "one already there is no new one";
  held.MergeStored(full);
  EXPECT_EQ(held.Own_Puzzles.size(), LevelRecords::kMaxOwnPuzzles);
  EXPECT_EQ(held.Own_Puzzles[1], (OwnPuzzle{"1nAAAAAA8", 9})) << "its own first";
  // The two held puzzles leave room for 98 of the others, 1code0 to 1code97, which makes 100. The
  // code here is tied to that limit, so changing kMaxOwnPuzzles means changing it too.
  EXPECT_EQ(held.Own_Puzzles.back(), (OwnPuzzle{"1code97", 5})) << "then what there is room for";

  const LevelRecords old =
      XML::Deserialize<LevelRecords>("<Records><HintsUsed>3</HintsUsed></Records>");
  EXPECT_TRUE(old.Own_Puzzles.empty()) << "a record from before MY PUZZLES";
}

TEST(LevelRecordsOwn, ARemovedPuzzleIsRememberedUntilSavedAgainInANewRound) {
  LevelRecords records;
  ASSERT_TRUE(records.SaveOwn("1AAAAAAAL", 4));
  ASSERT_TRUE(records.SaveOwn("1nAAAAAA8", 9));
  EXPECT_TRUE(records.RemoveOwn("1AAAAAAAL"));
  EXPECT_FALSE(records.RemoveOwn("1AAAAAAAL")) << "no longer there";
  EXPECT_FALSE(records.RemoveOwn("1unknown"));
  EXPECT_EQ(records.Own_Puzzles, (std::vector<OwnPuzzle>{{"1nAAAAAA8", 9}}));
  // The removal keeps the round the puzzle was in, here the first, numbered 0. A later merge needs
  // that number to tell an old listing from a new one.
  EXPECT_EQ(records.Own_Removed, (std::vector<RemovedPuzzle>{{"1AAAAAAAL", 0}}));
  EXPECT_EQ(XML::Deserialize<LevelRecords>(XML::Serialize(records)), records) << "it reads back";

  ASSERT_TRUE(records.SaveOwn("1AAAAAAAL", 4));
  // Saving again takes the round of the removal plus one, 0 + 1 = 1, and clears the removal, so a
  // code is never both listed and removed here.
  EXPECT_EQ(records.Own_Puzzles, (std::vector<OwnPuzzle>{{"1nAAAAAA8", 9}, {"1AAAAAAAL", 4, 1}}))
      << "at the end, in its next round";
  EXPECT_TRUE(records.Own_Removed.empty());

  // Removals beyond the limit forget the oldest, so the record stays small.
  LevelRecords many;
  // Runs once more than the limit, so exactly one removal, that of 1code0, has to be forgotten.
  // Each puzzle is removed right after it is saved, which keeps the list of own puzzles from
  // filling up on the way.
  for (std::size_t i = 0; i <= LevelRecords::kMaxRemovedPuzzles; ++i) {
    ASSERT_TRUE(many.SaveOwn("1code" + std::to_string(i), 5));
    ASSERT_TRUE(many.RemoveOwn("1code" + std::to_string(i)));
  }
  EXPECT_EQ(many.Own_Removed.size(), LevelRecords::kMaxRemovedPuzzles);
  EXPECT_EQ(many.Own_Removed.front().Code, "1code1");

  // A record from before removals: its puzzles read in their first round, none removed.
  const LevelRecords old = XML::Deserialize<LevelRecords>(
      "<Records><Own_Puzzles><Own Code=\"1AAAAAAAL\" Par=\"4\" /></Own_Puzzles></Records>");
  // The text has no round, which reads as 0, the same as a puzzle saved for the first time.
  EXPECT_EQ(old.Own_Puzzles, (std::vector<OwnPuzzle>{{"1AAAAAAAL", 4, 0}}));
  EXPECT_TRUE(old.Own_Removed.empty());
}

// One puzzle as each copy holds it when they merge: listed, removed, or neither, and in which
// round; the later round wins, and in the same round the removal.
TEST(LevelRecordsOwn, AMergeKeepsARemovalUnlessThePuzzleWasSavedAgainSince) {
  const std::string code = "1AAAAAAAL";
  // Each number is a round, and an empty one means the code is not in that list. Both empty is a
  // copy that knows nothing of the puzzle.
  struct Copy {
    std::optional<std::int32_t> listed;
    std::optional<std::int32_t> removed;
  };
  const auto make = [&](const Copy& c) {
    LevelRecords r;
    if (c.listed) r.Own_Puzzles.push_back({code, 4, *c.listed});
    if (c.removed) r.Own_Removed.push_back({code, *c.removed});
    return r;
  };
  // In each row the copies are written as listed, then removed. In the third, listed in round 1
  // beats removed in round 0; in the fifth both are in round 1, so the removal wins. The sixth
  // keeps a removal although this copy never had the puzzle, so that it can still pass the removal
  // on.
  const struct {
    const char* what;
    Copy held, stored, expected;
  } cases[] = {
      {"this copy removed what the store still lists", {{}, 0}, {0, {}}, {{}, 0}},
      {"the other copy removed what this one lists", {0, {}}, {{}, 0}, {{}, 0}},
      {"this copy saved it again after the other's removal", {1, {}}, {{}, 0}, {1, {}}},
      {"the other copy saved it again after this one's removal", {{}, 0}, {1, {}}, {1, {}}},
      {"removed again in the round it was saved again", {{}, 1}, {1, {}}, {{}, 1}},
      {"a removal this copy never listed is kept for a third", {}, {{}, 0}, {{}, 0}},
      {"both list it, in different rounds", {0, {}}, {2, {}}, {2, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelRecords held = make(c.held);
    held.MergeStored(make(c.stored));
    const LevelRecords expected = make(c.expected);
    // Both lists are compared, so a merge that left the code listed and removed at once would
    // fail.
    EXPECT_EQ(held.Own_Puzzles, expected.Own_Puzzles);
    EXPECT_EQ(held.Own_Removed, expected.Own_Removed);
  }
}

TEST(LevelRecordsDates, DailyDatesAreCalendarDaysAsText) {
  // The time of day is dropped, and the year is padded to four digits. The fixed width also makes
  // the order of the texts the order of the days.
  EXPECT_EQ(DailyDateText({2026, 12, 25, 23, 59, 59}), "2026-12-25");
  EXPECT_EQ(DailyDateText({987, 1, 2, 0, 0, 0}), "0987-01-02");
  for (const char* good : {"2026-12-25", "2024-02-29", "0001-01-01", "9999-12-31"})
    EXPECT_TRUE(IsDailyDate(good)) << good;
  // The last two are ten characters long like a real date, so checking the length is not enough:
  // the dashes must be in their places and everything else must be a digit, with no sign.
  // 2025-02-29 fails because 2025 is no leap year, while the same day of 2024 passes above.
  for (const char* bad : {"", "2026-12-5", "2026/12/25", "2025-02-29", "2026-13-01", "2026-00-10",
                          "0000-01-01", "2026-12-32", "2026-12-25 ", "+026-12-25", "20261225xx"})
    EXPECT_FALSE(IsDailyDate(bad)) << bad;
}

}  // namespace
}  // namespace torva
