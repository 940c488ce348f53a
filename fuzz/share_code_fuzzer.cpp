// Share codes as a link brings them: any text is a code whose board is legal and writes the same
// code again, or it is refused with ShareCodeError and nothing else.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/board.h"
#include "core/board_check.h"
#include "core/share_code.h"
#include "fuzz/fuzz_check.h"

using namespace torva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view code = fuzz::AsText(data, size);
  Board board;
  try {
    board = BoardFromShareCode(code);
  } catch (const ShareCodeError&) {
    return 0;  // the game shows the fault and opens nothing
  } catch (const std::exception& e) {
    fuzz::Fail(std::string("a code is refused with another exception: ") + e.what());
  }
  fuzz::Require(code.size() <= kMaxShareCodeLength, "a code longer than the bound is read");
  fuzz::Require(!FindLevelFault(board), "a code names a board that is not legal");
  try {
    fuzz::Require(ShareCode(board) == code,
                  "a board writes another code than the one it came from");
  } catch (const ShareCodeError& e) {
    fuzz::Fail(std::string("the board of a code has no code: ") + e.what());
  }
  return 0;
}
