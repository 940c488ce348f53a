// Reading JSON text into values, with a place for every fault.
#include "util/json_value.h"

#include <charconv>

#include "core/text.h"

namespace torva {
namespace {

// A recursive-descent reader over one text, with at_ as the single position that its methods share
// and advance. Document reads exactly one value; Value picks the form from the next character, and
// Object and Array call back into Value one level deeper. Each method starts with at_ on its first
// character and leaves it just past its last. Every fault ends in Fail, which throws JsonError for
// the place at_ then points to, so several methods move at_ back before calling it.
class Parser {
 public:
  Parser(std::string_view text, const JsonLimits& limits) : text_(text), limits_(limits) {}

  JsonValue Document() {
    if (text_.size() > limits_.max_bytes)
      throw JsonError("the text is longer than " + std::to_string(limits_.max_bytes) + " bytes");
    SkipSpace();
    // The outermost value counts as level 1, so [1] already needs a max_depth of 2.
    JsonValue value = Value(1);
    SkipSpace();
    if (at_ != text_.size()) Fail("text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw JsonError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                    why);
  }

  bool AtEnd() const { return at_ >= text_.size(); }
  // The zero returned at the end can also be a real zero byte in the text; AtEnd tells the two
  // apart.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }

  void Expect(char c) {
    if (Peek() != c || AtEnd()) Fail(std::string("expected '") + c + "'");
    ++at_;
  }

  void Word(std::string_view word) {
    // substr shortens at the end of the text, so a cut-off "tru" simply compares unequal. What
    // follows the word is left to the caller: in "truex" the x fails there.
    if (text_.substr(at_, word.size()) != word) Fail("not a JSON value");
    at_ += word.size();
  }

  // Recursion is bounded by the depth limit, checked before each nested value.
  JsonValue Value(int depth) {
    if (depth > limits_.max_depth)
      Fail("nested deeper than " + std::to_string(limits_.max_depth) + " levels");
    JsonValue value;
    switch (Peek()) {
      case '{':
        value.kind = JsonValue::Kind::Object;
        Object(value, depth);
        break;
      case '[':
        value.kind = JsonValue::Kind::Array;
        Array(value, depth);
        break;
      case '"':
        value.kind = JsonValue::Kind::String;
        value.text = String();
        break;
      case 't':
        Word("true");
        value.kind = JsonValue::Kind::Bool;
        value.boolean = true;
        break;
      case 'f':
        Word("false");
        value.kind = JsonValue::Kind::Bool;
        break;
      case 'n':
        // The kind needs no setting, since a new JsonValue is already Null.
        Word("null");
        break;
      default:
        if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) {
          value.kind = JsonValue::Kind::Integer;
          value.integer = Integer();
        } else {
          Fail(AtEnd() ? "the text ends where a value was expected" : "not a JSON value");
        }
    }
    return value;
  }

  void Object(JsonValue& value, int depth) {
    Expect('{');
    SkipSpace();
    if (Peek() == '}') {
      ++at_;
      return;
    }
    for (;;) {
      SkipSpace();
      if (Peek() != '"') Fail("expected a key in double quotes");
      const std::size_t key_at = at_;
      std::string key = String();
      if (value.Find(key) != nullptr) {
        // Moves back so that the message points to the second key's opening quote, not past it.
        at_ = key_at;
        Fail("the key \"" + key + "\" is given twice");
      }
      SkipSpace();
      Expect(':');
      SkipSpace();
      value.members.emplace_back(std::move(key), Value(depth + 1));
      SkipSpace();
      if (Peek() == '}' && !AtEnd()) {
        ++at_;
        return;
      }
      if (Peek() != ',' || AtEnd()) Fail("expected ',' or '}'");
      // After a comma the loop demands another key, so {"a":1,} is refused. Array does the same
      // through Value, which rejects the ']' in [1,].
      ++at_;
    }
  }

  void Array(JsonValue& value, int depth) {
    Expect('[');
    SkipSpace();
    if (Peek() == ']' && !AtEnd()) {
      ++at_;
      return;
    }
    for (;;) {
      SkipSpace();
      value.items.push_back(Value(depth + 1));
      SkipSpace();
      if (Peek() == ']' && !AtEnd()) {
        ++at_;
        return;
      }
      if (Peek() != ',' || AtEnd()) Fail("expected ',' or ']'");
      ++at_;
    }
  }

