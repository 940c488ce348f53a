// Writing and reading the share code of a board.
#include "core/share_code.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/board_check.h"
#include "core/text.h"

namespace torva {

namespace {

// Converts a board to a short text and back through a bit stream. ShareCode writes the player's
// column, then scans the cells in reading order and writes a symbol for each one not yet covered;
// BitWriter packs the bits into characters, and a check character closes the code.
// BoardFromShareCode validates the text first, then repeats the same scan with BitReader. Both
// directions must mark covered cells identically, since covered cells take no bits and a
// difference would shift all that follows.
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr char kVersion = '1';
// Cells are numbered row * 6 + column, from 0 at the top left.
constexpr int kCells = Board::Width * Board::Height;

// What a cell that no earlier piece covers holds, as the stream writes it.
struct Symbol {
  std::uint32_t bits;
  int width;
};
// No symbol is the beginning of another, so the reader knows from the bits alone where each ends.
// BoardFromShareCode spells out this tree by hand, so a change here needs the same change there.
constexpr Symbol kEmpty{0b0, 1};
constexpr Symbol kLying2{0b100, 3};
constexpr Symbol kStanding2{0b101, 3};
constexpr Symbol kLying3{0b1100, 4};
constexpr Symbol kStanding3{0b1101, 4};
constexpr Symbol kWall{0b111, 3};

// The position in the alphabet is the value, so 'A' is 0 and '1' is 53. Callers that dereference
// the result at once rely on the characters having been checked.
std::optional<int> ValueOf(char c) {
  const std::size_t at = kAlphabet.find(c);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<int>(at);
}

// Luhn mod 64: every other value from the right is doubled and its two base-64 digits summed,
// a bijection on 0 ... 63, so a change of any one character changes the sum.
char CheckCharacter(std::string_view body) {
  int sum = 0;
  // The check character will stand to the right of the body in the undoubled place, so the body's
  // last character is doubled. As an example of a doubled value, 53 gives 106, whose base-64
  // digits 1 and 42 add 43.
  int factor = 2;
  for (auto it = body.rbegin(); it != body.rend(); ++it) {
    const int addend = factor * *ValueOf(*it);
    sum += addend / 64 + addend % 64;
    factor = 3 - factor;
  }
  // For the body "1A" the sum is 53, so the value is 11, 'L'. The outer % 64 turns the 64 that a
  // sum divisible by 64 leaves into 0, within the alphabet.
  return kAlphabet[(64 - sum % 64) % 64];
}

class BitWriter {
 public:
  void Write(std::uint32_t bits, int width) {
    for (int i = width - 1; i >= 0; --i) bits_.push_back(static_cast<bool>((bits >> i) & 1u));
  }
  void Write(Symbol s) { Write(s.bits, s.width); }
  std::string Characters() const {
    std::string text;
    // The inner loop may pass the last bit and then adds zeros: a final group of 101 becomes
    // 101000, value 40, 'o'.
    for (std::size_t at = 0; at < bits_.size(); at += 6) {
      int value = 0;
      for (std::size_t k = at; k < at + 6; ++k)
        value = value * 2 + (k < bits_.size() && bits_[k] ? 1 : 0);
      text += kAlphabet[value];
    }
    return text;
  }

 private:
  std::vector<bool> bits_;
};

// Keeps only a view, so the code's text must outlive the reader, and its characters must already
// be known to be in the alphabet.
class BitReader {
 public:
  explicit BitReader(std::string_view payload) : payload_(payload) {}
  int Read() {
    if (at_ >= payload_.size() * 6)
      throw ShareCodeError("the code is too short: it ends before the board does");
    const int value = *ValueOf(payload_[at_ / 6]);
    // Bit 8 of the stream, for example, is in character 1 at shift 5 - 2 = 3.
    const int bit = (value >> (5 - at_ % 6)) & 1;
    ++at_;
    return bit;
  }
  std::uint32_t Read(int width) {
    std::uint32_t bits = 0;
    for (int i = 0; i < width; ++i) bits = bits * 2 + static_cast<std::uint32_t>(Read());
    return bits;
  }
  // Only the zero bits that fill the last character may follow the board.
  void ExpectEnd() const {
    // Cannot wrap below zero, because Read throws before at_ passes the end. Requiring zero
    // padding keeps a second spelling of the same board from being accepted.
    const std::size_t left = payload_.size() * 6 - at_;
    if (left >= 6)
      throw ShareCodeError("the code is too long: " + std::to_string(left / 6) +
                           " characters follow the board");
    for (std::size_t k = at_; k < payload_.size() * 6; ++k)
      if ((*ValueOf(payload_[k / 6]) >> (5 - k % 6)) & 1)
        throw ShareCodeError("the bits that follow the board are not zero");
  }

