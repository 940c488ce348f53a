// The player's best solve of each level played: the fewest slides and the stars they earned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/local_date_time.h"
#include "levels/difficulty.h"

namespace torva {

// One level's best, by its index within its difficulty (from 0) or its daily position.
struct LevelBest {
  std::int32_t Level = -1;
  std::int32_t Moves = 0;  // the fewest slides; 0 when none is known
  std::int32_t Stars = 0;  // 1 to 3; 0 when none is known
  // A daily level's: the local date of its first completion since dates were kept,
  // "YYYY-MM-DD". Not stored when none, so records without dates keep their text.
  std::optional<std::string> Date;

  bool operator==(const LevelBest&) const = default;

  static constexpr const char* kXmlName = "Best";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.Attribute("Level", self.Level);
    v.Attribute("Moves", self.Moves);
    v.Attribute("Stars", self.Stars);
    v.Attribute("Date", self.Date);
  }
};

// A shared board's best, by its share code (core/share_code.h): such a board has no place in
// any list of the game.
struct SharedBoardBest {
  std::string Code;
  std::int32_t Moves = 0;  // the fewest slides; 0 when none is known
  std::int32_t Stars = 0;  // 1 to 3; 0 when none is known

  bool operator==(const SharedBoardBest&) const = default;

  static constexpr const char* kXmlName = "Shared";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.Attribute("Code", self.Code);
    v.Attribute("Moves", self.Moves);
    v.Attribute("Stars", self.Stars);
  }
};

// A board of the player's own making (the editor's MY PUZZLES), by its share code, with the
// fewest slides it needs; its best is the shared board's of the same code.
struct OwnPuzzle {
  std::string Code;
  std::int32_t Par = 0;
  // 0 at its first save, one more each time it is saved again after a removal: a removal of
  // an earlier round, kept by another copy, does not take it away again.
  std::int32_t Round = 0;

  bool operator==(const OwnPuzzle&) const = default;

  static constexpr const char* kXmlName = "Own";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.Attribute("Code", self.Code);
    v.Attribute("Par", self.Par);
    v.Attribute("Round", self.Round);
  }
};

// A board the player took out of MY PUZZLES, and the round it ended: kept so that a copy of
// the game that still lists it does not bring it back at the next merge.
struct RemovedPuzzle {
  std::string Code;
  std::int32_t Round = 0;

  bool operator==(const RemovedPuzzle&) const = default;

  static constexpr const char* kXmlName = "Removed";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.Attribute("Code", self.Code);
    v.Attribute("Round", self.Round);
  }
};

// "2026-12-25" for that day, as a daily best keeps its date.
std::string DailyDateText(const LocalDateTime& when);
// Whether the text is such a date of a day that exists (years 1 to 9999).
bool IsDailyDate(std::string_view text);

// Stored as "Progress+Records+_records", beside the completion flags of the Game record: a level
// completed before the records were kept has a flag and no best, and shows no stars.
struct LevelRecords {
  // Only the levels played, in the order first solved; lists per difficulty like the flags.
  std::vector<LevelBest> Levels_Difficulty_1;
  std::vector<LevelBest> Levels_Difficulty_2;
  std::vector<LevelBest> Levels_Difficulty_3;
  std::vector<LevelBest> Levels_Difficulty_4;
  std::vector<LevelBest> Levels_Difficulty_5;
  std::vector<LevelBest> Levels_Difficulty_6;
  std::vector<LevelBest> Levels_Difficulty_7;
  std::vector<LevelBest> Daily_Levels;
  // The days the daily level was completed, "YYYY-MM-DD", earliest first: the daily streak.
  std::vector<std::string> Daily_Days;
  std::int32_t HintsUsed = 0;  // hints asked for, in every level; it stops at its largest value
  // The boards opened from a share code, in the order first solved.
  std::vector<SharedBoardBest> Shared_Boards;
  // MY PUZZLES, in the order saved.
  std::vector<OwnPuzzle> Own_Puzzles;
  static constexpr std::size_t kMaxOwnPuzzles = 100;
  // The codes taken out of MY PUZZLES and not saved again, oldest first; past the limit the
  // oldest is forgotten.
  std::vector<RemovedPuzzle> Own_Removed;
  static constexpr std::size_t kMaxRemovedPuzzles = 100;

