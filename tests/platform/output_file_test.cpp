// Files the user names: written whole or not at all, links kept, devices written in place.
#include "platform/desktop/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "tests/support/temp_folder.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Calls WriteOutputFile on a new name, an existing file, a link and a full device, then checks the
// content or the std::system_error. Counting the folder's entries afterwards shows that nothing
// extra is left behind, on success or on failure.
TEST(OutputFile, ANewOrOlderFileIsReplacedWholeAndALinkStaysALink) {
  TempFolder folder;
  const fs::path older = folder.path() / "older.png";
  const fs::path link = folder.path() / "link.png";
  WriteFile(older, "an older picture");
  fs::create_symlink("older.png", link);
  // The link comes last because it points to older.png, so its write replaces what the round
  // before put there.
  for (const fs::path& path : {folder.path() / "new.png", older, link}) {
    SCOPED_TRACE(path.filename().string());
    WriteOutputFile(path, "picture of " + path.filename().string());
    EXPECT_EQ(ReadFile(path), "picture of " + path.filename().string());
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(older), "picture of link.png");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 3) << "no temporary file";
}

TEST(OutputFile, AFullDeviceIsAnErrorAndStaysWhatItIs) {
  TempFolder folder;
  const fs::path link = folder.path() / "full.png";
  // On Linux each write to /dev/full fails for lack of space, so no disk has to be filled.
  fs::create_symlink("/dev/full", link);
  for (const fs::path& path : {fs::path("/dev/full"), link}) {
    SCOPED_TRACE(path.string());
    try {
      WriteOutputFile(path, "a picture");
      ADD_FAILURE() << "no error";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code(), std::errc::no_space_on_device);
      // The message names the path as given: the link, not its target.
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(fs::read_symlink(link), "/dev/full");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 1) << "no temporary file";
}

}  // namespace
}  // namespace torva