 private:
  std::string_view payload_;
  std::size_t at_ = 0;
};

// Orientation is dropped for a wall. A length other than 1 or 2 is written as 3, so the board must
// have been checked before.
Symbol SymbolOf(const Block& b) {
  if (b.Length == 1) return kWall;
  if (b.Length == 2) return b.IsHorizontal() ? kLying2 : kStanding2;
  return b.IsHorizontal() ? kLying3 : kStanding3;
}

// Has no bounds check, so the piece must lie within the grid.
void Cover(std::array<bool, kCells>& covered, const Block& b) {
  for (int k = 0; k < b.Length; ++k)
    covered[b.IsHorizontal() ? b.Row * 6 + b.Column + k : (b.Row + k) * 6 + b.Column] = true;
}

// The piece a symbol starts at cell, checked against the grid and the cells already covered.
Block PieceAt(int cell, BlockOrientation::Orientation orientation, int length,
              const std::array<bool, kCells>& covered) {
  const Block piece(orientation, cell / 6, cell % 6, length);
  const std::string where =
      " at row " + std::to_string(piece.Row) + ", column " + std::to_string(piece.Column);
  const std::string what = length == 1 ? "a wall" : "a car of " + std::to_string(length);
  // This test must precede the cell loop. A car of 2 lying from cell 11 (row 1, column 5) would
  // otherwise take cell 12, the start of row 2, and a standing one could index past the array.
  const int end = piece.IsHorizontal() ? piece.Column + length - 1 : piece.Row + length - 1;
  if (end > 5)
    throw ShareCodeError("the board it names is not legal: " + what + where + " runs off the grid");
  for (int k = 0; k < length; ++k) {
    const int c = piece.IsHorizontal() ? cell + k : cell + 6 * k;
    if (covered[c])
      throw ShareCodeError("the board it names is not legal: " + what + where +
                           " overlaps another piece");
  }
  return piece;
}

}  // namespace

std::string ShareCode(const Board& board) {
  // Everything below relies on this check, including that block 0 is the player's car.
  if (const std::optional<std::string> fault = FindLevelFault(board))
    throw ShareCodeError("the board has no code: " + *fault);
  const std::vector<Block>& blocks = *board.Blocks;
  std::array<std::optional<std::size_t>, kCells> startOf{};  // the piece whose first cell it is
  // Block 0 is left out because its column is written separately and its cells are covered before
  // the scan.
  for (std::size_t i = 1; i < blocks.size(); ++i) startOf[blocks[i].Row * 6 + blocks[i].Column] = i;

  BitWriter writer;
  writer.Write(static_cast<std::uint32_t>(blocks[0].Column), 3);
  std::array<bool, kCells> covered{};
  Cover(covered, blocks[0]);
  // A piece's first cell comes before its others in reading order, so the scan names each
  // piece once, whatever the order of the list.
  for (int cell = 0; cell < kCells; ++cell) {
    if (covered[cell]) continue;
    if (!startOf[cell]) {
      writer.Write(kEmpty);
      continue;
    }
    const Block& piece = blocks[*startOf[cell]];
    writer.Write(SymbolOf(piece));
    Cover(covered, piece);
  }
  std::string body = std::string(1, kVersion) + writer.Characters();
  return body + CheckCharacter(body);
}

Board BoardFromShareCode(std::string_view code) {
  if (code.empty()) throw ShareCodeError("the code is empty");
  if (code.size() > kMaxShareCodeLength)
    throw ShareCodeError("the code is too long: " + std::to_string(code.size()) +
                         " characters, at most " + std::to_string(kMaxShareCodeLength));
  // Comes before the check character and the reader, both of which dereference ValueOf without a
  // test.
  for (std::size_t i = 0; i < code.size(); ++i)
    if (!ValueOf(code[i]))
      throw ShareCodeError("character " + std::to_string(i + 1) + " '" +
                           Excerpt(code.substr(i, 1)) + "' is not one of A-Z a-z 0-9 - _");
  if (code[0] != kVersion)
    throw ShareCodeError("the code begins with '" + std::string(1, code[0]) +
                         "', not the version mark '1'");
  // The shortest text let through has a version mark, one payload character and a check character.
  if (code.size() < 3) throw ShareCodeError("the code is too short: it names no board");
  const std::string_view body = code.substr(0, code.size() - 1);
  if (CheckCharacter(body) != code.back())
    throw ShareCodeError("the check character does not match: a character is wrong");

  BitReader reader(body.substr(1));
  // Three bits can hold 0 to 7, but a car of 2 fits only at columns 0 to 4.
  const int playerColumn = static_cast<int>(reader.Read(3));
  if (playerColumn > Board::Width - 2)
    throw ShareCodeError("the board it names is not legal: the player's car at column " +
                         std::to_string(playerColumn) + " runs off the grid");
  std::vector<Block> blocks{Block(BlockOrientation::Horizontal, kExitRow, playerColumn, 2)};
  std::array<bool, kCells> covered{};
  Cover(covered, blocks[0]);
  for (int cell = 0; cell < kCells; ++cell) {
    // The order of the two tests matters: a covered cell has no symbol, so no bit may be read for
    // it.
    if (covered[cell] || reader.Read() == 0) continue;
    std::optional<Block> piece;
    // The leading 1 is already read. For 1101 the next bits are 1, then 0, which means length 3,
    // and the last 1 means standing.
    if (reader.Read() == 0)
      piece =
          PieceAt(cell, reader.Read() ? BlockOrientation::Vertical : BlockOrientation::Horizontal,
                  2, covered);
    else if (reader.Read() == 0)
      piece =
          PieceAt(cell, reader.Read() ? BlockOrientation::Vertical : BlockOrientation::Horizontal,
                  3, covered);
    else
      piece = PieceAt(cell, BlockOrientation::Horizontal, 1, covered);
    Cover(covered, *piece);
    blocks.push_back(*piece);
  }
  reader.ExpectEnd();
  return Board(std::move(blocks));
}

// Accepts any digit, so a code with an unknown version reaches BoardFromShareCode and gets its
// message about the version mark.
bool LooksLikeShareCode(std::string_view text) {
  const std::string_view t = Trim(text);
  return !t.empty() && t.front() >= '0' && t.front() <= '9';
}

}  // namespace torva
