// Separable resampling in premultiplied alpha: a pass along the rows, then along the columns.
#include "platform/sdl/rgba_image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace torva {
namespace {

// The source pixels that make one output pixel and their weights, which sum to 1.
struct Taps {
  // The source index that weights[0] applies to; weights[k] belongs to pixel first + k.
  int first = 0;
  std::vector<float> weights;
};

// One Taps per output pixel along one axis. Shrinking 4 to 2 gives step 2 and reach 2; output 0
// has its centre at 1 and takes pixels 0 to 3 with raw weights 0.75, 0.75, 0.25 and 0, which are
// then divided by their total of 1.75.
std::vector<Taps> TapsFor(int source, int target) {
  const double step = static_cast<double>(source) / target;
  // Growing has a step below 1; holding the reach at 1 keeps the blend between neighbouring pixels
  // instead of letting the tent slip between their centres.
  const double reach = std::max(step, 1.0);  // the tent's half width, in source pixels
  std::vector<Taps> out(static_cast<std::size_t>(target));
  for (int i = 0; i < target; ++i) {
    const double centre = (i + 0.5) * step;
    const int first = std::max(0, static_cast<int>(std::floor(centre - reach)));
    const int last = std::min(source - 1, static_cast<int>(std::ceil(centre + reach)));
    Taps& taps = out[static_cast<std::size_t>(i)];
    taps.first = first;
    double total = 0;
    for (int j = first; j <= last; ++j) {
      const double w = std::max(0.0, 1.0 - std::abs((j + 0.5 - centre) / reach));
      taps.weights.push_back(static_cast<float>(w));
      total += w;
    }
    // Past the edges the nearest pixel stands in, so an edge keeps its full colour.
    if (total <= 0) {
      taps.first = std::clamp(static_cast<int>(centre), 0, source - 1);
      taps.weights.assign(1, 1.0f);
      continue;
    }
    // At an edge part of the tent is cut off, and dividing by the total makes up for it. Growing 2
    // to 4, output 0 gets raw weights 0.75 and 0, which become 1 and 0.
    for (float& w : taps.weights) w = static_cast<float>(w / total);
  }
  return out;
}

// Clamped after rounding, since a value outside 0..255 would wrap in the cast.
std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

bool RgbaImage::Opaque() const {
  for (std::size_t i = 3; i < pixels.size(); i += 4)
    if (pixels[i] != 255) return false;
  return true;
}

RgbaImage Resample(const RgbaImage& source, int width, int height) {
  if (width < 1 || height < 1 || source.width < 1 || source.height < 1)
    throw std::invalid_argument("Resample: sizes must be at least 1 x 1");
  const auto sw = static_cast<std::size_t>(source.width);
  const auto sh = static_cast<std::size_t>(source.height);
  if (source.pixels.size() != sw * sh * 4)
    throw std::invalid_argument("Resample: the pixels do not match the image's size");
  // A plain copy also keeps the colours of clear pixels, which the passes below would set to zero.
  if (width == source.width && height == source.height) return source;

  const auto tw = static_cast<std::size_t>(width);
  const auto th = static_cast<std::size_t>(height);
  std::vector<float> premultiplied(sw * sh * 4);
  for (std::size_t p = 0; p < sw * sh; ++p) {
    // Colours are scaled by alpha as a fraction while alpha itself stays on 0..255: a red of 200
    // at alpha 128 becomes about 100.4.
    const float a = source.pixels[p * 4 + 3] / 255.0f;
    for (std::size_t c = 0; c < 3; ++c) premultiplied[p * 4 + c] = source.pixels[p * 4 + c] * a;
    premultiplied[p * 4 + 3] = source.pixels[p * 4 + 3];
  }

  const std::vector<Taps> across = TapsFor(source.width, width);
  // Target width by source height, kept in floats so that rounding happens once, at the end. It
  // starts at zero because the loop adds into it.
  std::vector<float> rows(tw * sh * 4, 0.0f);
  for (std::size_t y = 0; y < sh; ++y)
    for (std::size_t x = 0; x < tw; ++x) {
      const Taps& t = across[x];
      float* out = &rows[(y * tw + x) * 4];
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const float* in = &premultiplied[(y * sw + static_cast<std::size_t>(t.first) + k) * 4];
        for (std::size_t c = 0; c < 4; ++c) out[c] += in[c] * t.weights[k];
      }
    }

  const std::vector<Taps> down = TapsFor(source.height, height);
  RgbaImage result{width, height, std::vector<std::uint8_t>(tw * th * 4)};
  for (std::size_t y = 0; y < th; ++y) {
    const Taps& t = down[y];
    for (std::size_t x = 0; x < tw; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < t.weights.size(); ++k) {
        const float* in = &rows[((static_cast<std::size_t>(t.first) + k) * tw + x) * 4];
        for (std::size_t c = 0; c < 4; ++c) sum[c] += in[c] * t.weights[k];
      }
      std::uint8_t* out = &result.pixels[(y * tw + x) * 4];
      // Whether a pixel is clear is judged on the rounded alpha. For the others 255 / alpha undoes
      // the scaling: 100.4 at alpha 128 returns to 200.
      const std::uint8_t alpha = Byte(sum[3]);
      out[3] = alpha;
      // A clear pixel keeps no colour of its own; others return to plain colours.
      for (std::size_t c = 0; c < 3; ++c)
        out[c] = alpha == 0 ? 0 : Byte(sum[c] * 255.0f / std::max(sum[3], 1e-6f));
    }
  }
  return result;
}

// The integer division rounds down: 200 tinted by 128 gives 25600 / 255 = 100.
void Tint(RgbaImage& image, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (r == 255 && g == 255 && b == 255) return;
  const std::uint8_t tint[3] = {r, g, b};
  for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      image.pixels[i + c] = static_cast<std::uint8_t>(image.pixels[i + c] * tint[c] / 255);
}

}  // namespace torva