  std::int64_t Integer() {
    const std::size_t start = at_;
    if (Peek() == '-') ++at_;
    const std::size_t digits = at_;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++at_;
    if (at_ == digits) Fail("a '-' without digits");
    // Zero alone passes, with or without a sign. For -01, digits is 1 and at_ is 3, so the length
    // of 2 is refused.
    if (text_[digits] == '0' && at_ - digits > 1) {
      at_ = start;
      Fail("a number with a leading zero");
    }
    // Tested before the conversion, so 1.5 is reported as a fraction and not as a 1 followed by
    // stray text.
    if (Peek() == '.' || Peek() == 'e' || Peek() == 'E') Fail("not a whole number");
    std::int64_t out = 0;
    const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, out);
    // The scan has admitted only an optional '-' and digits, so what remains to fail is range:
    // 9223372036854775808 is one too large.
    if (error != std::errc{} || end != text_.data() + at_) {
      at_ = start;
      Fail("a number outside 64 bits");
    }
    return out;
  }

  unsigned Hex4() {
    unsigned out = 0;
    for (int i = 0; i < 4; ++i, ++at_) {
      // At the end of the text Peek gives zero, which is no hexadecimal digit, so a cut-off escape
      // fails here without a separate check.
      const char c = Peek();
      out <<= 4;
      if (c >= '0' && c <= '9')
        out |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        out |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        out |= static_cast<unsigned>(c - 'A' + 10);
      else
        Fail("\\u takes four hexadecimal digits");
    }
    return out;
  }

  // Expects a code point that is no surrogate; Escape has refused or combined those. U+20AC takes
  // the three-byte branch: 0xe0|2, 0x80|2 and 0x80|0x2c give E2 82 AC.
  static void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xe0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }

  // Called with at_ on the backslash; appends the decoded character and leaves at_ after the
  // escape, including both halves of a surrogate pair.
  void Escape(std::string& out) {
    ++at_;  // the backslash
    const char c = Peek();
    ++at_;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += c;
        return;
      case 'b':
        out += '\b';
        return;
      case 'f':
        out += '\f';
        return;
      case 'n':
        out += '\n';
        return;
      case 'r':
        out += '\r';
        return;
      case 't':
        out += '\t';
        return;
      case 'u':
        break;
      default:
        // Steps back onto the unknown character, or to the end when the text stops right after the
        // backslash.
        --at_;
        Fail("an unknown escape");
    }
    // at_ is just past the 'u', so two back is the backslash, where surrogate faults are reported.
    const std::size_t escape_at = at_ - 2;
    char32_t code = Hex4();
    if (code >= 0xdc00 && code <= 0xdfff) {
      at_ = escape_at;
      Fail("a lone low surrogate");
    }
    if (code >= 0xd800 && code <= 0xdbff) {
      if (text_.substr(at_, 2) != "\\u") {
        at_ = escape_at;
        Fail("a high surrogate without its low one");
      }
      at_ += 2;
      const unsigned low = Hex4();
      if (low < 0xdc00 || low > 0xdfff) {
        at_ = escape_at;
        Fail("a high surrogate without its low one");
      }
      code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
    }
    AppendUtf8(out, code);
  }

  std::string String() {
    Expect('"');
    std::string out;
    for (;;) {
      if (AtEnd()) Fail("the text ends inside a string");
      // Unsigned, because with a signed char bytes from 0x80 up would be negative and be taken for
      // control characters.
      const unsigned char c = static_cast<unsigned char>(Peek());
      if (c == '"') {
        ++at_;
        return out;
      }
      if (c == '\\') {
        Escape(out);
      } else if (c < 0x20) {
        Fail("a control character inside a string");
      } else if (c < 0x80) {
        out += static_cast<char>(c);
        ++at_;
      } else {
        const std::size_t length = Utf8SequenceLength(text_.substr(at_));
        if (length == 0) Fail("bytes that are not UTF-8");
        out.append(text_.substr(at_, length));
        at_ += length;
      }
    }
  }

  std::string_view text_;
  // Both the text and the limits are borrowed and must outlive the parser. ParseJson keeps to this
  // by using a temporary Parser within its own call.
  const JsonLimits& limits_;
  std::size_t at_ = 0;
};

}  // namespace

// A linear search that returns the first match. Object also uses it on the members read so far to
// detect duplicate keys. The pointer refers into members, so adding to that vector can invalidate
// it.
const JsonValue* JsonValue::Find(std::string_view name) const {
  for (const auto& [key, value] : members)
    if (key == name) return &value;
  return nullptr;
}

const char* JsonValue::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "true or false";
    case Kind::Integer:
      return "a whole number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "a value";
}

JsonValue ParseJson(std::string_view text, const JsonLimits& limits) {
  return Parser(text, limits).Document();
}

}  // namespace torva
