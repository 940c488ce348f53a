// The packed data first, then the page's own files.
#include "platform/web/page_resources.h"

#include <algorithm>
#include <utility>

namespace torva {

PageResources::PageResources(std::filesystem::path root, std::vector<PageClip> page_clips)
    : FolderResources(std::move(root)), page_clips_(std::move(page_clips)) {}

std::optional<AudioClip> PageResources::LoadAudioClip(std::string_view path) {
  if (std::optional<AudioClip> packed = FolderResources::LoadAudioClip(path)) return packed;
  // Paths must match exactly; if two page clips share one, the first wins.
  const auto page = std::find_if(page_clips_.begin(), page_clips_.end(),
                                 [&](const PageClip& c) { return c.path == path; });
  if (page == page_clips_.end()) return std::nullopt;
  // The url travels in the clip's file field, which WebAudioPlayer passes to the page unchanged; 0
  // stands for the unknown length.
  return AudioClip{page->path, page->url, 0};
}

}  // namespace torva
