// Every board the game ships has a share code that names it again, and a sample of them solves
// from the code in the slides the level file states.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/board_notation.h"
#include "core/fewest_slides.h"
#include "core/share_code.h"
#include "engine/headless/folder_resources.h"
#include "levels/catalogue_boards.h"
#include "tests/support/board_pieces.h"

namespace torva {
namespace {

using torva::testing::Pieces;

TEST(ShareCodeCatalogue, EveryCatalogueAndDailyBoardComesBackFromItsCode) {
  FolderResources resources(TORVA_RESOURCES_DIR);
  const CatalogueBoards catalogue = ReadCatalogueBoards(resources);
  std::vector<std::string> boards = catalogue.daily;
  for (const CatalogueBoards::Level& level : catalogue.levels) boards.push_back(level.board);
  ASSERT_GT(boards.size(), 1700u);
  std::size_t longest = 0;
  for (const std::string& notation : boards) {
    SCOPED_TRACE(notation);
    const Board board = ParseBoardNotation(notation);
    const std::string code = ShareCode(board);
    longest = std::max(longest, code.size());
    const Board back = BoardFromShareCode(code);
    EXPECT_EQ(Pieces(back), Pieces(board));
    EXPECT_EQ(ShareCode(back), code);
  }
  EXPECT_LE(longest, kMaxShareCodeLength);
}

TEST(ShareCodeCatalogue, CodesSolveInTheParOfTheirLevels) {
  FolderResources resources(TORVA_RESOURCES_DIR);
  const CatalogueBoards catalogue = ReadCatalogueBoards(resources);
  FewestSlides search;
  // Every 50th level keeps the test quick and still crosses every difficulty.
  for (std::size_t i = 0; i < catalogue.levels.size(); i += 50) {
    const CatalogueBoards::Level& level = catalogue.levels[i];
    SCOPED_TRACE(level.board);
    const Board board = BoardFromShareCode(ShareCode(ParseBoardNotation(level.board)));
    EXPECT_EQ(search.Solve(board).MoveCount, level.par);
  }
}

}  // namespace
}  // namespace torva
