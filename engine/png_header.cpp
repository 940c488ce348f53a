// Reading a PNG's declared size from its signature and header chunk.
#include "engine/png_header.h"

namespace torva {
namespace {

// Parse checks the fixed layout of the first bytes, then reads both sizes through this function,
// which has no bounds check of its own and relies on Parse's length test. The bytes 00 00 04 38
// give 4 * 256 + 56 = 1080.
std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return std::uint32_t{static_cast<unsigned char>(bytes[at + i])};
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

}  // namespace

std::optional<PngHeader> PngHeader::Parse(std::string_view first_bytes) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1A\n", 8);
  // The length is tested first because substr throws when its start lies past the end.
  if (first_bytes.size() < kBytes || !first_bytes.starts_with(kSignature) ||
      first_bytes.substr(12, 4) != "IHDR")
    return std::nullopt;
  const PngHeader header{BigEndian32(first_bytes, 16), BigEndian32(first_bytes, 20)};
  if (header.width == 0 || header.height == 0) return std::nullopt;
  return header;
}

std::string PngHeader::TooLargeReason() const {
  return "it declares " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, more than " + std::to_string(kMaxSpriteSide) + " x " +
         std::to_string(kMaxSpriteSide);
}

}  // namespace torva
