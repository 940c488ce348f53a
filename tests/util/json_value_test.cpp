// The JSON reader: the values it takes, and every hostile text refused with its place.
#include "util/json_value.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "util/json_string.h"

namespace torva {
namespace {

// Feeds texts to ParseJson and checks either the JsonValue tree that comes back or the exact
// message of the JsonError thrown. The expected trees are built by hand from the two small
// builders here, which set a kind and its one payload and leave the other fields at their
// defaults. Refusals are compared with their line and column, so the tests fix where the reader
// stops as well as why. The last tests cover the depth and size limits and a round trip through
// JsonString, the writer that ParseJson must be able to read.
JsonValue Str(std::string text) {
  JsonValue v;
  v.kind = JsonValue::Kind::String;
  v.text = std::move(text);
  return v;
}

// Takes the full signed 64-bit range, so the table can hold both limits. JSON "-0" is expected as
// plain 0, since an integer has no negative zero.
JsonValue Int(std::int64_t n) {
  JsonValue v;
  v.kind = JsonValue::Kind::Integer;
  v.integer = n;
  return v;
}

TEST(JsonValue, ReadsTheSubsetOfJsonItTakes) {
  // Whole trees are compared, so a case fails on a wrong kind as well as on a wrong payload. A
  // default JsonValue stands for null.
  const struct {
    std::string text;
    JsonValue value;
  } cases[] = {
      {"null", JsonValue{}},
      {" \t\r\n true \n",
       [] {
         // The text around this value has blanks, tabs and line ends on both sides, which the
         // reader must skip before and after the value.
         JsonValue v;
         v.kind = JsonValue::Kind::Bool;
         v.boolean = true;
         return v;
       }()},
      {"0", Int(0)},
      {"-0", Int(0)},
      {"1700", Int(1700)},
      {"-9223372036854775808", Int(std::numeric_limits<std::int64_t>::min())},
      {"9223372036854775807", Int(std::numeric_limits<std::int64_t>::max())},
      {R"("")", Str("")},
      {R"("H 2 0 2, V 1 3 2")", Str("H 2 0 2, V 1 3 2")},
      {R"("\"\\\/\b\f\n\r\t")", Str("\"\\/\b\f\n\r\t")},
      {R"("\u0041\u00e9\u20AC")", Str("A\xC3\xA9\xE2\x82\xAC")},
      {R"("\ud83d\ude97")", Str("\xF0\x9F\x9A\x97")},
      {R"("\u0000")", Str(std::string(1, '\0'))},
      {"\"\xD0\xA0\xF0\x9F\x9A\x97\"", Str("\xD0\xA0\xF0\x9F\x9A\x97")},
      {"[]",
       [] {
         // An empty array differs from null by its kind alone, as its item list is as empty as
         // that of a default value.
         JsonValue v;
         v.kind = JsonValue::Kind::Array;
         return v;
       }()},
      {"{}",
       [] {
         JsonValue v;
         v.kind = JsonValue::Kind::Object;
         return v;
       }()},
      {R"([1, "a", [null]])",
       [] {
         JsonValue inner;
         inner.kind = JsonValue::Kind::Array;
         // The single item is a default JsonValue, which is the null inside the inner brackets.
         inner.items = {JsonValue{}};
         JsonValue v;
         v.kind = JsonValue::Kind::Array;
         v.items = {Int(1), Str("a"), inner};
         return v;
       }()},
      {R"({"b": 2, "a": {"c": "d"}})",
       [] {
         JsonValue inner;
         inner.kind = JsonValue::Kind::Object;
         // Members are pairs of key and value, so an object can hold another object as the value
         // of a key.
         inner.members = {{"c", Str("d")}};
         JsonValue v;
         v.kind = JsonValue::Kind::Object;
         v.members = {{"b", Int(2)}, {"a", inner}};  // file order kept
         return v;
       }()},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseJson(c.text), c.value) << c.text;
}

TEST(JsonValue, FindsMembersByName) {
  const JsonValue v = ParseJson(R"({"format": "torva-progress", "version": 1})");
  // This must be an ASSERT: the next line dereferences the pointer, and a null one would crash the
  // run instead of failing the test.
  ASSERT_NE(v.Find("version"), nullptr);
  EXPECT_EQ(v.Find("version")->integer, 1);
  EXPECT_EQ(v.Find("levels"), nullptr);
  // Looking up a name in a value that is not an object gives null, so a caller can call Find
  // before checking the kind.
  EXPECT_EQ(ParseJson("[1]").Find("version"), nullptr);
}

