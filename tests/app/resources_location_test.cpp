// Finding the resources: an installed copy's own folder first, then the build tree's.
#include "app/resources_location.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace torva {
namespace {

using testing::TempFolder;

// The prefix is the executable's path without its last two parts: /opt/game/bin/torva gives
// /opt/game, and share/torva/resources is added to that.
TEST(ResourceFolder, TheInstalledPrefixComesBeforeTheBuildTree) {
  EXPECT_EQ(
      ResourceFolderCandidates("/opt/game/bin/torva", "/src/resources"),
      (std::vector<std::filesystem::path>{"/opt/game/share/torva/resources", "/src/resources"}));
  // An empty path on either side adds no candidate, so the list never holds an empty entry.
  EXPECT_EQ(ResourceFolderCandidates("", "/src/resources"),
            (std::vector<std::filesystem::path>{"/src/resources"}));
  EXPECT_EQ(ResourceFolderCandidates("/usr/bin/torva", ""),
            (std::vector<std::filesystem::path>{"/usr/share/torva/resources"}));
}

// The candidate list is built once, before any file is written; each search looks at the disk
// afresh, so the same list gives different answers.
TEST(ResourceFolder, TheFirstFolderWithTheLevelCatalogueWins) {
  TempFolder prefix;
  TempFolder tree;
  const auto installed = prefix.path() / kInstalledResources;
  const auto candidates = ResourceFolderCandidates(prefix.path() / "bin" / "torva", tree.path());
  tree.Write("LevelsQOR_Sorted/0.xml", "<LevelData/>");
  EXPECT_EQ(FindResourceFolder(candidates), tree.path()) << "nothing installed: the build tree";

  // A folder that is there but holds no catalogue is no resource folder.
  prefix.Write(std::filesystem::path(kInstalledResources) / "Sounds" / "x.wav", "");
  EXPECT_EQ(FindResourceFolder(candidates), tree.path());
  // An empty 0.xml is enough, as its presence counts and not its content. Both folders now
  // qualify, so order alone decides.
  prefix.Write(std::filesystem::path(kInstalledResources) / "LevelsQOR_Sorted" / "0.xml", "");
  EXPECT_EQ(FindResourceFolder(candidates), installed);
}

TEST(ResourceFolder, NoFolderNamesEveryOneTried) {
  try {
    FindResourceFolder({"/nonexistent/a", "/nonexistent/b"});
    // Without this, a search that returned normally would pass unnoticed.
    ADD_FAILURE() << "found a folder";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "the game's resources are not in /nonexistent/a, /nonexistent/b");
  }
  // With nothing to try, the search still throws and returns no empty path.
  EXPECT_THROW(FindResourceFolder({}), std::runtime_error);
}

TEST(ResourceFolder, TheExecutableIsThisTestProgram) {
  const std::filesystem::path self = ExecutableFile();
  EXPECT_TRUE(self.is_absolute());
  // Renaming the test binary breaks this line.
  EXPECT_EQ(self.filename(), "app_tests");
}

}  // namespace
}  // namespace torva
