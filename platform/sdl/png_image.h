// A PNG file read back into pixels, to check what a screenshot shows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace torva {

struct PngImage {
  using Pixel = std::array<std::uint8_t, 4>;  // red, green, blue, alpha

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, four bytes a pixel

  // Throws std::runtime_error naming the file when it cannot be read as an image.
  static PngImage Read(const std::filesystem::path& file);

  // x from the left, y from the top; std::out_of_range outside the image.
  Pixel At(int x, int y) const;
  // How many different colours the image holds, counting up to the limit.
  std::size_t DistinctColours(std::size_t limit = 1 << 16) const;
};

}  // namespace torva
