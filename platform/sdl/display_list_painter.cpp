// Painting display items in whole pixels: each sprite scaled once for the size it is drawn at,
// each text rendered once in its colour, and what stays put kept in one layer.
#include "platform/sdl/display_list_painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "engine/png_header.h"

namespace torva {
namespace {

// Each frame, Paint turns the display list into Draw records through Prepare, which takes textures
// from caches of decoded images, sized sprites and fills, and rendered texts. Settle then splits
// the records into those held in one layer texture and those still changing; Paint copies the
// layer first and draws the rest over it in list order. Cache entries are stamped with the frame
// number, so clearing out can run last, once no record's raw texture pointer is needed. The pixel
// format is set before any texture is made.
std::uint8_t Channel(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// A sprite name that is a plain file name, so the display list cannot reach outside the folder.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

// Larger than this on a side, or in bytes, a sprite is scaled by the renderer at each frame
// rather than kept at its drawn size.
constexpr int kMaxKeptSide = 4096;

SDL_Rect ToSdl(const PixelRect& r) {
  return {r.x, r.y, r.width, r.height};
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The target's format with an alpha channel, for pictures that keep their transparency.
std::uint32_t WithAlpha(std::uint32_t format) {
  // Formats without alpha map to the one with the same channel order, so XRGB8888 becomes ARGB8888
  // and copies need no reordering. Anything else, an unknown format included, falls back to
  // RGBA32.
  switch (format) {
    case SDL_PIXELFORMAT_XRGB8888:
    case SDL_PIXELFORMAT_ARGB8888:
      return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_XBGR8888:
    case SDL_PIXELFORMAT_ABGR8888:
      return SDL_PIXELFORMAT_ABGR8888;
    case SDL_PIXELFORMAT_RGBA8888:
    case SDL_PIXELFORMAT_BGRA8888:
      return format;
    default:
      return SDL_PIXELFORMAT_RGBA32;
  }
}

// What the renderer draws on: its target texture, its window, else SdlGame's off-screen
// canvas, which is RGBA32.
std::uint32_t TargetFormat(SDL_Renderer& renderer) {
  // Stays unknown when there is neither a target texture nor a window, which WithAlpha turns into
  // RGBA32.
  std::uint32_t format = SDL_PIXELFORMAT_UNKNOWN;
  if (SDL_Texture* target = SDL_GetRenderTarget(&renderer))
    SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
  else if (SDL_Window* window = SDL_RenderGetWindow(&renderer))
    format = SDL_GetWindowPixelFormat(window);
  return WithAlpha(format);
}

// The shifted seed makes the order of values count, so a rectangle at 1,2 is not bound to hash
// like one at 2,1, as a plain exclusive-or would make it.
void Combine(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

void DisplayListPainter::TextureDeleter::operator()(SDL_Texture* t) const {
  SDL_DestroyTexture(t);
}

// The font must be closed while SDL_ttf is still running, so the painter has to go before
// TTF_Quit.
void DisplayListPainter::FontDeleter::operator()(_TTF_Font* f) const {
  TTF_CloseFont(f);
}

std::size_t DisplayListPainter::DrawHash::operator()(const Draw& d) const {
  // Only some of the fields that equality compares are hashed. That is enough: equal draws hash
  // alike, and the map tells apart those that merely collide.
  std::size_t seed = std::hash<std::uint64_t>{}(d.texture_id);
  for (const int v : {d.rect.x, d.rect.y, d.rect.width, d.rect.height, d.clip.x, d.clip.y,
                      d.clip.width, d.clip.height, int{d.r}, int{d.g}, int{d.b}, int{d.a}})
    Combine(seed, std::hash<int>{}(v));
  return seed;
}

DisplayListPainter::DisplayListPainter(SDL_Renderer& renderer, std::filesystem::path sprites_folder,
                                       const std::filesystem::path& font_file, Log& log)
    : renderer_(renderer), sprites_folder_(std::move(sprites_folder)), log_(log) {
  // The size given here is only a start; TextTexture sets the real one before each rendering.
  font_.reset(TTF_OpenFont(font_file.c_str(), 40));
  if (font_ == nullptr)
    throw std::runtime_error("Cannot open the font " + font_file.string() + ": " + TTF_GetError());
  TTF_SetFontWrappedAlign(font_.get(), TTF_WRAPPED_ALIGN_CENTER);
}

DisplayListPainter::~DisplayListPainter() = default;

// Returns an empty string on success, else the reason. The image is assigned only at the very end,
// so every failure leaves it empty, which is how the rest of the class recognises a picture it
// cannot use.
std::string DisplayListPainter::LoadImage(const std::filesystem::path& file, CachedImage& image) {
  std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> in(SDL_RWFromFile(file.c_str(), "rb"),
                                                        &SDL_RWclose);
  if (in == nullptr) return SDL_GetError();
  // The declared size first: a decoder would allocate all the pixels a header asks for.
  std::string bytes(PngHeader::kBytes, '\0');
  // A short file yields fewer bytes than asked for, and only those really read are handed to the
  // parser.
  const std::size_t got = SDL_RWread(in.get(), bytes.data(), 1, bytes.size());
  const auto header = PngHeader::Parse(std::string_view(bytes).substr(0, got));
  if (!header) return "not a PNG file";
  if (!header->FitsASprite()) return header->TooLargeReason();
  // The header check moved the read position, and the decoder needs the file from its first byte.
  if (SDL_RWseek(in.get(), 0, RW_SEEK_SET) != 0) return SDL_GetError();
  // The 0 tells SDL_image not to close the stream, which the unique_ptr above still owns.
  const Surface decoded(IMG_LoadTyped_RW(in.get(), 0, "PNG"));
  if (decoded == nullptr) return IMG_GetError();
  const Surface rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (rgba == nullptr) return SDL_GetError();
  const auto row = static_cast<std::size_t>(rgba->w) * 4;
  RgbaImage pixels{rgba->w, rgba->h,
                   std::vector<std::uint8_t>(row * static_cast<std::size_t>(rgba->h))};
  // Copied row by row because a surface's pitch may be wider than its pixels, while RgbaImage is
  // packed at four bytes a pixel.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.pixels.data() + row * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
  image.pixels = std::move(pixels);
  return {};
}

DisplayListPainter::CachedImage& DisplayListPainter::Image(const std::filesystem::path& file) {
  const std::string key = file.string();
  // Failures are cached too, so a missing or refused file is looked up once and warned of at most
  // once, not at every frame. The returned reference stays good as the map grows, since
  // unordered_map does not move its elements.
  if (auto it = images_.find(key); it != images_.end()) return it->second;
  CachedImage image;
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    const std::string refusal = LoadImage(file, image);
    if (!refusal.empty())
      log_.Warning("Image " + key + " could not be read (" + refusal +
                   "); a plain rectangle stands in for it");
  }
  return images_.emplace(key, std::move(image)).first->second;
}

std::optional<std::pair<int, int>> DisplayListPainter::ImageSize(
    const std::filesystem::path& file) {
  const CachedImage& image = Image(file);
  if (image.pixels.pixels.empty()) return std::nullopt;
  return std::pair{image.pixels.width, image.pixels.height};
}

DisplayListPainter::Texture DisplayListPainter::MakeTexture(const RgbaImage& image) {
  // The surface borrows the image's pixels without copying them, and is gone before this returns.
  // The const_cast only satisfies SDL's signature: the pixels are just read.
  const Surface source(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
      image.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (source == nullptr) return nullptr;
  // Should the conversion fail, the RGBA32 source is uploaded instead.
  const Surface converted(SDL_ConvertSurfaceFormat(source.get(), format_, 0));
  Texture texture(SDL_CreateTextureFromSurface(
      &renderer_, converted != nullptr ? converted.get() : source.get()));
  if (texture != nullptr) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

const DisplayListPainter::SizedSprite* DisplayListPainter::Sized(const std::string& name,
                                                                 const CachedImage& image,
                                                                 const Draw& draw) {
  // The key is the name, size and tint, such as tree, 64, 32, 255, 255, 255 with a separator
  // before each number. Alpha is left out because DrawOne applies it at copy time, so a fading
  // sprite keeps using one texture.
  std::string key = name;
  for (const int v : {draw.rect.width, draw.rect.height, int{draw.r}, int{draw.g}, int{draw.b}})
    key += '\x1f' + std::to_string(v);
  if (auto it = sprites_.find(key); it != sprites_.end()) {
    it->second.last_frame = frame_;
    return &it->second;
  }
  RgbaImage scaled = Resample(image.pixels, draw.rect.width, draw.rect.height);
  Tint(scaled, draw.r, draw.g, draw.b);
  SizedSprite sprite;
  sprite.texture = MakeTexture(scaled);
  // A failure is not cached; Prepare falls back to the full-size picture, and the next frame tries
  // again.
  if (sprite.texture == nullptr) return nullptr;
  // A new id for each texture made: SDL may reuse a freed texture's address, and the pointer alone
  // could then make a new picture pass for one already in the layer.
  sprite.id = next_id_++;
  sprite.bytes = scaled.pixels.size();
  sprite.opaque = scaled.Opaque();
  sprite.last_frame = frame_;
  sprite_bytes_ += sprite.bytes;
  return &sprites_.emplace(std::move(key), std::move(sprite)).first->second;
}

const DisplayListPainter::SizedSprite* DisplayListPainter::Fill(const Draw& draw) {
  // Fills live in the same map as sized sprites and count towards the same byte limit. Here alpha
  // is part of the key, since it is written into the pixels.
  std::string key = "\x1e";  // no sprite name starts so
  for (const int v :
       {draw.rect.width, draw.rect.height, int{draw.r}, int{draw.g}, int{draw.b}, int{draw.a}})
    key += '\x1f' + std::to_string(v);
  if (auto it = sprites_.find(key); it != sprites_.end()) {
    it->second.last_frame = frame_;
    return &it->second;
  }
  const auto pixels =
      static_cast<std::size_t>(draw.rect.width) * static_cast<std::size_t>(draw.rect.height);
  RgbaImage colour{draw.rect.width, draw.rect.height, std::vector<std::uint8_t>(pixels * 4)};
  for (std::size_t i = 0; i < pixels; ++i) {
    colour.pixels[i * 4] = draw.r;
    colour.pixels[i * 4 + 1] = draw.g;
    colour.pixels[i * 4 + 2] = draw.b;
    colour.pixels[i * 4 + 3] = draw.a;
  }
  SizedSprite fill;
  fill.texture = MakeTexture(colour);
  if (fill.texture == nullptr) return nullptr;
  fill.id = next_id_++;
  fill.bytes = colour.pixels.size();
  fill.last_frame = frame_;
  sprite_bytes_ += fill.bytes;
  return &sprites_.emplace(std::move(key), std::move(fill)).first->second;
}

const DisplayListPainter::CachedText* DisplayListPainter::TextTexture(const std::string& text,
                                                                      int pixel_size,
                                                                      int wrap_width,
                                                                      const Draw& colour) {
  std::string key = text;
  for (const int v : {pixel_size, wrap_width, int{colour.r}, int{colour.g}, int{colour.b}})
    key += '\x1f' + std::to_string(v);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.last_frame = frame_;
    return &it->second;
  }
  // One font object serves all sizes, so the size must be set before each rendering; a text found
  // in the cache never gets this far.
  TTF_SetFontSize(font_.get(), pixel_size);
  // In its own colour, so a frame copies it with no colour modulation; alpha stays a frame's.
  const Surface surface(TTF_RenderUTF8_Blended_Wrapped(font_.get(), text.c_str(),
                                                       SDL_Color{colour.r, colour.g, colour.b, 255},
                                                       static_cast<Uint32>(wrap_width)));
  if (surface == nullptr) return nullptr;  // nothing to show, such as a text of spaces
  const Surface converted(SDL_ConvertSurfaceFormat(surface.get(), format_, 0));
  CachedText cached;
  cached.texture.reset(SDL_CreateTextureFromSurface(
      &renderer_, converted != nullptr ? converted.get() : surface.get()));
  if (cached.texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
  cached.id = next_id_++;
  cached.width = surface->w;
  cached.height = surface->h;
  cached.last_frame = frame_;
  return &texts_.emplace(std::move(key), std::move(cached)).first->second;
}

// Gives nothing when no pixel of the item would reach the target. Otherwise the draw is a text, a
// sprite at its drawn size, a full picture for the renderer to scale, or a colour fill. Its
// texture pointer is borrowed from a cache and holds until that entry is dropped.
std::optional<DisplayListPainter::Draw> DisplayListPainter::Prepare(
    const DisplayItem& item, const ScreenPlacement& placement) {
  Draw draw;
  draw.rect = placement.rect;
  draw.clipped = placement.clipped;
  draw.clip = placement.clip;
  draw.r = Channel(item.color.r);
  draw.g = Channel(item.color.g);
  draw.b = Channel(item.color.b);
  draw.a = Channel(item.alpha);
  const PixelRect target{0, 0, width_, height_};
  const auto cut = [&](const PixelRect& r) {
    const PixelRect on_target = PixelRect::Intersection(r, target);
    return draw.clipped ? PixelRect::Intersection(on_target, draw.clip) : on_target;
  };

  if (item.kind == DisplayItem::Kind::Text) {
    const CachedText* text =
        TextTexture(item.name, placement.font_size, placement.wrap_width, draw);
    if (text == nullptr) return std::nullopt;
    // The rectangle takes the rendered text's own size around the same centre, so the copy is not
    // stretched.
    draw.rect = placement.rect.Centred(text->width, text->height);
    draw.texture = text->texture.get();
    draw.texture_id = text->id;
    // The colour is already in the texture, and modulating by it again would tint the text twice.
    // Alpha is kept for the copy.
    draw.r = draw.g = draw.b = 255;
  } else if (IsPlainName(item.name)) {
    CachedImage& image = Image(sprites_folder_ / (item.name + ".png"));
    if (!image.pixels.pixels.empty()) {
      // Tested before scaling, so a sprite that is wholly outside the view or its clip costs no
      // resampling and no cache space.
      if (cut(draw.rect).Empty()) return std::nullopt;
      // A kept sprite may take at most a quarter of the cache, 16 MiB: 2048 x 2048 at four bytes a
      // pixel just fits, while 4096 x 1025 does not, though both its sides are allowed.
      const bool keep = draw.rect.width <= kMaxKeptSide && draw.rect.height <= kMaxKeptSide &&
                        static_cast<std::size_t>(draw.rect.width) *
                                static_cast<std::size_t>(draw.rect.height) * 4 <=
                            kSpriteCacheBytes / 4;
      if (const SizedSprite* sprite = keep ? Sized(item.name, image, draw) : nullptr) {
        draw.texture = sprite->texture.get();
        draw.texture_id = sprite->id;
        draw.opaque = sprite->opaque && draw.a == 255;
        draw.r = draw.g = draw.b = 255;
      } else {
        // Made at most once per target size and shared by all draws of this picture. Its tint is
        // not baked in, so r, g and b stay as they are for DrawOne to apply.
        if (image.full == nullptr) {
          image.full = MakeTexture(image.pixels);
          if (image.full == nullptr) return std::nullopt;
          image.full_id = next_id_++;
        }
        draw.texture = image.full.get();
        draw.texture_id = image.full_id;
        draw.scaled = true;
      }
    }
  }
  // Otherwise a placeholder sprite or a plain image: its colour fills its rectangle.
  draw.bounds = cut(draw.rect);
  if (draw.bounds.Empty()) return std::nullopt;
  if (draw.texture != nullptr) return draw;
  draw.opaque = draw.a == 255;
  // A large see-through fill blends faster from a texture of its colour than drawn as a fill.
  if (!draw.opaque &&
      static_cast<long long>(draw.bounds.width) * draw.bounds.height >= kTextureFillPixels) {
    if (const SizedSprite* fill = Fill(draw)) {
      draw.texture = fill->texture.get();
      draw.texture_id = fill->id;
      // Alpha is in the texture's pixels now, so it must not be applied again. The draw stays
      // marked as not opaque and is still blended.
      draw.r = draw.g = draw.b = draw.a = 255;
    }
  }
  return draw;
}

void DisplayListPainter::SetClip(const std::optional<PixelRect>& wanted) {
  // Skipping the call is right only while clip_ matches the current target, so code that switches
  // targets or enters from outside must set SDL's clip directly and reset clip_.
  if (wanted == clip_) return;
  if (wanted) {
    const SDL_Rect box = ToSdl(*wanted);
    SDL_RenderSetClipRect(&renderer_, &box);
  } else {
    SDL_RenderSetClipRect(&renderer_, nullptr);
  }
  clip_ = wanted;
}

void DisplayListPainter::DrawOne(const Draw& draw, const std::optional<PixelRect>& within) {
  std::optional<PixelRect> clip = draw.clipped ? std::optional(draw.clip) : std::nullopt;
  if (within) clip = clip ? PixelRect::Intersection(*clip, *within) : *within;
  // SDL takes an empty clip for none at all.
  if (clip && clip->Empty()) return;
  SetClip(clip);
  const SDL_Rect dst = ToSdl(draw.rect);
  if (draw.texture != nullptr) {
    // Modulation and blend mode stay on the texture, and several draws may share one with
    // different alpha, so they are set before every copy.
    SDL_SetTextureColorMod(draw.texture, draw.r, draw.g, draw.b);
    SDL_SetTextureAlphaMod(draw.texture, draw.a);
    SDL_SetTextureBlendMode(draw.texture, draw.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(&renderer_, draw.texture, nullptr, &dst);
    return;
  }
  SDL_SetRenderDrawBlendMode(&renderer_, draw.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(&renderer_, draw.r, draw.g, draw.b, draw.a);
  SDL_RenderFillRect(&renderer_, &dst);
}

std::vector<bool> DisplayListPainter::Settle() {
  // How many frames in a row each draw has been drawn just so.
  std::vector<int> age(draws_.size(), 1);
  std::unordered_map<Draw, std::vector<int>, DrawHash> next;
  for (std::size_t i = 0; i < draws_.size(); ++i) {
    // Identical draws are matched copy by copy. If last frame held two with ages 5 and 3, this
    // frame's first copy gets 6, the second 4, and a third starts at 1.
    std::vector<int>& mine = next[draws_[i]];
    if (auto it = ages_.find(draws_[i]); it != ages_.end() && mine.size() < it->second.size())
      age[i] = it->second[mine.size()] + 1;
    mine.push_back(age[i]);
  }
  // Replacing the whole map makes a draw that misses even one frame start again from 1.
  ages_ = std::move(next);

  // Settled: unchanged long enough, and over nothing that changes, so the order still holds.
  std::vector<bool> settled(draws_.size(), false);
  std::vector<Draw> layer;
  std::vector<PixelRect> moving;
  for (std::size_t i = 0; i < draws_.size(); ++i) {
    const Draw& d = draws_[i];
    // An unsettled draw joins the moving areas itself, so the effect climbs: a still item over a
    // moving one is kept out of the layer, and so is anything overlapping that item.
    const bool over_moving = std::any_of(moving.begin(), moving.end(),
                                         [&](const PixelRect& m) { return m.Overlaps(d.bounds); });
    if (!layer_refused_ && age[i] >= kSettledFrames && !over_moving) {
      settled[i] = true;
      layer.push_back(d);
    } else {
      moving.push_back(d.bounds);
    }
  }
  // The comparison includes order. When nothing changed, the layer texture is right as it stands
  // and no target switch is needed.
  if (layer == layer_draws_) return settled;
  if (layer.empty()) {
    layer_draws_.clear();
    return settled;
  }

  // Only where draws left or joined the layer is it painted again, unless that is most of it.
  std::unordered_map<Draw, int, DrawHash> change;
  // A draw in both layers cancels to 0, and what is left came or went. If the same draws only
  // changed order, nothing is dirty, and the whole layer is painted again.
  for (const Draw& d : layer) ++change[d];
  for (const Draw& d : layer_draws_) --change[d];
  std::vector<PixelRect> dirty;
  long long dirty_area = 0;
  for (const auto& [d, count] : change)
    if (count != 0) {
      dirty.push_back(d.bounds);
      dirty_area += static_cast<long long>(d.bounds.width) * d.bounds.height;
    }
  // Worked out before the texture is created, because a new one has undefined contents and must be
  // painted in full. On a 1920 x 1080 target, more than 1,036,800 dirty pixels also means a full
  // repaint.
  const bool whole = layer_ == nullptr || layer_draws_.empty() || dirty.empty() ||
                     dirty_area * 2 > static_cast<long long>(width_) * height_;
  if (layer_ == nullptr) {
    layer_.reset(SDL_CreateTexture(&renderer_, format_, SDL_TEXTUREACCESS_TARGET, width_, height_));
    if (layer_ == nullptr) {
      layer_refused_ = true;
      return std::vector<bool>(draws_.size(), false);
    }
  }
  // Remembered so that drawing can return to it; null stands for the renderer's default target.
  SDL_Texture* const target = SDL_GetRenderTarget(&renderer_);
  SetClip(std::nullopt);
  if (SDL_SetRenderTarget(&renderer_, layer_.get()) != 0) {
    layer_refused_ = true;
    layer_.reset();
    layer_draws_.clear();
    return std::vector<bool>(draws_.size(), false);
  }
  // Each target keeps its own clip: the layer's starts unclipped.
  SDL_RenderSetClipRect(&renderer_, nullptr);
  clip_.reset();
  // Black, like the cleared target, so see-through items blend in the layer to the same colours as
  // when drawn directly.
  SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
  if (whole) {
    SDL_RenderClear(&renderer_);
    for (const Draw& d : layer) DrawOne(d);
  } else {
    // Each area is blackened, then every layer draw touching it is repeated in order, clipped to
    // the area. Without the clip, see-through draws would blend a second time over their own
    // pixels outside it.
    for (const PixelRect& area : dirty) {
      SetClip(area);
      SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
      const SDL_Rect box = ToSdl(area);
      SDL_RenderFillRect(&renderer_, &box);
      for (const Draw& d : layer)
        if (d.bounds.Overlaps(area)) DrawOne(d, area);
    }
  }
  SetClip(std::nullopt);
  SDL_SetRenderTarget(&renderer_, target);
  // SetClip would do nothing here, as clip_ is already empty, yet the restored target has a clip
  // of its own.
  SDL_RenderSetClipRect(&renderer_, nullptr);
  layer_draws_ = std::move(layer);
  return settled;
}

void DisplayListPainter::ForgetPictures() {
  sprites_.clear();
  sprite_bytes_ = 0;
  texts_.clear();
  // Only the textures go: the decoded pixels stay, so a new size needs no file read again. The
  // layer's draws go as well, since they point at textures just freed.
  for (auto& [file, image] : images_) image.full.reset();
  ages_.clear();
  layer_.reset();
  layer_draws_.clear();
}

void DisplayListPainter::DropUnusedSprites() {
  std::erase_if(sprites_, [this](const auto& entry) {
    // A sprite last used in frame 100 is dropped in frame 701. Settled items count as used,
    // because Prepare looks them up in each frame too.
    const bool idle = entry.second.last_frame + kSpriteIdleFrames < frame_;
    if (idle) sprite_bytes_ -= entry.second.bytes;
    return idle;
  });
  if (sprite_bytes_ <= kSpriteCacheBytes) return;
  std::vector<std::pair<std::uint64_t, std::string>> by_age;
  // Sprites of the current frame are spared, so the cache can exceed its limit when one frame
  // alone needs more. The others go longest unused first, until the total fits.
  for (const auto& [key, sprite] : sprites_)
    if (sprite.last_frame != frame_) by_age.emplace_back(sprite.last_frame, key);
  std::sort(by_age.begin(), by_age.end());
  for (const auto& [last_frame, key] : by_age) {
    if (sprite_bytes_ <= kSpriteCacheBytes) break;
    const auto it = sprites_.find(key);
    sprite_bytes_ -= it->second.bytes;
    sprites_.erase(it);
  }
}

void DisplayListPainter::Paint(const DisplayList& list, int width, int height) {
  // Counted up before anything is looked up, so every cache stamp below carries this frame's
  // number.
  ++frame_;
  // The kept size starts at 0 x 0, so the first real frame comes through here as well and sets the
  // pixel format.
  if (width != width_ || height != height_) {
    ForgetPictures();
    width_ = width;
    height_ = height;
    format_ = TargetFormat(renderer_);
  }
  const ScreenArea screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
  draws_.clear();
  for (const DisplayItem& item : list.items()) {
    if (item.alpha <= 0) continue;
    const ScreenPlacement placement = PlaceOnScreen(item, list.camera_view(), screen);
    if (!placement.visible) continue;
    if (std::optional<Draw> draw = Prepare(item, placement)) draws_.push_back(*draw);
  }

  // The clip may have been changed between frames, so both SDL's state and the record of it are
  // reset before SetClip relies on them.
  clip_.reset();
  SDL_RenderSetClipRect(&renderer_, nullptr);
  const std::vector<bool> settled = Settle();
  if (!layer_draws_.empty()) {
    // Copied without blending over the black it was made on: only where settled items lie.
    SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
    std::vector<PixelRect> copied;
    for (const Draw& d : layer_draws_) {
      // Bounds lying wholly within one rectangle already copied are skipped. Partly overlapping
      // ones are copied again, which changes nothing as there is no blending.
      const bool inside = std::any_of(copied.begin(), copied.end(), [&](const PixelRect& c) {
        return PixelRect::Intersection(c, d.bounds) == d.bounds;
      });
      if (inside) continue;
      copied.push_back(d.bounds);
      const SDL_Rect box = ToSdl(d.bounds);
      SDL_RenderCopy(&renderer_, layer_.get(), &box, &box);
    }
  }
  for (std::size_t i = 0; i < draws_.size(); ++i)
    if (!settled[i]) DrawOne(draws_[i]);
  SetClip(std::nullopt);

  // Texts not drawn this frame make room once the cache is full.
  if (texts_.size() > kTextCacheLimit)
    std::erase_if(texts_, [this](const auto& entry) { return entry.second.last_frame != frame_; });
  // Last of all, because this frame's draws hold plain pointers to these textures.
  DropUnusedSprites();
}

}  // namespace torva
