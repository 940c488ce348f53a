// Reading and writing the board notation and the grid form.
#include "core/board_notation.h"

#include <cctype>
#include <charconv>
#include <map>
#include <stdexcept>
#include <vector>

#include "core/text.h"

namespace torva {

namespace {

// Converts boards to and from two text forms, a comma-separated list of blocks and a grid of 36
// characters. ParseBoard picks the parser by looking for separators. The parsers reject malformed
// text but leave overlaps and, in the list form, wild numbers to the board checks. The list keeps
// block order, while the grid parser builds its own: car A, other cars by first appearance, then
// walls. The words split off here are views into the caller's text, so that text must outlive
// them.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    const std::size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

std::int32_t Number(std::string_view word, std::size_t blockIndex, const char* what) {
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // Both tests are needed: the error code catches words without digits and values too large for 32
  // bits, the end pointer catches trailing characters as in "2x".
  if (ec != std::errc() || end != word.data() + word.size())
    throw std::invalid_argument("block " + std::to_string(blockIndex) + ": " + what + " \"" +
                                Excerpt(word) + "\" is not a number");
  return value;
}

}  // namespace

Board ParseBoardNotation(std::string_view text) {
  std::vector<Block> blocks;
  std::string_view rest = text;
  while (true) {
    const auto comma = rest.find(',');
    const std::string_view part = Trim(rest.substr(0, comma));
    const std::size_t index = blocks.size();
    const std::vector<std::string_view> words = Words(part);
    // Empty text, a doubled comma or a trailing comma leaves a part with no words and is rejected
    // here.
    if (words.size() != 4)
      throw std::invalid_argument("block " + std::to_string(index) + " \"" + Excerpt(part) +
                                  "\": expected orientation, row, column, length");
    BlockOrientation::Orientation orientation;
    if (words[0] == "H")
      orientation = BlockOrientation::Horizontal;
    else if (words[0] == "V")
      orientation = BlockOrientation::Vertical;
    else
      throw std::invalid_argument("block " + std::to_string(index) + ": orientation \"" +
                                  Excerpt(words[0]) + "\" is neither H nor V");
    blocks.emplace_back(orientation, Number(words[1], index, "row"),
                        Number(words[2], index, "column"), Number(words[3], index, "length"));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return Board(std::move(blocks));
}

Board ParseBoardGrid(std::string_view text) {
  text = Trim(text);
  if (text.size() != 36)
    throw std::invalid_argument("a grid needs 36 cells, this one has " +
                                std::to_string(text.size()));
  struct Piece {
    std::vector<int> cells;
  };
  // The map sorts its keys, so the order of first appearance has to be kept separately.
  std::vector<char> order;  // letters by first appearance
  std::map<char, Piece> pieces;
  std::vector<Block> obstacles;
  for (int i = 0; i < 36; ++i) {
    const char ch = text[i];
    if (ch == '.' || ch == 'o') continue;
    if (ch == 'x') {
      // Cell 14 becomes row 2, column 2.
      obstacles.emplace_back(BlockOrientation::Horizontal, i / 6, i % 6, 1);
      continue;
    }
    if (!std::isalpha(static_cast<unsigned char>(ch)))
      throw std::invalid_argument("bad letter '" + Excerpt(std::string_view(&ch, 1)) +
                                  "' in cell " + std::to_string(i));
    if (!pieces.contains(ch)) order.push_back(ch);
    pieces[ch].cells.push_back(i);
  }
  if (!pieces.contains('A')) throw std::invalid_argument("no player's car 'A'");

  auto toBlock = [&](char letter) {
    // The scan ran in ascending order, so the cells are sorted and the front one is the top-left
    // end of the car.
    const std::vector<int>& cells = pieces[letter].cells;
    const std::string name = std::string("car '") + letter + "'";
    const int n = static_cast<int>(cells.size());
    if (n < 2 || n > 3)
      throw std::invalid_argument(name + " covers " + std::to_string(n) +
                                  " cells (2 or 3 allowed)");
    const int first = cells.front();
    // Cells 12 and 13 lie side by side with step 1; 12 and 18 are stacked with step 6. The row
    // comparison below rejects 5 and 6, which are consecutive numbers but on different rows.
    const bool horizontal = cells[1] == first + 1;
    const int step = horizontal ? 1 : 6;
    for (int k = 1; k < n; ++k)
      if (cells[k] != first + k * step || (horizontal && cells[k] / 6 != first / 6))
        throw std::invalid_argument(name + " is not a straight line of cells");
    return Block(horizontal ? BlockOrientation::Horizontal : BlockOrientation::Vertical, first / 6,
                 first % 6, n);
  };

  // Car A goes first wherever it stands in the grid, because block 0 is the player's car.
  std::vector<Block> blocks{toBlock('A')};
  for (char letter : order)
    if (letter != 'A') blocks.push_back(toBlock(letter));
  blocks.insert(blocks.end(), obstacles.begin(), obstacles.end());
  return Board(std::move(blocks));
}

Board ParseBoard(std::string_view text) {
  // Trimming comes first so that blanks around a grid are not taken for the separators of the list
  // form.
  const std::string_view t = Trim(text);
  if (t.find_first_of(", \t") != std::string_view::npos) return ParseBoardNotation(t);
  return ParseBoardGrid(t);
}

// A board without blocks gives an empty string, which ParseBoardNotation does not accept back.
std::string ToBoardNotation(const Board& board) {
  std::string text;
  for (std::size_t i = 0; i < board.BlockCount(); ++i) {
    const Block& b = board.BlockAt(i);
    if (i > 0) text += ", ";
    text += b.IsHorizontal() ? "H " : "V ";
    text += std::to_string(b.Row) + " " + std::to_string(b.Column) + " " + std::to_string(b.Length);
  }
  return text;
}

std::string ToBoardGrid(const Board& board) {
  std::string grid(36, '.');
  char letter = 'A';
  for (std::size_t i = 0; i < board.BlockCount(); ++i) {
    const Block& b = board.BlockAt(i);
    // Walls do not use up a letter, so the cars after them stay consecutive. Cars that do not
    // overlap number at most 18 on 36 cells, which ends at 'R', well before the lowercase marks.
    const char mark = b.Length == 1 ? 'x' : letter++;
    for (int k = 0; k < b.Length; ++k) {
      const int row = b.IsHorizontal() ? b.Row : b.Row + k;
      const int col = b.IsHorizontal() ? b.Column + k : b.Column;
      if (row < 0 || row > 5 || col < 0 || col > 5)
        throw std::invalid_argument("block " + std::to_string(i) + " lies off the grid");
      // Row 2, column 3 lands at character 15. Where blocks overlap, the later one's mark replaces
      // the earlier.
      grid[row * 6 + col] = mark;
    }
  }
  return grid;
}

}  // namespace torva
