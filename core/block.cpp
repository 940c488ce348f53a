// Block construction, collision and text form.
#include "core/block.h"

namespace torva {

namespace {

// Spans in 64 bits: a block read from outside may sit anywhere in the int range.
bool InRange(std::int64_t x, std::int64_t start, std::int64_t end) {
  return start <= x && x <= end;
}

bool SpansOverlap(std::int64_t s1, std::int64_t e1, std::int64_t s2, std::int64_t e2) {
  return InRange(s1, s2, e2) || InRange(e1, s2, e2) || InRange(s2, s1, e1) || InRange(e2, s1, e1);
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
  const std::int64_t aEndCol = std::int64_t{a.Column} + a.Length - 1;
  const std::int64_t aEndRow = std::int64_t{a.Row} + a.Length - 1;
  const std::int64_t bEndCol = std::int64_t{b.Column} + b.Length - 1;
  const std::int64_t bEndRow = std::int64_t{b.Row} + b.Length - 1;
  if (a.IsHorizontal() && b.IsHorizontal())
    return a.Row == b.Row && SpansOverlap(a.Column, aEndCol, b.Column, bEndCol);
  if (!a.IsHorizontal() && !b.IsHorizontal())
    return a.Column == b.Column && SpansOverlap(a.Row, aEndRow, b.Row, bEndRow);
  if (a.IsHorizontal())
    return InRange(a.Row, b.Row, bEndRow) && InRange(b.Column, a.Column, aEndCol);
  return InRange(b.Row, a.Row, aEndRow) && InRange(a.Column, b.Column, bEndCol);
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
