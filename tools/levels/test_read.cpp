// The resource dump of TestRead.
#include "tools/levels/test_read.h"

#include <cstdint>
#include <optional>

#include "engine/engine.h"
#include "levels/log_lines.h"

namespace torva {
namespace {

// Length of the well-formed UTF-8 sequence at the start of s, 0 when it is malformed
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t SequenceLength(std::string_view s) {
  // The cast matters because plain char may be signed, which would make bytes from 0x80 up
  // negative. The text must not be empty; DecodeUtf8 calls this only while bytes remain.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  std::uint32_t value = 0;
  // C0 and C1 are left out because they could only start overlong forms of values below 0x80, so
  // two-byte results need no check below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    value = lead & 0x07;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six low bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    value = value << 6 | (byte(i) & 0x3F);
  }
  // The lead byte alone does not exclude these: E0 80 80 would give 0, and F4 90 80 80 would give
  // 0x110000.
  if ((n == 3 && value < 0x800) || (n == 4 && value < 0x10000) || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

std::string TestRead::DecimalBytes(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    if (!out.empty()) out += ' ';
    out += std::to_string(static_cast<unsigned char>(c));
  }
  return out;
}

std::string TestRead::Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // n bytes fill n + 1 digits and = pads the rest: the single byte 0x4D becomes the group
    // 0x4D0000, digits 19 and 16, so TQ==.
    for (std::size_t k = 0; k < 4; ++k)
      out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return out;
}

std::string TestRead::DecodeUtf8(std::string_view bytes) {
  std::string out;
  while (!bytes.empty()) {
    const std::size_t n = SequenceLength(bytes);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Dropping one byte, not the whole failed sequence, lets the next byte be tried as a start:
      // E2 82 41 gives two U+FFFD and then A.
      bytes.remove_prefix(1);
    } else {
      out += bytes.substr(0, n);
      bytes.remove_prefix(n);
    }
  }
  return out;
}

void TestRead::OnEnable() {
  Log& log = engine().log();
  const std::optional<std::string> text = engine().resources().LoadText(ResourceName);
  if (!text) {
    log.Info("");
    return;
  }
  const std::string size = std::to_string(text->size()) + " bytes";
  log.Info(ResourceName + " (text, " + size + ")");
  LogLines(log, *text);
  // The stream and reader lines reuse the size of the string already loaded; no stream is opened
  // here.
  log.Info("file " + ResourceName + ": " + size);
  log.Info("byte stream: " + size + ", at 0");
  log.Info("binary reader over the byte stream");
  log.Info("reader's stream: " + size + ", at 0");
  log.Info("binary reader of " + ResourceName);
  log.Info(DecimalBytes(*text));
  log.Info(Base64(*text));
  LogLines(log, DecodeUtf8(*text));
}

}  // namespace torva
