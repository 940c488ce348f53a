// Every level the game ships, as its board and par: what a progress file names its levels by.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "levels/difficulty.h"

namespace torva {

struct CatalogueBoards {
  struct Level {
    Difficulty difficulty = Difficulty::PRACTICE;
    std::int32_t index = 0;  // within its difficulty, from 0
    std::string board;       // in the board notation
    std::int32_t par = 0;    // the file's PerfectMoves
  };
  std::vector<Level> levels;       // the whole catalogue, in its order
  std::vector<std::string> daily;  // the daily list's boards, in its order

  // The catalogue level of that difficulty and index; nullptr when there is none.
  const Level* Find(Difficulty difficulty, std::int32_t index) const;
};

// Reads every catalogue and daily level file. std::runtime_error naming the first file that is
// missing or not a level: progress cannot be told apart without it.
CatalogueBoards ReadCatalogueBoards(Resources& resources);

}  // namespace torva
