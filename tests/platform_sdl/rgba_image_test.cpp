// Sprites resized once for their drawn size: colours kept, shrinking averages what it covers,
// and clear pixels leave no dark fringe.
#include "platform/sdl/rgba_image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace torva {
namespace {

using Pixel = std::array<int, 4>;

// Checks resizing, tinting and the opacity test on small images built in code, where the right
// answer can be worked out by hand. Filled makes an even image, Set changes single pixels in it,
// and At and Near read the result back and compare it within a tolerance. Pixels lie row by row,
// four bytes each with alpha last; the tests hold them as ints, so that differences can go below
// zero without wrapping.
RgbaImage Filled(int w, int h, Pixel p) {
  RgbaImage image{w, h, {}};
  for (int i = 0; i < w * h; ++i)
    for (const int c : p) image.pixels.push_back(static_cast<std::uint8_t>(c));
  return image;
}

// In an image 3 wide, pixel (2, 0) starts at byte 8 and (0, 1) at byte 12. Nothing checks the
// range: an x past the width reads from the next row.
Pixel At(const RgbaImage& image, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

// Channels must be in 0..255, as the cast to a byte drops anything above.
void Set(RgbaImage& image, int x, int y, Pixel p) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(x)) *
                        4;
  for (std::size_t c = 0; c < 4; ++c) image.pixels[i + c] = static_cast<std::uint8_t>(p[c]);
}

// The tolerance holds for each channel separately, alpha included; the default of 1 leaves room
// for rounding.
bool Near(Pixel a, Pixel b, int tolerance = 1) {
  for (std::size_t c = 0; c < 4; ++c)
    if (std::abs(a[c] - b[c]) > tolerance) return false;
  return true;
}

struct SizeCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  std::string name;
  int from_w, from_h, to_w, to_h;
};

class ResampleSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ResampleSizeTest, AnEvenColourStaysEvenAtAnySize) {
  const SizeCase& c = GetParam();
  // Four different values, so that swapped channels would show, and an alpha below 255, so that
  // any weighting by alpha has to be undone properly.
  const Pixel colour{200, 120, 40, 180};
  const RgbaImage out = Resample(Filled(c.from_w, c.from_h, colour), c.to_w, c.to_h);
  ASSERT_EQ(out.width, c.to_w);
  ASSERT_EQ(out.height, c.to_h);
  ASSERT_EQ(out.pixels.size(), static_cast<std::size_t>(c.to_w * c.to_h * 4));
  // Looks at the borders too, where a filter reaching past the edge would darken the colour if its
  // weights no longer added up to one.
  for (int y = 0; y < c.to_h; ++y)
    for (int x = 0; x < c.to_w; ++x)
      ASSERT_TRUE(Near(At(out, x, y), colour)) << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResampleSizeTest,
                         ::testing::Values(SizeCase{"Same", 8, 6, 8, 6},
                                           SizeCase{"Grown", 48, 48, 103, 101},
                                           SizeCase{"Shrunk", 480, 160, 97, 31},
                                           SizeCase{"ToOnePixel", 64, 64, 1, 1},
                                           SizeCase{"FromOnePixel", 1, 1, 9, 4},
                                           SizeCase{"WideAndShort", 10, 40, 30, 5}),
                         [](const auto& info) { return info.param.name; });

TEST(Resample, ShrinkingAFinePatternGivesItsAverageNotStripes) {
  // One-pixel checks: sampling without filtering would keep only white or only black.
  for (const int to : {4, 7, 16}) {
    RgbaImage checks = Filled(64, 64, {0, 0, 0, 255});
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if ((x + y) % 2 == 0) Set(checks, x, y, {255, 255, 255, 255});
    // Half white and half black average 127.5. The tolerance of 12 allows for uneven shares where
    // the sizes do not divide: at 7 pixels each one covers about 9.14 of the source.
    const RgbaImage out = Resample(checks, to, to);
    for (int y = 0; y < to; ++y)
      for (int x = 0; x < to; ++x)
        EXPECT_TRUE(Near(At(out, x, y), {128, 128, 128, 255}, 12))
            << to << " pixels, at " << x << ", " << y;
  }
}

TEST(Resample, ClearPixelsBesideAColourLeaveItUndarkened) {
  // White on the left half, clear black on the right: the seam fades in alpha only.
  RgbaImage image = Filled(16, 4, {0, 0, 0, 0});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) Set(image, x, y, {255, 255, 255, 255});
  for (const int width : {5, 11, 40}) {
    const RgbaImage out = Resample(image, width, 4);
    bool faded = false;
    for (int x = 0; x < width; ++x) {
      const Pixel p = At(out, x, 1);
      // The colour of a fully clear pixel is never seen, so it may be anything.
      if (p[3] == 0) continue;
      // For a pixel covering white and clear black equally, a plain average would give a red of
      // about 128; weighted by alpha it stays 255 and only alpha drops to about 128.
      EXPECT_GE(p[0], 254) << "width " << width << ", x " << x;
      faded = faded || (p[3] > 0 && p[3] < 255);
    }
    // Without a partly clear pixel at the seam, the colour check above would have tested nothing
    // of interest.
    EXPECT_TRUE(faded) << "width " << width;
    EXPECT_EQ(At(out, 0, 0)[3], 255);
    EXPECT_EQ(At(out, width - 1, 0)[3], 0);
  }
}

TEST(Resample, RefusesSizesWithoutPixelsAndPixelsThatDoNotMatch) {
  const RgbaImage one = Filled(2, 2, {1, 2, 3, 4});
  EXPECT_THROW(Resample(one, 0, 3), std::invalid_argument);
  EXPECT_THROW(Resample(one, 3, -1), std::invalid_argument);
  // A 2 x 2 image needs 16 bytes; this one is left with 15.
  RgbaImage short_of_pixels = one;
  short_of_pixels.pixels.pop_back();
  EXPECT_THROW(Resample(short_of_pixels, 4, 4), std::invalid_argument);
  EXPECT_THROW(Resample(RgbaImage{}, 4, 4), std::invalid_argument);
}

TEST(RgbaImage, TintMultipliesColoursAndKeepsAlphaAndOpaqueSeesEveryPixel) {
  RgbaImage image = Filled(3, 1, {255, 128, 10, 255});
  EXPECT_TRUE(image.Opaque());
  // Each channel is scaled by its factor over 255: 128 * 204 / 255 is 102.4, giving 102, and 10 *
  // 77 / 255 is 3.02, giving 3.
  Tint(image, 255, 204, 77);
  EXPECT_EQ(At(image, 2, 0), (Pixel{255, 102, 3, 255}));
  // The middle pixel, one step short of opaque: looking only at the ends, or allowing a tolerance,
  // would miss it.
  Set(image, 1, 0, {0, 0, 0, 254});
  EXPECT_FALSE(image.Opaque());
}

}  // namespace
}  // namespace torva
