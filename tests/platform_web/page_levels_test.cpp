// The page's packed level files read as the game reads them: every one gives the board, the
// cars and the par of its original, and no file is lost or added by the packing.
#include <gtest/gtest.h>

#include <string>

#include "engine/headless/folder_resources.h"
#include "levels/level_file.h"

namespace torva {
namespace {

class PackedLevels : public ::testing::TestWithParam<const char*> {};

TEST_P(PackedLevels, ReadAsTheirOriginals) {
  FolderResources original(TORVA_RESOURCES_DIR);
  FolderResources packed(TORVA_PAGE_DATA_DIR);
  const std::vector<TextAsset> originals = original.LoadTexts(GetParam());
  const std::vector<TextAsset> packs = packed.LoadTexts(GetParam());
  ASSERT_FALSE(originals.empty());
  ASSERT_EQ(packs.size(), originals.size());
  for (std::size_t i = 0; i < originals.size(); ++i) {
    SCOPED_TRACE(std::string(GetParam()) + originals[i].name);
    ASSERT_EQ(packs[i].name, originals[i].name);
    EXPECT_LT(packs[i].text.size(), originals[i].text.size());
    const ParsedLevel want = ParseLevel(originals[i].text);
    const ParsedLevel got = ParseLevel(packs[i].text);
    EXPECT_EQ(got.data, want.data);  // the cars, the player's car and the par
    EXPECT_EQ(got.board, want.board);
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, PackedLevels,
                         ::testing::Values("LevelsQOR_Sorted/", "Daily Levels/"));

}  // namespace
}  // namespace torva
