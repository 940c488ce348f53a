// The one trimming rule shared by the solver's input, the board notation and the XML records.
#include <gtest/gtest.h>

#include <string>

#include "core/trim.h"

namespace torva {
namespace {

TEST(Trim, DropsSpacesTabsAndLineEndsAroundOnly) {
  struct Case {
    std::string text;
    std::string trimmed;
  };
  const Case cases[] = {
      {"", ""},
      {" \t\r\n", ""},
      {"42", "42"},
      {" \t-7\r\n", "-7"},
      {"H 2 0 2,  V 0 2 3\n", "H 2 0 2,  V 0 2 3"},  // inner spaces stay
      {std::string(" a\0b ", 5), std::string("a\0b", 3)},
      {"\v5\f", "\v5\f"},  // not spaces of any record format
  };
  for (const auto& c : cases) EXPECT_EQ(Trim(c.text), c.trimmed) << '"' << c.text << '"';
}

}  // namespace
}  // namespace torva
