// Plain RGBA pixels, and the one good resize the painter makes of a sprite for its drawn size.
#pragma once

#include <cstdint>
#include <vector>

namespace torva {

// 8 bits a channel in the order R, G, B, A; rows top to bottom with no padding; colours not
// multiplied by their alpha.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  // Every pixel opaque: such an image may be copied without blending.
  bool Opaque() const;
};

// The image at another size: each output pixel weighs every source pixel it covers (a tent as
// wide as the step when shrinking, bilinear when growing), with colours weighted by their
// alpha so that clear pixels leave no dark fringe. Throws std::invalid_argument for a size
// below 1 or an image whose pixels do not match its size.
RgbaImage Resample(const RgbaImage& source, int width, int height);

// The colours multiplied by a tint, channel by channel, as the renderer's colour modulation
// does; alpha is kept.
void Tint(RgbaImage& image, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace torva
