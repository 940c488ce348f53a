// One undo entry: which block moved and where it stood before.
#pragma once

#include <cstdint>

#include "core/block.h"

namespace torva {

struct blockdata {
  std::int32_t index = 0;  // in the board's blocks and the controller's block objects
  Block block;             // the block before the move
  // The controller's TotalMove right after the move was counted: a move count in normal play,
  // the solution board the hint led to in hint mode.
  std::int32_t SolutionBoardNo = 0;

  blockdata() = default;
  // The block after the move is not kept: the board holds it.
  blockdata(std::int32_t _index, const Block& _previousblock, const Block& /*_nextblock*/,
            std::int32_t _SolutionBoardNo)
      : index(_index), block(_previousblock), SolutionBoardNo(_SolutionBoardNo) {}

  bool operator==(const blockdata&) const = default;
};

}  // namespace torva
