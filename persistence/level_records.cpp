// The bests per level: lookup, a new solve, the merge of two copies, the perfect count.
#include "persistence/level_records.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/star_rating.h"
#include "levels/game_manager.h"
#include "persistence/difficulty_lists.h"

namespace torva {
namespace {

// A stored value out of its range (hand-edited, or from a later game) counts as unknown.
std::int32_t KnownMoves(std::int32_t moves) {
  return moves >= 1 ? moves : 0;
}

int KnownStars(std::int32_t stars) {
  return std::clamp(stars, 0, kMaxStars);
}

// One entry's best taken into another of the same level: the fewer known moves, the more stars.
void Combine(LevelBest& held, const LevelBest& other) {
  const std::int32_t moves = KnownMoves(other.Moves);
  if (moves != 0 && (KnownMoves(held.Moves) == 0 || moves < held.Moves)) held.Moves = moves;
  held.Moves = KnownMoves(held.Moves);
  held.Stars = std::max(KnownStars(held.Stars), KnownStars(other.Stars));
}

// A stored date that is not one (hand-edited) counts as none, as other values out of range do.
std::optional<std::string> KnownDate(const std::optional<std::string>& date) {
  if (date && IsDailyDate(*date)) return date;
  return std::nullopt;
}

// The earlier of two dates, either of which may be none; "YYYY-MM-DD" orders as text does.
std::optional<std::string> EarlierDate(const std::optional<std::string>& a,
                                       const std::optional<std::string>& b) {
  const std::optional<std::string> x = KnownDate(a);
  const std::optional<std::string> y = KnownDate(b);
  if (!x) return y;
  if (!y) return x;
  return std::min(*x, *y);
}

bool Known(const LevelBest& entry) {
  return entry.Level >= 0 && (KnownMoves(entry.Moves) != 0 || KnownStars(entry.Stars) != 0);
}

// Takes one entry's best into the first entry of its level, adding one when there is none.
void Take(std::vector<LevelBest>& list, const LevelBest& other) {
  if (!Known(other)) return;
  for (LevelBest& held : list)
    if (held.Level == other.Level) {
      Combine(held, other);
      held.Date = EarlierDate(held.Date, other.Date);
      return;
    }
  list.push_back(
      {other.Level, KnownMoves(other.Moves), KnownStars(other.Stars), KnownDate(other.Date)});
}

// One shared board's best into the list's entry of its code, adding one when there is none.
void TakeShared(std::vector<SharedBoardBest>& list, const SharedBoardBest& other) {
  if (other.Code.empty() || (KnownMoves(other.Moves) == 0 && KnownStars(other.Stars) == 0)) return;
  for (SharedBoardBest& held : list)
    if (held.Code == other.Code) {
      const std::int32_t moves = KnownMoves(other.Moves);
      if (moves != 0 && (KnownMoves(held.Moves) == 0 || moves < held.Moves)) held.Moves = moves;
      held.Moves = KnownMoves(held.Moves);
      held.Stars = std::max(KnownStars(held.Stars), KnownStars(other.Stars));
      return;
    }
  list.push_back({other.Code, KnownMoves(other.Moves), KnownStars(other.Stars)});
}

template <class Entry>
auto FindCode(std::vector<Entry>& list, const std::string& code) {
  return std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.Code == code; });
}

// The round after this one; it stays at the largest (a hand-edited store) rather than overflow.
std::int32_t NextRound(std::int32_t round) {
  return round < std::numeric_limits<std::int32_t>::max() ? std::max(0, round) + 1 : round;
}

// A removal into the records: it takes out the puzzle when listed in its round or an earlier
// one, and of two removals of one code keeps the later round.
void TakeRemoval(LevelRecords& records, const RemovedPuzzle& removal) {
  if (removal.Code.empty()) return;
  std::vector<OwnPuzzle>& own = records.Own_Puzzles;
  if (const auto listed = FindCode(own, removal.Code); listed != own.end()) {
    if (listed->Round > removal.Round) return;  // saved again since
    own.erase(listed);
  }
  std::vector<RemovedPuzzle>& removed = records.Own_Removed;
  if (const auto held = FindCode(removed, removal.Code); held != removed.end()) {
    held->Round = std::max(held->Round, removal.Round);
    return;
  }
  removed.push_back(removal);
  if (removed.size() > LevelRecords::kMaxRemovedPuzzles) removed.erase(removed.begin());
}

// A listed puzzle into the records, unless they removed it in its round or a later one.
void TakeOwn(LevelRecords& records, const OwnPuzzle& other) {
  if (other.Code.empty() || other.Par < 1) return;
  std::vector<RemovedPuzzle>& removed = records.Own_Removed;
  const auto removal = FindCode(removed, other.Code);
  if (removal != removed.end() && removal->Round >= other.Round) return;
  std::vector<OwnPuzzle>& own = records.Own_Puzzles;
  if (const auto listed = FindCode(own, other.Code); listed != own.end()) {
    listed->Round = std::max(listed->Round, other.Round);
    return;
  }
  if (own.size() >= LevelRecords::kMaxOwnPuzzles) return;
  if (removal != removed.end()) removed.erase(removal);
  own.push_back(other);
}

}  // namespace

std::string DailyDateText(const LocalDateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", when.year, when.month, when.day);
  return text;
}

bool IsDailyDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const auto number = [&](std::size_t from, std::size_t count) {
    int n = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      n = n * 10 + (text[i] - '0');
    }
    return n;
  };
  const LocalDateTime date{number(0, 4), number(5, 2), number(8, 2), 0, 0, 0};
  if (date.year < 1 || date.month < 0 || date.day < 0) return false;
  try {
    date.Validate();
  } catch (const std::invalid_argument&) {
    return false;
  }
  return true;
}

