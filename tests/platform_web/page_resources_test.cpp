// The page's clips: the packed data's own, then the page folder's, else none.
#include "platform/web/page_resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace torva {
namespace {

TEST(PageResources, APackedClipComesFirstThenThePageFolderOnesAndNothingElse) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / "torva_page_resources";
  // Files left by a run that stopped before its own clean-up would still be here, and Click.wav
  // must be the one clip under the root.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Sounds");
  std::ofstream(root / "Sounds" / "Click.wav") << "RIFF";
  // Click is in both places, as a .wav under the root and in this list, while Music is in the list
  // alone. The table below thus shows that the root's file wins and the list fills in what the
  // root lacks.
  PageResources resources(root, {{"Sounds/Music", "music.mp3"}, {"Sounds/Click", "click.mp3"}});

  // The last path differs from a listed one only in its case, and finds nothing.
  const struct {
    const char* path;
    std::optional<AudioClip> clip;
  } cases[] = {
      {"Sounds/Music", AudioClip{"Sounds/Music", "music.mp3", 0}},
      {"Sounds/Click", AudioClip{"Sounds/Click", (root / "Sounds" / "Click.wav").string(), 0}},
      {"Sounds/Other", std::nullopt},
      {"Sounds/music", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(resources.LoadAudioClip(c.path), c.clip) << c.path;
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace torva
