// A diagnostic component: dumps one text resource to the log as text, bytes, Base64 and UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace torva {

// Each time it is enabled it logs the resource named ResourceName: its text, a description of
// the byte stream read from it, the bytes in decimal, the bytes in Base64 and the bytes read as
// UTF-8 (a byte that starts no well-formed sequence shows as U+FFFD). A missing resource, or one
// that is not a text file, logs one empty line.
class TestRead : public Component {
 public:
  std::string ResourceName = "TEST2";

  static std::string DecimalBytes(std::string_view bytes);
  static std::string Base64(std::string_view bytes);
  // Valid UTF-8 unchanged; each byte that starts no well-formed sequence becomes U+FFFD.
  static std::string DecodeUtf8(std::string_view bytes);

 protected:
  void OnEnable() override;
};

}  // namespace torva