TEST(JsonValue, RefusesHostileAndMalformedTextNamingThePlace) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "line 1, column 1: the text ends where a value was expected"},
      {"   ", "line 1, column 4: the text ends where a value was expected"},
      {"nul", "line 1, column 1: not a JSON value"},
      {"True", "line 1, column 1: not a JSON value"},
      {"1 2", "line 1, column 3: text after the value"},
      {"{} x", "line 1, column 4: text after the value"},
      {"[1,]", "line 1, column 4: not a JSON value"},
      {"[1 2]", "line 1, column 4: expected ',' or ']'"},
      {"[1", "line 1, column 3: expected ',' or ']'"},
      {"{\"a\" 1}", "line 1, column 6: expected ':'"},
      {"{\"a\": 1,}", "line 1, column 9: expected a key in double quotes"},
      {"{a: 1}", "line 1, column 2: expected a key in double quotes"},
      {"{\"a\": 1\n \"b\": 2}", "line 2, column 2: expected ',' or '}'"},
      {"{\"a\": 1, \"a\": 2}", "line 1, column 10: the key \"a\" is given twice"},
      {"1.5", "line 1, column 2: not a whole number"},
      {"1e3", "line 1, column 2: not a whole number"},
      {"-", "line 1, column 2: a '-' without digits"},
      {"+1", "line 1, column 1: not a JSON value"},
      {"007", "line 1, column 1: a number with a leading zero"},
      {"9223372036854775808", "line 1, column 1: a number outside 64 bits"},
      {"-9223372036854775809", "line 1, column 1: a number outside 64 bits"},
      {"\"abc", "line 1, column 5: the text ends inside a string"},
      {"\"a\nb\"", "line 1, column 3: a control character inside a string"},
      {"\"a\\x\"", "line 1, column 4: an unknown escape"},
      {"\"\\u12\"", "line 1, column 6: \\u takes four hexadecimal digits"},
      {"\"\\u", "line 1, column 4: \\u takes four hexadecimal digits"},
      {"\"\\", "line 1, column 3: an unknown escape"},
      {R"("\ud83d")", "line 1, column 2: a high surrogate without its low one"},
      {R"("\ud83d\u0041")", "line 1, column 2: a high surrogate without its low one"},
      {R"("\ude97")", "line 1, column 2: a lone low surrogate"},
      {"\"\xFF\"", "line 1, column 2: bytes that are not UTF-8"},
      {"\"\xC0\xAF\"", "line 1, column 2: bytes that are not UTF-8"},      // overlong
      {"\"\xED\xA0\x80\"", "line 1, column 2: bytes that are not UTF-8"},  // a surrogate
      {"\"\xF4\x90\x80\x80\"", "line 1, column 2: bytes that are not UTF-8"},
      {"\"\xE2\x82\"", "line 1, column 2: bytes that are not UTF-8"},  // cut short
      {std::string("[1, \0]", 6), "line 1, column 5: not a JSON value"},
  };
  for (const auto& c : cases) {
    try {
      ParseJson(c.text);
      // Reached only if the parse returned. JsonString shows the text because some cases hold a
      // NUL or broken UTF-8, which it turns into printable escapes or replacement characters.
      ADD_FAILURE() << "accepted " << JsonString(c.text);
    } catch (const JsonError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << JsonString(c.text);
    }
  }
}

TEST(JsonValue, BoundsDepthAndSizeWithoutExhaustingTheStack) {
  // A million brackets is refused at the limit, not by a stack overflow.
  EXPECT_THROW(ParseJson(std::string(1'000'000, '[')), JsonError);
  // A key is due after the first brace, so the second brace is already an error. Only the
  // exception type is checked here, not the message.
  EXPECT_THROW(ParseJson(std::string(100'000, '{')), JsonError);
  // Sixteen opening and sixteen closing brackets make arrays nested exactly as deep as the limit
  // allows.
  const std::string deep = std::string(16, '[') + std::string(16, ']');
  EXPECT_NO_THROW(ParseJson(deep));
  try {
    // One more pair makes 17 levels. The error is at column 17, the bracket that opens the level
    // too many, so the reader refuses on the way in and not after reading the whole text.
    ParseJson("[" + deep + "]");
    ADD_FAILURE() << "17 levels accepted";
  } catch (const JsonError& e) {
    EXPECT_EQ(std::string(e.what()), "line 1, column 17: nested deeper than 16 levels");
  }
  JsonLimits small;
  // The limit counts the bytes of the text, not its values: "[1, 2]" has 6 bytes and passes, "[1,
  // 2, 3]" has 9 and is refused.
  small.max_bytes = 8;
  EXPECT_NO_THROW(ParseJson("[1, 2]", small));
  EXPECT_THROW(ParseJson("[1, 2, 3]", small), JsonError);
}

TEST(JsonValue, ReadsBackWhatTheStringWriterWrites) {
  // The samples are valid UTF-8 on purpose. JsonString replaces broken bytes, so such a text could
  // not come back unchanged. The escaped control characters and the line separator must decode to
  // the original bytes.
  for (const std::string& text :
       {std::string("plain"), std::string("quote \" and \\"), std::string("\x01\x1f\n"),
        std::string("a\xE2\x80\xA8z"), std::string("\xF0\x9F\x9A\x97")})
    EXPECT_EQ(ParseJson(JsonString(text)).text, text);
}

}  // namespace
}  // namespace torva
