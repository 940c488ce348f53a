// The text helpers shared by every reader of outside text: one trimming rule, and excerpts
// that keep error messages short and whole.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/board_notation.h"
#include "core/solver.h"
#include "core/text.h"

namespace torva {
namespace {

using namespace std::string_literals;

TEST(Text, TrimDropsSpacesTabsAndLineEndsAroundOnly) {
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
      {" a\0b "s, "a\0b"s},
      {"\v5\f", "\v5\f"},  // not spaces of any record format
  };
  for (const auto& c : cases) EXPECT_EQ(Trim(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(Text, Utf8SequenceLengthTakesOnlyWellFormedCharacters) {
  const struct {
    std::string text;
    std::size_t length;
  } cases[] = {
      {"", 0},
      {"a", 1},
      {"\xc3\xa9z", 2},
      {"\xe2\x9c\x93", 3},
      {"\xf0\x9f\x98\x80", 4},
      {"\x80", 0},
      {"\xc0\xaf", 0},
      {"\xe0\x80\xaf", 0},
      {"\xed\xa0\x80", 0},
      {"\xf4\x90\x80\x80", 0},
      {"\xc3", 0},
      {"\xe2\x9c", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8SequenceLength(c.text), c.length) << Excerpt(c.text);
}

TEST(Text, ExcerptIsShortAndShowsEveryByte) {
  struct Case {
    std::string text;
    std::string excerpt;
  };
  const std::string forty(40, 'x');
  const Case cases[] = {
      {"", ""},
      {"H 2 0 2", "H 2 0 2"},
      {forty, forty},
      {forty + "y", forty + "..."},
      {std::string(10'000'000, 'z'), std::string(40, 'z') + "..."},
      {"a\0b"s, "a\\0b"},
      {"tab\there\r\n", "tab\\there\\r\\n"},
      {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
      {"back\\slash", "back\\\\slash"},
      // A C1 control (the one-byte CSI of some terminals) and bytes of no UTF-8 character.
      {"\xc2\x9b"
       "2J",
       "\\xc2\\x9b"
       "2J"},
      {"\xff\xc3(", "\\xff\\xc3("},
      {"дякую ✓", "дякую ✓"},
      // Never half a character: the cut backs off to the start of the two-byte letter.
      {std::string(39, 'x') + "\xc3\xa9zzz", std::string(39, 'x') + "..."},
      {std::string(38, 'x') + "\xc3\xa9zzz", std::string(38, 'x') + "\xc3\xa9..."},
  };
  for (const auto& c : cases) {
    const std::string excerpt = Excerpt(c.text);
    EXPECT_EQ(excerpt, c.excerpt) << c.text.substr(0, 60);
    EXPECT_EQ(excerpt.find('\0'), std::string::npos);
  }
}

// The messages that quote outside text quote an excerpt: short, and whole past a NUL (what()
// is a C string, so a raw NUL would end the message there).
TEST(Text, MessagesQuoteOnlyAnExcerpt) {
  const std::string huge(1'000'000, '7');
  struct Case {
    std::string text;
    std::string part;  // the message must hold this, to its end
  };
  const Case cases[] = {
      {"H 2 " + huge + " 2", "column \"" + huge.substr(0, 40) + "...\" is not a number"},
      {"H 2 0 2, " + huge, "block 1 \"" + huge.substr(0, 40) + "...\": expected"},
      {"H\0 2 0 2"s, "orientation \"H\\0\" is neither H nor V"},
      {std::string(35, '.') + "\0"s, "bad letter '\\0' in cell 35"},
  };
  for (const auto& c : cases) {
    try {
      ParseBoard(c.text);
      ADD_FAILURE() << "accepted " << Excerpt(c.text);
    } catch (const std::invalid_argument& e) {
      const std::string message = e.what();
      EXPECT_LT(message.size(), 120u) << Excerpt(message, 200);
      EXPECT_NE(message.find(c.part), std::string::npos) << message;
    }
  }
  Solver solver;
  try {
    solver.ReadInput("2 H 2\0"s + huge);
    ADD_FAILURE() << "accepted a short car line";
  } catch (const std::invalid_argument& e) {
    const std::string message = e.what();
    EXPECT_LT(message.size(), 120u);
    EXPECT_NE(message.find("\"2 H 2\\0777"), std::string::npos) << message;
    EXPECT_NE(message.find("...\": needs length"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace torva
