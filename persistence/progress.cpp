// The progress records and their starting data.
#include "persistence/progress.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "levels/game_manager.h"
#include "persistence/difficulty_lists.h"

namespace torva {
namespace {

void AppendFalse(std::vector<bool>& list, std::size_t count) {
  list.insert(list.end(), count, false);
}

// Only builds the exception; GetLevel and SetLevel throw it. Index 10 on a list of 10 flags is
// reported as outside its 10 completion flags.
std::out_of_range LevelOutOfRange(Difficulty dif, std::int32_t level, std::size_t size) {
  return std::out_of_range("level index " + std::to_string(level) + " of " + DifficultyName(dif) +
                           " is outside its " + std::to_string(size) + " completion flags");
}

}  // namespace

// The pointer leads into this record's own list, so writes through it, as in SetLevel and
// MergeStored, change the record itself.
std::vector<bool>* Progress::Game::GetLevels(Difficulty dif) {
  return DifficultyList(*this, dif);
}

const std::vector<bool>* Progress::Game::GetLevels(Difficulty dif) const {
  return DifficultyList(*this, dif);
}

bool Progress::Game::GetLevel(Difficulty dif, std::int32_t level) const {
  const std::vector<bool>* list = GetLevels(dif);
  if (list == nullptr) return false;
  // The bound is the length of the held list, not the catalogue's count: with 10 flags, 9 is the
  // last valid index and 10 throws.
  if (level < 0 || static_cast<std::size_t>(level) >= list->size())
    throw LevelOutOfRange(dif, level, list->size());
  return (*list)[static_cast<std::size_t>(level)];
}

// Flags are only ever raised here, so marking the same level twice changes nothing.
void Progress::Game::SetLevel(Difficulty dif, std::int32_t level) {
  std::vector<bool>* list = GetLevels(dif);
  if (list == nullptr) return;
  if (level < 0 || static_cast<std::size_t>(level) >= list->size())
    throw LevelOutOfRange(dif, level, list->size());
  (*list)[static_cast<std::size_t>(level)] = true;
}

int Progress::Game::CompletedLevels(Difficulty dif) const {
  const std::vector<bool>* list = GetLevels(dif);
  const auto count = GameManager::LevelsCount.find(dif);
  if (list == nullptr || count == GameManager::LevelsCount.end()) return 0;
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
  // With 300 flags and a count of 280, only the first 280 are looked at; with 10 flags, just those
  // 10.
  const auto levels = std::min(list->size(), static_cast<std::size_t>(std::max(0, count->second)));
  return static_cast<int>(
      std::count(list->begin(), list->begin() + static_cast<long>(levels), true));
}

void Progress::Game::MergeStored(const Game& stored) {
  for (int d = static_cast<int>(Difficulty::PRACTICE); d <= static_cast<int>(Difficulty::ALIEN);
       ++d) {
    // Dereferenced unchecked, so each difficulty from PRACTICE to ALIEN must have a list.
    std::vector<bool>& held = *GetLevels(Difficulty(d));
    const std::vector<bool>& other = *stored.GetLevels(Difficulty(d));
    // The held list grows but never shrinks: held {1,0} with stored {0,1,1} becomes {1,1,1}, and a
    // shorter stored list leaves the held tail alone.
    if (held.size() < other.size()) held.resize(other.size(), false);
    for (std::size_t i = 0; i < other.size(); ++i)
      if (other[i]) held[i] = true;
  }
  // The larger value, not the sum: 5 held and 7 stored give 7, so merging the same text again adds
  // nothing.
  for (auto counter :
       {&Game::EndedLevels, &Game::Level_Difficulty_1, &Game::Level_Difficulty_2,
        &Game::Level_Difficulty_3, &Game::Level_Difficulty_4, &Game::Level_Difficulty_5,
        &Game::Level_Difficulty_6, &Game::Level_Difficulty_7})
    this->*counter = std::max(this->*counter, stored.*counter);
  for (auto flag : {&Game::ISAuthenticateGameCentre, &Game::IsRateUs, &Game::SetupNotifications})
    this->*flag = this->*flag || stored.*flag;
  // The menu clears a daily completion of another day, so taking the other's is safe.
  if (!DailyLevelCompleted && stored.DailyLevelCompleted) {
    // Flag and day are taken together; when both copies have the flag set, the held day stays.
    DailyLevelCompleted = true;
    DailyLevelCompletedDay = stored.DailyLevelCompletedDay;
  }
}

const std::vector<PersistedField<Progress>>& Progress::PersistedFields() {
  // Built once, on the first call. Game gets a merge function through its MergeStored, while
  // Settings has none.
  static const std::vector<PersistedField<Progress>> fields = {
      PersistField("Progress+Game", "_game", &Progress::_game),
      PersistField("Progress+Settings", "_settings", &Progress::_settings),
      PersistField("Progress+Records", "_records", &Progress::_records),
  };
  return fields;
}

void Progress::SetupStartingProgressData() {
  // A fixed count is appended, not filled up to: stored flags keep their indices either way.
  if (_game.Levels_Difficulty_1.size() <= 9) AppendFalse(_game.Levels_Difficulty_1, 10);
  // An empty list gets 280 flags and one of 279 ends with 559. Either way it reaches the
  // threshold, so a second call appends nothing.
  for (std::vector<bool>* list :
       {&_game.Levels_Difficulty_2, &_game.Levels_Difficulty_3, &_game.Levels_Difficulty_4,
        &_game.Levels_Difficulty_5, &_game.Levels_Difficulty_6})
    if (list->size() < 280) AppendFalse(*list, 280);
  if (_game.Levels_Difficulty_7.size() < 290) AppendFalse(_game.Levels_Difficulty_7, 290);
  if (!_settings.IsSetup) _settings.IsSetup = true;
}

void Progress::Reset() {
  KeyValueStore& store = engine().store();
  store.DeleteAll();
  // Wiped on purpose: no stored text is left that a save could write over unread.
  ReleaseHeldFields();
  store.Flush();
  ClearAllFields();
}

}  // namespace torva
