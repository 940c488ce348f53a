// Float text: the shortest text that reads back, in the form the records have always stored,
// and a reader that takes exactly the numbers and refuses the rest.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/float_text.h"

namespace torva {
namespace {

// Compares the stored bytes rather than using ==, which takes -0 and 0 as equal and would let a
// lost sign through the read-back tests.
template <class T>
bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Copies the bits with memcpy, which is the defined way to view them as another type. Any pattern
// may come in, NaN included, so callers that need a finite number must test for it.
template <class T, class Bits>
T FromBits(Bits bits) {
  static_assert(sizeof(T) == sizeof(Bits));
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

TEST(FloatText, WritesTheShortestTextInTheShorterForm) {
  struct Case {
    double value;
    const char* text;
  };
  // The plain form wins a tie in length: 1200000 and 1.2e+06 take seven characters each, while
  // 12000000 takes eight against seven and goes to the exponent form. The exponent has at least
  // two digits, which count towards its length.
  const std::vector<Case> doubles = {
      {0.25, "0.25"},
      {100, "100"},
      {1200000, "1200000"},  // as long as "1.2e+06": written plainly
      {12000000, "1.2e+07"},
      {1e20, "1e+20"},
      {0.001, "0.001"},
      {0.0001, "1e-04"},  // five characters against six
      {0.0012, "0.0012"},
      {1.5e-7, "1.5e-07"},
      {1.0 / 3, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {-2.5, "-2.5"},
      {-0.0, "-0"},
      {0, "0"},
      {123456789012345680000.0, "123456789012345683968"},  // a whole number: exactly
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const Case& c : doubles) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;

  struct FloatCase {
    float value;
    const char* text;
  };
  // Floats need their own table because the shortest text depends on the type: 0.1f widened to
  // double would need 0.10000000149011612 to read back.
  const std::vector<FloatCase> floats = {
      {0.1f, "0.1"},
      {0.7f, "0.7"},
      {1.0f / 3, "0.33333334"},
      {16777216.0f, "16777216"},
      {3e9f, "3e+09"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {-0.5f, "-0.5"},
  };
  for (const FloatCase& c : floats) EXPECT_EQ(FormatFloat(c.value), c.text) << c.text;
}

TEST(FloatText, EveryNumberReadsBackExactly) {
  std::mt19937_64 rng(20261224);
  for (int i = 0; i < 20000; ++i) {
    const auto d = FromBits<double>(rng());
    const auto f = FromBits<float>(static_cast<std::uint32_t>(rng()));
    // NaN has no single bit pattern to come back to, so only finite numbers are held to bit
    // equality; the infinities have rows in the tables.
    if (std::isfinite(d)) {
      const std::optional<double> back = ParseFloat<double>(FormatFloat(d));
      ASSERT_TRUE(back && SameBits(*back, d)) << FormatFloat(d);
    }
    if (std::isfinite(f)) {
      const std::optional<float> back = ParseFloat<float>(FormatFloat(f));
      ASSERT_TRUE(back && SameBits(*back, f)) << FormatFloat(f);
    }
  }
}

TEST(FloatText, ReadsWholeNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;  // none: refused
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {"1", 1},
      {"-1.5", -1.5},
      {"1.", 1},
      {".5", 0.5},
      {"0012.50", 12.5},
      {"0.000125", 0.000125},
      {"2.5E3", 2500},
      {"2.5e+3", 2500},
      {"25e-1", 2.5},
      {"0e999999999999999999999", 0},
      {"1e-999999999999999999999", std::nullopt},  // too small, not zero
      {"1e400", std::nullopt},
      {"1e-400", std::nullopt},
      {"4.9406564584124654e-324", 5e-324},
      {"INF", inf},
      {"-Infinity", -inf},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"1e5x", std::nullopt},
      {"1..2", std::nullopt},
      {"1.2.3", std::nullopt},
      {"0x10", std::nullopt},
      {"--1", std::nullopt},
      {"1,5", std::nullopt},
      {"infinit", std::nullopt},
      {"nan(", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<double> read = ParseFloat<double>(c.text);
    // Stops the test on a disagreement, so the next line can read both optionals once one of them
    // is known to be filled.
    ASSERT_EQ(read.has_value(), c.value.has_value()) << '"' << c.text << '"';
    if (read) EXPECT_TRUE(SameBits(*read, *c.value)) << c.text << " read as " << *read;
  }
  // A refused text becomes 0 through value_or, which is not NaN, so refusal fails the check too.
  for (const char* nan : {"nan", "NaN", "-nan", "nan(0x7)", "nan(_1)"})
    EXPECT_TRUE(std::isnan(ParseFloat<double>(nan).value_or(0))) << nan;
  // Past float's range but well inside double's.
  EXPECT_FALSE(ParseFloat<float>("1e39"));
  // Under half of float's smallest step, about 1.4e-45, so it would round to zero and is refused.
  EXPECT_FALSE(ParseFloat<float>("1e-46"));
  EXPECT_EQ(ParseFloat<float>("3.4028235e38"), std::numeric_limits<float>::max());
  // A tie of the rounding decided by a digit far to the right.
  const std::string tie = "1.00000005960464477539062500000000000000000000000000000000000001";
  // The digits before the last 1 are exactly 1 + 2^-24, halfway between 1 and the next float, and
  // a tie goes to the even neighbour, 1. The final digit lifts the value above the tie, so a
  // reader that drops far digits would answer 1.
  EXPECT_EQ(ParseFloat<float>(tie), std::nextafter(1.0f, 2.0f));
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has float to_chars and from_chars, the text is theirs exactly,
// so records written by one build read the same in the other.
TEST(FloatText, AgreesWithTheStandardLibrary) {
  std::mt19937_64 rng(7);
  const auto expect = [](auto value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    ASSERT_EQ(FormatFloat(value), std::string(buffer, end));
  };
  for (int i = 0; i < 20000; ++i) {
    expect(FromBits<double>(rng()));
    expect(FromBits<float>(static_cast<std::uint32_t>(rng())));
    // Short decimals and integers, where the two forms compete.
    expect(static_cast<double>(rng() % 100000000) * std::pow(10.0, int(rng() % 40) - 20));
    expect(static_cast<float>(rng() % 100000) * std::pow(10.0f, int(rng() % 20) - 10));
  }
  // Texts on both sides of the range's edges: 1e-324 is under half of the smallest double and
  // rounds to zero, 2.5e-324 is just over half.
  for (const char* text : {"1e-310", "2e-308", "1e-320", "1e-324", "2.5e-324", "3e-324",
                           "1.7976931348623157e308", "1.7976931348623159e308", "1e309", "0.0e5"}) {
    double expected = -1;
    const char* last = text + std::strlen(text);
    const auto [end, error] = std::from_chars(text, last, expected);
    // from_chars succeeds on a readable prefix, so the end must also be reached before the text
    // counts as accepted.
    const bool accepted = error == std::errc{} && end == last;
    const std::optional<double> read = ParseFloat<double>(text);
    ASSERT_EQ(read.has_value(), accepted) << text;
    if (read) EXPECT_TRUE(SameBits(*read, expected)) << text;
  }
}
#endif

}  // namespace
}  // namespace torva
