// Block construction, collision and text form.
#include "core/block.h"

namespace torva {

namespace {

bool SpansOverlap(std::int32_t s1, std::int32_t e1, std::int32_t s2, std::int32_t e2) {
  return Block::IsInRange(s1, s2, e2) || Block::IsInRange(e1, s2, e2) ||
         Block::IsInRange(s2, s1, e1) || Block::IsInRange(e2, s1, e1);
}

}  // namespace

Block::Block(BlockOrientation::Orientation orientation, std::int32_t row, std::int32_t col,
             std::int32_t length)
    : Row(row), Column(col), Length(length), Orientation(orientation) {}

Block::Block(BlockOrientation::Orientation orientation, std::int32_t row, std::int32_t col,
             std::int32_t length, bool /*isFlipped*/)
    : Block(orientation, row, col, length) {}

bool Block::Intersects(const Block& b) const {
  const Block& a = *this;
  const std::int32_t aEndCol = a.Column + a.Length - 1;
  const std::int32_t aEndRow = a.Row + a.Length - 1;
  const std::int32_t bEndCol = b.Column + b.Length - 1;
  const std::int32_t bEndRow = b.Row + b.Length - 1;
  if (a.IsHorizontal() && b.IsHorizontal())
    return a.Row == b.Row && SpansOverlap(a.Column, aEndCol, b.Column, bEndCol);
  if (!a.IsHorizontal() && !b.IsHorizontal())
    return a.Column == b.Column && SpansOverlap(a.Row, aEndRow, b.Row, bEndRow);
  if (a.IsHorizontal())
    return IsInRange(a.Row, b.Row, bEndRow) && IsInRange(b.Column, a.Column, aEndCol);
  return IsInRange(b.Row, a.Row, aEndRow) && IsInRange(a.Column, b.Column, bEndCol);
}

std::string Block::ToString() const {
  // Appended piece by piece: "literal" + to_string trips a false -Wrestrict in GCC 12 at -O3.
  std::string text = "[";
  text += std::to_string(Row);
  text += ':';
  text += std::to_string(Column);
  text += ']';
  return text;
}

}  // namespace torva
