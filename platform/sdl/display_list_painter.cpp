// Painting display items: world rectangles through the camera's view, canvas rectangles in
// canvas units, each tinted by its colour and alpha and cut by its clip.
#include "platform/sdl/display_list_painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/canvas.h"
#include "engine/png_header.h"

namespace torva {
namespace {

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// A sprite name that is a plain file name, so the display list cannot reach outside the folder.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

void DisplayListPainter::TextureDeleter::operator()(SDL_Texture* t) const {
  SDL_DestroyTexture(t);
}

void DisplayListPainter::FontDeleter::operator()(_TTF_Font* f) const {
  TTF_CloseFont(f);
}

DisplayListPainter::DisplayListPainter(SDL_Renderer& renderer, std::filesystem::path sprites_folder,
                                       const std::filesystem::path& font_file, Log& log)
    : renderer_(renderer), sprites_folder_(std::move(sprites_folder)), log_(log) {
  font_.reset(TTF_OpenFont(font_file.c_str(), 40));
  if (font_ == nullptr)
    throw std::runtime_error("Cannot open the font " + font_file.string() + ": " + TTF_GetError());
  TTF_SetFontWrappedAlign(font_.get(), TTF_WRAPPED_ALIGN_CENTER);
}

DisplayListPainter::~DisplayListPainter() = default;

std::string DisplayListPainter::LoadTexture(const std::filesystem::path& file, CachedImage& image) {
  std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> in(SDL_RWFromFile(file.c_str(), "rb"),
                                                        &SDL_RWclose);
  if (in == nullptr) return SDL_GetError();
  // The declared size first: a decoder would allocate all the pixels a header asks for.
  std::string bytes(PngHeader::kBytes, '\0');
  const std::size_t got = SDL_RWread(in.get(), bytes.data(), 1, bytes.size());
  const auto header = PngHeader::Parse(std::string_view(bytes).substr(0, got));
  if (!header) return "not a PNG file";
  if (!header->FitsASprite()) return header->TooLargeReason();
  if (SDL_RWseek(in.get(), 0, RW_SEEK_SET) != 0) return SDL_GetError();
  image.texture.reset(IMG_LoadTextureTyped_RW(&renderer_, in.get(), 0, "PNG"));
  if (image.texture == nullptr) return IMG_GetError();
  SDL_QueryTexture(image.texture.get(), nullptr, nullptr, &image.width, &image.height);
  return {};
}

const DisplayListPainter::CachedImage& DisplayListPainter::Image(
    const std::filesystem::path& file) {
  const std::string key = file.string();
  if (auto it = images_.find(key); it != images_.end()) return it->second;
  CachedImage image;
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    const std::string refusal = LoadTexture(file, image);
    if (!refusal.empty())
      log_.Warning("Image " + key + " could not be read (" + refusal +
                   "); a plain rectangle stands in for it");
  }
  return images_.emplace(key, std::move(image)).first->second;
}

std::optional<std::pair<int, int>> DisplayListPainter::ImageSize(
    const std::filesystem::path& file) {
  const CachedImage& image = Image(file);
  if (image.texture == nullptr) return std::nullopt;
  return std::pair{image.width, image.height};
}

const DisplayListPainter::CachedText* DisplayListPainter::TextTexture(const std::string& text,
                                                                      int pixel_size,
                                                                      int wrap_width) {
  std::string key = text;
  key += '\x1f' + std::to_string(pixel_size) + '\x1f' + std::to_string(wrap_width);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.last_frame = frame_;
    return &it->second;
  }
  TTF_SetFontSize(font_.get(), pixel_size);
  // White, so the item's colour and alpha tint it at draw time without another rendering.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(
      font_.get(), text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrap_width));
  if (surface == nullptr) return nullptr;  // nothing to show, such as a text of spaces
  CachedText cached;
  cached.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface));
  cached.width = surface->w;
  cached.height = surface->h;
  cached.last_frame = frame_;
  SDL_FreeSurface(surface);
  if (cached.texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(cached.texture.get(), SDL_BLENDMODE_BLEND);
  return &texts_.emplace(std::move(key), std::move(cached)).first->second;
}

