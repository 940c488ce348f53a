// Level files for the level tools' tests, written from board notation.
#pragma once

#include <string>
#include <string_view>

#include "core/board_notation.h"
#include "tools/levels/level_set_files.h"
#include "util/xml.h"

namespace torva::testing {

// The file the generator would write for this board and stored slide count.
inline std::string LevelText(std::string_view notation, int perfectMoves) {
  return XML::Serialize(levelgen::ToLevelData({ParseBoardNotation(notation), perfectMoves, ""})) +
         "\n";
}

}  // namespace torva::testing
