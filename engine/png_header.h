// The size a PNG file declares in its first bytes, read before anything is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torva {

struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  bool operator==(const PngHeader&) const = default;

  // The signature, the header chunk's length and type, then width and height, big-endian.
  static constexpr std::size_t kBytes = 24;
  // Far above any sprite of the game; a decoder asked for more pixels could take gigabytes.
  static constexpr std::uint32_t kMaxSpriteSide = 4096;

  // None unless the bytes begin with the PNG signature and a header chunk of nonzero size.
  static std::optional<PngHeader> Parse(std::string_view first_bytes);

  bool FitsASprite() const { return width <= kMaxSpriteSide && height <= kMaxSpriteSide; }
  // Why a sprite of this size is refused, for the log: "it declares 30000 x 30000 pixels, ...".
  std::string TooLargeReason() const;
};

}  // namespace torva
