// Level files from outside: ParseLevel either gives a playable level or raises LevelError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/board.h"
#include "core/board_check.h"
#include "fuzz/fuzz_check.h"
#include "levels/level_file.h"
#include "util/xml.h"

using namespace torva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ParsedLevel level;
  try {
    level = ParseLevel(fuzz::AsText(data, size));
  } catch (const LevelError&) {
    return 0;  // the loader logs it and shows no level
  }
  const std::optional<std::string> fault = FindLevelFault(level.board);
  fuzz::Require(!fault, "an accepted level has a fault: " + fault.value_or(""));
  fuzz::Require(level.board == BuildBoard(level.data), "the board is not the one of the record");
  // The drag asks every block how far it may slide.
  for (std::size_t i = 0; i < level.board.BlockCount(); ++i) {
    const Board::Movement m = level.board.CalculateMovement(i);
    fuzz::Require(m.Left >= 0 && m.Right >= 0 && m.Up >= 0 && m.Down >= 0 &&
                      m.Left + m.Right <= Board::Width && m.Up + m.Down <= Board::Height,
                  "a slide range leaves the grid");
  }
  // What the level tools write back reads as the same level.
  const std::string written = XML::Serialize(level.data);
  ParsedLevel again;
  try {
    again = ParseLevel(written);
  } catch (const LevelError& e) {
    fuzz::Fail(std::string("a written level is refused: ") + e.what());
  }
  fuzz::Require(again.data == level.data, "a written level reads back as another record");
  fuzz::Require(again.board == level.board, "a written level reads back as another board");
  return 0;
}
