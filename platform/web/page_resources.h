// The page's resources: its packed data, and the clips that are files of the page folder,
// fetched by the page once the menu is up so that they never hold back the first screen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/headless/folder_resources.h"

namespace torva {

class PageResources : public FolderResources {
 public:
  struct PageClip {
    std::string path;  // the resource path the game asks for, such as "Sounds/Orvalen - Borealis"
    std::string url;   // the file's address relative to the page, such as "music.mp3"
  };

  PageResources(std::filesystem::path root, std::vector<PageClip> page_clips);

  // A clip of the packed data, else a page clip of that path (of unknown length: the page
  // learns it once the file has arrived), else none.
  std::optional<AudioClip> LoadAudioClip(std::string_view path) override;

  const std::vector<PageClip>& page_clips() const { return page_clips_; }

 private:
  std::vector<PageClip> page_clips_;
};

}  // namespace torva