  // What one solve did to its level's record.
  struct Outcome {
    std::optional<std::int32_t> earlierMoves;  // the best before this solve, when there was one
    bool newBest = false;                      // fewer slides than that earlier best
  };

  // The bests of dif; nullptr for a value outside the enum.
  std::vector<LevelBest>* Bests(Difficulty dif);
  const std::vector<LevelBest>* Bests(Difficulty dif) const;

  // The level's best as every entry of it in the list reads together (the fewest moves that
  // read, the most stars, at most 3); none when no entry holds a move count or a star. Without
  // its date: see DateOf.
  static std::optional<LevelBest> Find(const std::vector<LevelBest>& list, std::int32_t level);
  // The earliest date among the level's entries that reads as a date; none without one.
  static std::optional<std::string> DateOf(const std::vector<LevelBest>& list, std::int32_t level);
  // Takes a solve of `moves` slides earning `stars` into the list: the best is the smaller, the
  // stars the more, the date (a daily level's) the earlier. Nothing for a negative level or a
  // solve of no moves.
  static Outcome Record(std::vector<LevelBest>& list, std::int32_t level, std::int32_t moves,
                        int stars, std::optional<std::string> date = std::nullopt);

  // The best of the shared board with this code; none before it was solved.
  std::optional<SharedBoardBest> FindShared(std::string_view code) const;
  // Record for the shared board with this code; nothing for an empty code or no moves.
  Outcome RecordShared(const std::string& code, std::int32_t moves, int stars);

  // Keeps a board in MY PUZZLES; a code already there keeps its place, one removed before
  // comes back at the end in the next round. False when the list is full (kMaxOwnPuzzles)
  // without it, or for an empty code or a par under 1.
  bool SaveOwn(const std::string& code, std::int32_t par);
  // Takes a board out of MY PUZZLES and remembers its removal; false when it is not there.
  bool RemoveOwn(const std::string& code);

  // Takes in what another copy of the game stored: each level keeps the smaller best, the
  // more stars and the earlier date of the two, the days of both, the larger hint count, the
  // puzzles of both while there is room, so neither copy loses the other's. Of a puzzle one
  // copy lists and the other removed, the later round wins; in the same round the removal.
  void MergeStored(const LevelRecords& stored);

  // Keeps the day (DailyDateText) among the days the daily level was completed.
  void RecordDailyDay(const std::string& day);
  // One more hint asked for.
  void CountHint();

  // How many levels of the catalogue's dif were solved with three stars: entries past its count
  // belong to no level. 0 for an unknown difficulty.
  int PerfectLevels(Difficulty dif) const;

  bool operator==(const LevelRecords&) const = default;

  static constexpr const char* kXmlName = "Records";
  template <class V, class Self>
  static void Fields(V& v, Self& self) {
    v.List("Levels_Difficulty_1", "Best", self.Levels_Difficulty_1);
    v.List("Levels_Difficulty_2", "Best", self.Levels_Difficulty_2);
    v.List("Levels_Difficulty_3", "Best", self.Levels_Difficulty_3);
    v.List("Levels_Difficulty_4", "Best", self.Levels_Difficulty_4);
    v.List("Levels_Difficulty_5", "Best", self.Levels_Difficulty_5);
    v.List("Levels_Difficulty_6", "Best", self.Levels_Difficulty_6);
    v.List("Levels_Difficulty_7", "Best", self.Levels_Difficulty_7);
    v.List("Daily_Levels", "Best", self.Daily_Levels);
    v.List("Daily_Days", "Day", self.Daily_Days);
    v.Element("HintsUsed", self.HintsUsed);
    v.List("Shared_Boards", "Shared", self.Shared_Boards);
    v.List("Own_Puzzles", "Own", self.Own_Puzzles);
    v.List("Own_Removed", "Removed", self.Own_Removed);
  }
};

}  // namespace torva
