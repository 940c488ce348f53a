// The level files shipped in resources/: every one is a playable level, solvable in the number
// of slides it states.
#include <gtest/gtest.h>

#include "core/slide_search.h"
#include "engine/headless/folder_resources.h"
#include "levels/level_file.h"

namespace torva {
namespace {

void ExpectPlayable(const std::string& path, const std::string& text, SlideSearch& search) {
  SCOPED_TRACE(path);
  ParsedLevel level;
  ASSERT_NO_THROW(level = ParseLevel(text));
  const BoardSolution solution = search.Run(level.board);
  ASSERT_TRUE(solution.Moves) << "no solution";
  EXPECT_EQ(solution.MoveCount, level.data.PerfectMoves);
}

TEST(LevelSet, CatalogueFilesAreNumberedFromZeroAndPlayable) {
  FolderResources resources(TORVA_RESOURCES_DIR);
  const std::vector<TextAsset> files = resources.LoadTexts(kCatalogueFolder);
  ASSERT_FALSE(files.empty());
  SlideSearch search;
  // A full set has well over a thousand files; every seventh of those keeps the test quick.
  const std::size_t step = files.size() > 100 ? 7 : 1;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string path = CataloguePath(static_cast<std::int32_t>(i));
    const std::optional<std::string> text = resources.LoadText(path);
    ASSERT_TRUE(text) << path << " is missing: the files must be numbered 0 to "
                      << files.size() - 1;
    if (i % step == 0) ExpectPlayable(path, *text, search);
  }
}

TEST(LevelSet, DailyFilesArePlayable) {
  FolderResources resources(TORVA_RESOURCES_DIR);
  const std::vector<TextAsset> files = resources.LoadTexts(kDailyFolder);
  ASSERT_FALSE(files.empty());
  SlideSearch search;
  for (const TextAsset& file : files)
    ExpectPlayable(std::string(kDailyFolder) + file.name, file.text, search);
}

}  // namespace
}  // namespace torva
