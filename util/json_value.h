// The small part of JSON that the game's own files use, read into values: objects, arrays,
// strings, whole numbers, true, false and null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torva {

// Text that is not such JSON; the message says where ("line 3, column 7") and why.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JsonValue {
  enum class Kind { Null, Bool, Integer, String, Array, Object };

  Kind kind = Kind::Null;
  bool boolean = false;
  std::int64_t integer = 0;
  std::string text;                                        // a string's characters, UTF-8
  std::vector<JsonValue> items;                            // an array's
  std::vector<std::pair<std::string, JsonValue>> members;  // an object's, in file order

  // The member of that name; nullptr when there is none or this is no object.
  const JsonValue* Find(std::string_view name) const;
  // "an object", "a string", ... for messages.
  static const char* KindName(Kind kind);

  bool operator==(const JsonValue&) const = default;
};

// Outside files are bounded: nesting deeper than this or text longer than that is refused,
// so no input can exhaust the stack or the memory.
struct JsonLimits {
  int max_depth = 16;
  std::size_t max_bytes = 16 * 1024 * 1024;
};

// The one value the text holds, with only white space around it. JsonError for anything else:
// a number with a fraction or exponent or outside 64 bits, a string that is not UTF-8 or holds
// a raw control character or a lone surrogate, a key given twice in an object, depth or size
// beyond the limits.
JsonValue ParseJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace torva
