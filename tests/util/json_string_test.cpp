// JSON string escaping: every output is one valid JSON string on one line.
#include "util/json_string.h"

#include <gtest/gtest.h>

namespace torva {
namespace {

TEST(JsonString, EscapesWhatJsonRequiresAndRepairsBadUtf8) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"Level_Completed_EASY", R"("Level_Completed_EASY")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(C:\dir)", R"("C:\\dir")"},
      {"two\nlines\r\n\ttab", R"("two\nlines\r\n\ttab")"},
      {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
      {"\x01\x1f\x7f\b\f", R"("\u0001\u001f\u007f\b\f")"},
      {"/</script>", R"("/</script>")"},
      // Valid UTF-8 passes through: Cyrillic, a three-byte and a four-byte character.
      {"РІВЕНЬ ЗАВЕРШЕНИЙ !", R"("РІВЕНЬ ЗАВЕРШЕНИЙ !")"},
      {"\xE2\x82\xAC \xF0\x9F\x9A\x97", "\"\xE2\x82\xAC \xF0\x9F\x9A\x97\""},
      // Separators that break line readers.
      {"a\xE2\x80\xA8z\xE2\x80\xA9", R"("a\u2028z\u2029")"},
      // Each byte of a broken sequence becomes one replacement character.
      {"\xFF", "\"\xEF\xBF\xBD\""},
      {"a\x80z", "\"a\xEF\xBF\xBDz\""},
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // overlong "/"
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a surrogate
      {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"cut \xD0", "\"cut \xEF\xBF\xBD\""},
      {"\xD0\"", "\"\xEF\xBF\xBD\\\"\""},  // a quote is never swallowed into a sequence
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

}  // namespace
}  // namespace torva
