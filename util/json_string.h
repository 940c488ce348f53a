// Text as a JSON string literal.
#pragma once

#include <string>
#include <string_view>

namespace torva {

// The text in double quotes with every character that JSON requires escaped: quote, backslash
// and all control characters. Bytes that are not valid UTF-8 each become U+FFFD, so the result
// is always valid JSON whatever the input holds.
std::string JsonString(std::string_view text);

}  // namespace torva