std::vector<LevelBest>* LevelRecords::Bests(Difficulty dif) {
  return DifficultyList(*this, dif);
}

const std::vector<LevelBest>* LevelRecords::Bests(Difficulty dif) const {
  return DifficultyList(*this, dif);
}

std::optional<LevelBest> LevelRecords::Find(const std::vector<LevelBest>& list,
                                            std::int32_t level) {
  // Without a list of its own: the level list looks up every button it refills as it scrolls.
  std::optional<LevelBest> best;
  for (const LevelBest& entry : list) {
    if (entry.Level != level || !Known(entry)) continue;
    if (best)
      Combine(*best, entry);
    else
      best = LevelBest{level, KnownMoves(entry.Moves), KnownStars(entry.Stars)};
  }
  return best;
}

std::optional<std::string> LevelRecords::DateOf(const std::vector<LevelBest>& list,
                                                std::int32_t level) {
  std::optional<std::string> date;
  for (const LevelBest& entry : list)
    if (entry.Level == level) date = EarlierDate(date, entry.Date);
  return date;
}

LevelRecords::Outcome LevelRecords::Record(std::vector<LevelBest>& list, std::int32_t level,
                                           std::int32_t moves, int stars,
                                           std::optional<std::string> date) {
  Outcome outcome;
  if (level < 0 || moves <= 0) return outcome;
  if (const std::optional<LevelBest> earlier = Find(list, level); earlier && earlier->Moves > 0) {
    outcome.earlierMoves = earlier->Moves;
    outcome.newBest = moves < earlier->Moves;
  }
  Take(list, {level, moves, stars, std::move(date)});
  return outcome;
}

void LevelRecords::MergeStored(const LevelRecords& stored) {
  for (int d = 0; d < kDifficultyCount; ++d)
    for (const LevelBest& entry : *stored.Bests(Difficulty(d))) Take(*Bests(Difficulty(d)), entry);
  for (const LevelBest& entry : stored.Daily_Levels) Take(Daily_Levels, entry);
  for (const std::string& day : stored.Daily_Days) RecordDailyDay(day);
  HintsUsed = std::max(HintsUsed, stored.HintsUsed);
  for (const SharedBoardBest& entry : stored.Shared_Boards) TakeShared(Shared_Boards, entry);
  for (const RemovedPuzzle& removal : stored.Own_Removed) TakeRemoval(*this, removal);
  for (const OwnPuzzle& own : stored.Own_Puzzles) TakeOwn(*this, own);
}

bool LevelRecords::SaveOwn(const std::string& code, std::int32_t par) {
  if (code.empty() || par < 1) return false;
  if (FindCode(Own_Puzzles, code) != Own_Puzzles.end()) return true;
  if (Own_Puzzles.size() >= kMaxOwnPuzzles) return false;
  std::int32_t round = 0;
  if (const auto removal = FindCode(Own_Removed, code); removal != Own_Removed.end()) {
    round = NextRound(removal->Round);
    Own_Removed.erase(removal);
  }
  Own_Puzzles.push_back({code, par, round});
  return true;
}

bool LevelRecords::RemoveOwn(const std::string& code) {
  const auto listed = FindCode(Own_Puzzles, code);
  if (listed == Own_Puzzles.end()) return false;
  TakeRemoval(*this, {code, listed->Round});
  return true;
}

std::optional<SharedBoardBest> LevelRecords::FindShared(std::string_view code) const {
  std::vector<SharedBoardBest> found;
  for (const SharedBoardBest& entry : Shared_Boards)
    if (entry.Code == code) TakeShared(found, entry);
  if (found.empty()) return std::nullopt;
  return found.front();
}

LevelRecords::Outcome LevelRecords::RecordShared(const std::string& code, std::int32_t moves,
                                                 int stars) {
  Outcome outcome;
  if (code.empty() || moves <= 0) return outcome;
  if (const std::optional<SharedBoardBest> earlier = FindShared(code);
      earlier && earlier->Moves > 0) {
    outcome.earlierMoves = earlier->Moves;
    outcome.newBest = moves < earlier->Moves;
  }
  TakeShared(Shared_Boards, {code, moves, stars});
  return outcome;
}

void LevelRecords::RecordDailyDay(const std::string& day) {
  // A hand-edited entry that is no date is left where it is; it counts for no day.
  if (!IsDailyDate(day)) return;
  const auto at = std::lower_bound(Daily_Days.begin(), Daily_Days.end(), day);
  if (at == Daily_Days.end() || *at != day) Daily_Days.insert(at, day);
}

void LevelRecords::CountHint() {
  if (HintsUsed < std::numeric_limits<std::int32_t>::max()) HintsUsed = std::max(0, HintsUsed) + 1;
}

int LevelRecords::PerfectLevels(Difficulty dif) const {
  const std::vector<LevelBest>* list = Bests(dif);
  const auto count = GameManager::LevelsCount.find(dif);
  if (list == nullptr || count == GameManager::LevelsCount.end()) return 0;
  // Each level once, however many entries it has.
  std::vector<bool> perfect(static_cast<std::size_t>(std::max(0, count->second)), false);
  for (const LevelBest& entry : *list)
    if (entry.Level >= 0 && static_cast<std::size_t>(entry.Level) < perfect.size() &&
        KnownStars(entry.Stars) == kMaxStars)
      perfect[static_cast<std::size_t>(entry.Level)] = true;
  return static_cast<int>(std::count(perfect.begin(), perfect.end(), true));
}

}  // namespace torva
