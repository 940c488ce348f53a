// Draws a frame's display list with SDL's renderer: sprites from PNG files, text with SDL2_ttf.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/display_list.h"
#include "engine/log.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace torva {

class DisplayListPainter {
 public:
  // Throws std::runtime_error with one line when the font cannot be opened. The renderer and
  // the log must outlive the painter.
  DisplayListPainter(SDL_Renderer& renderer, std::filesystem::path sprites_folder,
                     const std::filesystem::path& font_file, Log& log);
  ~DisplayListPainter();
  DisplayListPainter(const DisplayListPainter&) = delete;
  DisplayListPainter& operator=(const DisplayListPainter&) = delete;

  // Draws the list onto the renderer's current target, which is width x height pixels: the
  // camera's view fills it, and so does the 1920-unit-high canvas.
  void Paint(const DisplayList& list, int width, int height);

  // Loads an image into the texture cache and gives its size; none, with one line, when it is
  // no PNG or larger than PngHeader::kMaxSpriteSide on a side.
  std::optional<std::pair<int, int>> ImageSize(const std::filesystem::path& file);

  // Rendered texts kept for reuse; bounded, texts unused for a frame go first.
  std::size_t cached_texts() const { return texts_.size(); }
  static constexpr std::size_t kTextCacheLimit = 256;

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
  };
  using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct CachedImage {
    Texture texture;  // null: the file is missing or unreadable
    int width = 0;
    int height = 0;
  };
  struct CachedText {
    Texture texture;
    int width = 0;
    int height = 0;
    std::uint64_t last_frame = 0;
  };
  struct FontDeleter {
    void operator()(_TTF_Font* f) const;
  };

  const CachedImage& Image(const std::filesystem::path& file);
  // Decodes a PNG of at most PngHeader::kMaxSpriteSide a side into the image; else why not.
  std::string LoadTexture(const std::filesystem::path& file, CachedImage& image);
  const CachedText* TextTexture(const std::string& text, int pixel_size, int wrap_width);
  void DrawItem(const DisplayItem& item, int width, int height, const Rect& view);

  SDL_Renderer& renderer_;
  std::filesystem::path sprites_folder_;
  Log& log_;
  std::unique_ptr<_TTF_Font, FontDeleter> font_;
  std::unordered_map<std::string, CachedImage> images_;  // by file path
  std::unordered_map<std::string, CachedText> texts_;    // by text, size and wrap width
  std::uint64_t frame_ = 0;
};

}  // namespace torva