void DisplayListPainter::DrawItem(const DisplayItem& item, int width, int height,
                                  const Rect& view) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  SDL_FRect dst;
  if (item.space == DisplayItem::Space::World) {
    if (view.width <= 0 || view.height <= 0) return;
    const float sx = w / view.width, sy = h / view.height;
    dst = {(item.rect.x - view.x) * sx, (view.Top() - item.rect.Top()) * sy, item.rect.width * sx,
           item.rect.height * sy};
  } else {
    const float s = h / Canvas::kReferenceHeight;
    dst = {item.rect.x * s, h - item.rect.Top() * s, item.rect.width * s, item.rect.height * s};
  }
  const Uint8 r = Channel(item.color.r), g = Channel(item.color.g), b = Channel(item.color.b);
  const Uint8 a = Channel(item.alpha);

  if (item.kind == DisplayItem::Kind::Text) {
    const float scale = h / Canvas::kReferenceHeight;
    const int size = std::clamp(static_cast<int>(std::lround(item.font_size * scale)), 1, 512);
    // A label without width breaks only at its own line breaks (SDL_ttf's wrap length 0).
    const int wrap = std::max(0, static_cast<int>(std::lround(dst.w)));
    const CachedText* text = TextTexture(item.name, size, wrap);
    if (text == nullptr) return;
    const SDL_FRect at{dst.x + (dst.w - static_cast<float>(text->width)) / 2,
                       dst.y + (dst.h - static_cast<float>(text->height)) / 2,
                       static_cast<float>(text->width), static_cast<float>(text->height)};
    SDL_SetTextureColorMod(text->texture.get(), r, g, b);
    SDL_SetTextureAlphaMod(text->texture.get(), a);
    SDL_RenderCopyF(&renderer_, text->texture.get(), nullptr, &at);
    return;
  }

  if (IsPlainName(item.name)) {
    const CachedImage& image = Image(sprites_folder_ / (item.name + ".png"));
    if (image.texture != nullptr) {
      SDL_SetTextureColorMod(image.texture.get(), r, g, b);
      SDL_SetTextureAlphaMod(image.texture.get(), a);
      SDL_SetTextureBlendMode(image.texture.get(), SDL_BLENDMODE_BLEND);
      SDL_RenderCopyF(&renderer_, image.texture.get(), nullptr, &dst);
      return;
    }
  }
  // A placeholder sprite or a plain image: its colour fills its rectangle.
  SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(&renderer_, r, g, b, a);
  SDL_RenderFillRectF(&renderer_, &dst);
}

void DisplayListPainter::Paint(const DisplayList& list, int width, int height) {
  ++frame_;
  const Rect view = list.camera_view();
  const float h = static_cast<float>(height);
  const float s = h / Canvas::kReferenceHeight;
  bool clipping = false;
  bool clip_empty = false;
  Rect clip;
  for (const DisplayItem& item : list.items()) {
    if (item.alpha <= 0) continue;
    if (item.clipped != clipping || (item.clipped && !(item.clip == clip))) {
      if (item.clipped) {
        const int left = static_cast<int>(std::lround(item.clip.x * s));
        const int top = static_cast<int>(std::lround(h - item.clip.Top() * s));
        const int right = static_cast<int>(std::lround(item.clip.Right() * s));
        const int bottom = static_cast<int>(std::lround(h - item.clip.Bottom() * s));
        const SDL_Rect box{left, top, std::max(0, right - left), std::max(0, bottom - top)};
        // SDL takes an empty clip as none at all; nothing of such an item shows.
        clip_empty = box.w == 0 || box.h == 0;
        SDL_RenderSetClipRect(&renderer_, &box);
      } else {
        SDL_RenderSetClipRect(&renderer_, nullptr);
        clip_empty = false;
      }
      clipping = item.clipped;
      clip = item.clip;
    }
    if (clipping && clip_empty) continue;
    DrawItem(item, width, height, view);
  }
  if (clipping) SDL_RenderSetClipRect(&renderer_, nullptr);
  // Texts not drawn this frame make room once the cache is full.
  if (texts_.size() > kTextCacheLimit)
    std::erase_if(texts_, [this](const auto& entry) { return entry.second.last_frame != frame_; });
}

}  // namespace torva
