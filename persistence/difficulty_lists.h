// The lists a record keeps one of per difficulty, as fields Levels_Difficulty_1 to _7.
#pragma once

#include "levels/difficulty.h"

namespace torva {

// The list of record that belongs to dif (PRACTICE is Levels_Difficulty_1 … ALIEN _7); nullptr
// for a value outside the enum. Const when the record is.
template <class Record>
auto DifficultyList(Record& record, Difficulty dif) -> decltype(&record.Levels_Difficulty_1) {
  switch (dif) {
    case Difficulty::PRACTICE:
      return &record.Levels_Difficulty_1;
    case Difficulty::EASY:
      return &record.Levels_Difficulty_2;
    case Difficulty::NORMAL:
      return &record.Levels_Difficulty_3;
    case Difficulty::HARD:
      return &record.Levels_Difficulty_4;
    case Difficulty::SUPER:
      return &record.Levels_Difficulty_5;
    case Difficulty::MONSTER:
      return &record.Levels_Difficulty_6;
    case Difficulty::ALIEN:
      return &record.Levels_Difficulty_7;
  }
  return nullptr;
}

}  // namespace torva
