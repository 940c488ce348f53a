// Test support: PNG files of any declared size, made by hand: a black 1-bit grey image with its
// pixels in stored (uncompressed) deflate blocks, or the header alone for a size too large to
// hold. Every chunk has its right CRC, so only what a test changes on purpose is at fault.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace torva::testing {

inline std::uint32_t Crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char b : bytes) crc = table[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

inline void AppendBigEndian32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

inline void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type) + std::string(data);
  out += body;
  AppendBigEndian32(out, Crc32(body));
}

// The signature and the header chunk of a 1-bit grey image of that size.
inline std::string PngStart(std::uint32_t width, std::uint32_t height) {
  std::string out("\x89PNG\r\n\x1A\n", 8);
  std::string header;
  AppendBigEndian32(header, width);
  AppendBigEndian32(header, height);
  header +=
      std::string("\x01\x00\x00\x00\x00", 5);  // depth 1, grey, deflate, filter 0, no interlace
  AppendChunk(out, "IHDR", header);
  return out;
}

// A whole image that decodes: every row its filter byte and width / 8 bytes of black.
inline std::string BlackPng(std::uint32_t width, std::uint32_t height) {
  const std::string raw(static_cast<std::size_t>(height) * (1 + (width + 7) / 8), '\0');
  std::string zlib("\x78\x01", 2);
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    zlib += static_cast<char>(at + n == raw.size() ? 1 : 0);  // the last block says so
    zlib += static_cast<char>(n & 0xFF);
    zlib += static_cast<char>(n >> 8);
    zlib += static_cast<char>(~n & 0xFF);
    zlib += static_cast<char>((~n >> 8) & 0xFF);
    zlib.append(raw, at, n);
  }
  std::uint32_t a = 1, b = 0;  // Adler-32 of the raw rows
  for (const char c : raw) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  AppendBigEndian32(zlib, b << 16 | a);
  std::string out = PngStart(width, height);
  AppendChunk(out, "IDAT", zlib);
  AppendChunk(out, "IEND", "");
  return out;
}

// The header and the end, no pixels: enough for anything that reads the size first.
inline std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::string out = PngStart(width, height);
  AppendChunk(out, "IEND", "");
  return out;
}

}  // namespace torva::testing
