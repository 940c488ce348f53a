// Draws a frame's display list with SDL's renderer: sprites from PNG files, text with SDL2_ttf.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/display_list.h"
#include "engine/log.h"
#include "engine/screen_placement.h"
#include "platform/sdl/rgba_image.h"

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

  // Draws the list onto the renderer's current target, which is width x height pixels and
  // cleared to opaque black (as SdlGame's frame clears it): the camera's view fills it, and so
  // does the 1920-unit-high canvas. A new size drops every picture kept for the old one.
  void Paint(const DisplayList& list, int width, int height);

  // Reads an image into the image cache and gives its size; none, with one line, when it is
  // no PNG or larger than PngHeader::kMaxSpriteSide on a side.
  std::optional<std::pair<int, int>> ImageSize(const std::filesystem::path& file);

  // Rendered texts kept for reuse; bounded, texts unused for a frame go first.
  std::size_t cached_texts() const { return texts_.size(); }
  static constexpr std::size_t kTextCacheLimit = 256;
  // Sprites scaled and tinted once for the size they are drawn at, then copied pixel for pixel.
  // Those unused for kSpriteIdleFrames go, and the longest unused past kSpriteCacheBytes.
  std::size_t cached_sprite_bytes() const { return sprite_bytes_; }
  static constexpr std::size_t kSpriteCacheBytes = std::size_t{64} << 20;
  static constexpr std::uint64_t kSpriteIdleFrames = 600;
  // Items drawn just so for this many frames in a row are kept in one settled layer, copied
  // each frame instead of drawn, as long as nothing that changes lies under them.
  static constexpr int kSettledFrames = 2;
  std::size_t settled_items() const { return layer_draws_.size(); }

 private:
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const;
  };
  using Texture = std::unique_ptr<SDL_Texture, TextureDeleter>;
  struct CachedImage {
    RgbaImage pixels;  // empty: the file is missing or unreadable
    Texture full;      // made only for a size too large to keep scaled
    std::uint64_t full_id = 0;
  };
  struct SizedSprite {
    Texture texture;
    std::uint64_t id = 0;
    std::size_t bytes = 0;
    bool opaque = false;
    std::uint64_t last_frame = 0;
  };
  struct CachedText {
    Texture texture;
    std::uint64_t id = 0;
    int width = 0;
    int height = 0;
    std::uint64_t last_frame = 0;
  };
  // One thing to put on the target, everything that decides its pixels included.
  struct Draw {
    SDL_Texture* texture = nullptr;  // none: the colour fills the rectangle
    std::uint64_t texture_id = 0;    // unique for the life of the painter, unlike the pointer
    bool scaled = false;             // the renderer scales and tints the texture itself
    PixelRect rect;
    PixelRect bounds;  // the pixels it may change: the rectangle cut by the clip and the target
    bool clipped = false;
    PixelRect clip;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool opaque = false;  // copied without blending

    bool operator==(const Draw&) const = default;
  };
  struct DrawHash {
    std::size_t operator()(const Draw& d) const;
  };
  struct FontDeleter {
    void operator()(_TTF_Font* f) const;
  };

  CachedImage& Image(const std::filesystem::path& file);
  // Decodes a PNG of at most PngHeader::kMaxSpriteSide a side into the image; else why not.
  std::string LoadImage(const std::filesystem::path& file, CachedImage& image);
  const SizedSprite* Sized(const std::string& name, const CachedImage& image, const Draw& draw);
  // A texture of one colour, for a see-through fill of at least kTextureFillPixels.
  const SizedSprite* Fill(const Draw& draw);
  static constexpr long long kTextureFillPixels = 256 * 256;
  const CachedText* TextTexture(const std::string& text, int pixel_size, int wrap_width,
                                const Draw& colour);
  Texture MakeTexture(const RgbaImage& image);
  std::optional<Draw> Prepare(const DisplayItem& item, const ScreenPlacement& placement);
  // Marks the draws kept in the settled layer, and makes the layer again when they changed.
  std::vector<bool> Settle();
  // Draws onto the current target, within an area when given.
  void DrawOne(const Draw& draw, const std::optional<PixelRect>& within = std::nullopt);
  void SetClip(const std::optional<PixelRect>& wanted);
  void ForgetPictures();
  void DropUnusedSprites();

  SDL_Renderer& renderer_;
  std::filesystem::path sprites_folder_;
  Log& log_;
  std::unique_ptr<_TTF_Font, FontDeleter> font_;
  std::unordered_map<std::string, CachedImage> images_;   // by file path
  std::unordered_map<std::string, SizedSprite> sprites_;  // by name, size and tint
  std::unordered_map<std::string, CachedText> texts_;     // by text, size, colour and wrap width
  std::size_t sprite_bytes_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t next_id_ = 1;
  int width_ = 0;
  int height_ = 0;
  std::uint32_t format_ = 0;  // the target's pixel format, so copies need no conversion

  std::vector<Draw> draws_;  // this frame's
  // Last frame's draws, each with the frames in a row it has been drawn so (once per copy).
  std::unordered_map<Draw, std::vector<int>, DrawHash> ages_;
  Texture layer_;
  bool layer_refused_ = false;  // the renderer cannot draw into a texture: every item is drawn
  std::vector<Draw> layer_draws_;
  std::optional<PixelRect> clip_;  // the clip set on the renderer now; none: unclipped
};

}  // namespace torva
