// Share codes: known boards and their codes, the refusal of every fault a code from a link may
// have, every single-character change refused, and codes that name the boards they came from.
#include "core/share_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/board_check.h"
#include "core/fewest_slides.h"
#include "test_support.h"
#include "tests/support/board_pieces.h"

namespace torva {
namespace {

using test::B;

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

using torva::testing::Pieces;

// A version 1 code from its payload written as bits, with the Luhn mod 64 check worked out
// here: the test's own reading of the layout in the header.
std::string CodeOfBits(std::string bits) {
  while (bits.size() % 6 != 0) bits += '0';
  std::string body = "1";
  for (std::size_t i = 0; i < bits.size(); i += 6)
    body += kAlphabet[std::stoi(bits.substr(i, 6), nullptr, 2)];
  int sum = 0;
  for (std::size_t k = 0; k < body.size(); ++k) {
    const int factor = k % 2 == 0 ? 2 : 1;  // doubled from the rightmost character of the body
    const int addend = factor * static_cast<int>(kAlphabet.find(body[body.size() - 1 - k]));
    sum += addend / 64 + addend % 64;
  }
  return body + kAlphabet[(64 - sum % 64) % 64];
}

// Random legal boards: pieces dropped where they fit, walls among them.
std::vector<Board> RandomBoards(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Board> boards;
  while (static_cast<int>(boards.size()) < count) {
    std::vector<Block> blocks{Block(BlockOrientation::Horizontal, kExitRow,
                                    std::uniform_int_distribution<int>(0, 4)(random), 2)};
    const int tries = std::uniform_int_distribution<int>(0, 60)(random);
    for (int t = 0; t < tries; ++t) {
      const int length = std::uniform_int_distribution<int>(1, 3)(random);
      std::vector<Block> with = blocks;
      with.emplace_back(random() % 2 ? BlockOrientation::Vertical : BlockOrientation::Horizontal,
                        static_cast<int>(random() % 6), static_cast<int>(random() % 6), length);
      if (!FindLevelFault(Board(with))) blocks = with;
    }
    std::shuffle(blocks.begin() + 1, blocks.end(), random);
    boards.emplace_back(std::move(blocks));
  }
  return boards;
}

struct Known {
  const char* board;
  const char* code;
};

const Known kKnown[] = {
    // Player's car at column 0 (000) and 34 empty cells: 37 zero bits.
    {"H 2 0 2", "1AAAAAAAL"},
    // Column 4 (100), a wall in the first cell (111), then 33 empty cells.
    {"H 2 4 2, H 0 0 1", "1nAAAAAA8"},
};

TEST(ShareCode, KnownBoardsGiveKnownCodesAndBack) {
  for (const Known& k : kKnown) {
    SCOPED_TRACE(k.board);
    EXPECT_EQ(ShareCode(B(k.board)), k.code);
    EXPECT_EQ(Pieces(BoardFromShareCode(k.code)), Pieces(B(k.board)));
  }
  // Every kind of piece, in the order the layout writes them.
  const std::string bits = std::string("001") +           // player's car at column 1
                           "100" + "101" + "1100" +       // row 0: lying 2, standing 2, lying 3
                           "1101" + "0" + "111" + "00" +  // row 1: standing 3, empty, wall
                           std::string(20, '0');          // rows 2 to 5 around the others
  const Board all = B("H 2 1 2, H 0 0 2, V 0 2 2, H 0 3 3, V 1 0 3, H 1 3 1");
  EXPECT_EQ(ShareCode(all), CodeOfBits(bits));
}

TEST(ShareCode, TheSamePiecesInAnyOrderGiveOneCode) {
  const std::string code = ShareCode(B("H 2 1 2, V 0 0 3, H 5 3 3, H 0 5 1, V 3 4 2"));
  EXPECT_EQ(ShareCode(B("H 2 1 2, V 3 4 2, H 0 5 1, H 5 3 3, V 0 0 3")), code);
  // A wall is a wall whichever way its one cell is said to lie.
  EXPECT_EQ(ShareCode(B("H 2 1 2, V 0 0 3, H 5 3 3, V 0 5 1, V 3 4 2")), code);
  const Board back = BoardFromShareCode(code);
  EXPECT_EQ(back, B("H 2 1 2, V 0 0 3, H 0 5 1, V 3 4 2, H 5 3 3")) << "reading order";
}

TEST(ShareCode, RandomBoardsComeBackAsTheSameBoardInAtMostTwentyCharacters) {
  for (const Board& board : RandomBoards(2000, 7)) {
    const std::string code = ShareCode(board);
    SCOPED_TRACE(ToBoardNotation(board) + " -> " + code);
    EXPECT_LE(code.size(), 20u);
    const Board back = BoardFromShareCode(code);
    EXPECT_EQ(Pieces(back), Pieces(board));
    EXPECT_EQ(ShareCode(back), code);
  }
}

TEST(ShareCode, TheWorstBoardsStayWithinTheBound) {
  // Walls on every free cell take 3 bits a cell, the most of any piece.
  std::vector<Block> walls{Block(BlockOrientation::Horizontal, kExitRow, 0, 2)};
  for (int cell = 0; cell < 36; ++cell)
    if (cell != 12 && cell != 13)
      walls.emplace_back(BlockOrientation::Horizontal, cell / 6, cell % 6, 1);
  const std::string worst = ShareCode(Board(walls));
  EXPECT_EQ(worst.size(), 20u);
  EXPECT_EQ(Pieces(BoardFromShareCode(worst)), Pieces(Board(walls)));
  // Seventeen cars of two and two walls fill the grid.
  const Board full =
      B("H 2 0 2, H 0 0 2, H 0 2 2, H 0 4 2, H 1 0 2, H 1 2 2, H 1 4 2, H 2 2 2, H 2 4 2, H 3 0 2, "
        "H 3 2 2, H 3 4 2, H 4 0 2, H 4 2 2, H 4 4 2, H 5 0 2, H 5 2 2, H 5 4 1, H 5 5 1");
  ASSERT_FALSE(FindLevelFault(full));
  EXPECT_LE(ShareCode(full).size(), kMaxShareCodeLength);
  EXPECT_EQ(Pieces(BoardFromShareCode(ShareCode(full))), Pieces(full));
}

TEST(ShareCode, EveryChangeOfOneCharacterIsRefused) {
  std::vector<std::string> codes;
  for (const Known& k : kKnown) codes.push_back(k.code);
  for (const Board& board : RandomBoards(40, 11)) codes.push_back(ShareCode(board));
  for (const std::string& code : codes) {
    for (std::size_t at = 0; at < code.size(); ++at) {
      for (char symbol : kAlphabet) {
        if (symbol == code[at]) continue;
        std::string changed = code;
        changed[at] = symbol;
        EXPECT_THROW(BoardFromShareCode(changed), ShareCodeError) << code << " -> " << changed;
      }
    }
  }
}

TEST(ShareCode, FaultsOfACodeAreRefusedByName) {
  const struct {
    std::string code;
    const char* fault;
  } cases[] = {
      {"", "empty"},
      {"1" + std::string(32, 'A'), "too long: 33 characters"},
      {"1AAA*AAL", "character 5 '*' is not one of"},
      {"1AAA\xC3\xA9", "character 5 '\\xc3' is not one of"},
      {"2AAAAAAAL", "not the version mark"},
      {"HAAAAAAAL", "not the version mark"},
      {"1A", "too short: it names no board"},
      {"1AAAAAAAM", "check character does not match"},
      {CodeOfBits(std::string(20, '0')), "too short: it ends before the board"},
      {CodeOfBits(std::string(37 + 12, '0')), "too long: 2 characters follow the board"},
      {CodeOfBits(std::string(41, '0') + "1"), "the bits that follow the board are not zero"},
      {CodeOfBits("101" + std::string(34, '0')), "player's car at column 5 runs off the grid"},
      {CodeOfBits("000" + std::string("1101") + std::string(33, '0')),
       "a car of 3 at row 0, column 0 overlaps another piece"},
      {CodeOfBits("000" + std::string(4, '0') + "1100" + std::string(30, '0')),
       "a car of 3 at row 0, column 4 runs off the grid"},
      {CodeOfBits("000" + std::string(5, '0') + "101" + std::string(4, '0') + "100" +
                  std::string(30, '0')),
       "a car of 2 at row 1, column 4 overlaps another piece"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    try {
      BoardFromShareCode(c.code);
      ADD_FAILURE() << "accepted";
    } catch (const ShareCodeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(ShareCode, BoardsThatAreNotLegalHaveNoCode) {
  for (const char* board :
       {"H 1 0 2", "V 2 0 2", "H 2 0 3", "H 2 5 2", "H 2 0 2, V 1 1 2", "H 2 0 2, H 0 5 2"}) {
    SCOPED_TRACE(board);
    EXPECT_THROW(ShareCode(B(board)), ShareCodeError);
  }
  EXPECT_THROW(ShareCode(Board()), ShareCodeError);
}

TEST(ShareCode, CodesSolveInTheFewestSlidesOfTheirBoards) {
  FewestSlides search;
  for (const Board& board : RandomBoards(60, 3)) {
    const int slides = search.Solve(board).MoveCount;
    EXPECT_EQ(search.Solve(BoardFromShareCode(ShareCode(board))).MoveCount, slides)
        << ToBoardNotation(board);
  }
}

TEST(ShareCode, OnlyADigitFirstMarksACode) {
  EXPECT_TRUE(LooksLikeShareCode("1AAAAAAAL"));
  EXPECT_TRUE(LooksLikeShareCode("  9xyz \n"));
  for (const char* text : {"H 2 0 2", "V 0 0 2, H 2 0 2", "AA..........................xx......",
                           "oooooooooooooAAooooooooooooooooooooo", "", "  ", "-1", "_1"})
    EXPECT_FALSE(LooksLikeShareCode(text)) << text;
}

}  // namespace
}  // namespace torva
