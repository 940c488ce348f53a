// Decoding an image with SDL_image into plain bytes.
#include "platform/sdl/png_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace torva {

// Decodes an image file through SDL_image, converts it to one fixed byte layout and copies it into
// a vector the PngImage owns, so no SDL surface outlives Read. At and DistinctColours then work
// from that vector, with no gap between rows, and At trusts the width and height stored beside it.
PngImage PngImage::Read(const std::filesystem::path& file) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()),
                                                                  &SDL_FreeSurface);
  if (loaded == nullptr)
    throw std::runtime_error("Cannot read the image " + file.string() + ": " + IMG_GetError());
  // RGBA32 names the byte order R, G, B, A in memory on either endianness, so the bytes can be
  // copied as they stand.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
  if (rgba == nullptr)
    throw std::runtime_error("Cannot convert the image " + file.string() + ": " + SDL_GetError());
  PngImage image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(image.height));
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  // Surface rows lie pitch bytes apart, which may be more than width * 4; copying row by row drops
  // the padding.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.rgba.data() + row * static_cast<std::size_t>(y),
                pixels + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
  return image;
}

PngImage::Pixel PngImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height)
    throw std::out_of_range("PngImage::At: (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside " + std::to_string(width) + " x " +
                            std::to_string(height));
  // In an image 10 wide, (3, 2) is pixel 23, so its bytes are 92 to 95.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::size_t PngImage::DistinctColours(std::size_t limit) const {
  std::unordered_set<std::uint32_t> seen;
  // Stops once the limit is reached, so a result equal to the limit means at least that many.
  for (std::size_t i = 0; i + 3 < rgba.size() && seen.size() < limit; i += 4)
    seen.insert(std::uint32_t{rgba[i]} << 24 | std::uint32_t{rgba[i + 1]} << 16 |
                std::uint32_t{rgba[i + 2]} << 8 | rgba[i + 3]);
  return seen.size();
}

}  // namespace torva
